#pragma once
// The names and tags by which components find the scene's shared objects. The scene builders give
// them and the components look them up through these constants, so the two cannot drift apart.
namespace SceneNames {
inline constexpr const char* MANAGER = "Manager";                     // name of the game manager's object
inline constexpr const char* ANIMATION_MANAGER = "AnimationManager";  // name and tag of the window coordinator
inline constexpr const char* SOUND_SOURCE = "SoundSource";            // tag of the shared click sound
inline constexpr const char* SONIDOS = "SONIDOS";                     // tag of the shared one-shot sounds
inline constexpr const char* VIDEO_CATEGORIES = "PANT_CAT_VIDEOS";    // tag of the video categories screen
inline constexpr const char* VIDEO_SCREEN = "PANTALLA_VIDEO";         // tag of the video screen
}  // namespace SceneNames
