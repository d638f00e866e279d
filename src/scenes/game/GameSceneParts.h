#pragma once
// The game scene is built in parts, one function per window group, each in its own file
// (MainMenu.cpp, GameWindow.cpp, WinWindow.cpp, ...). GameScene.cpp makes the canvas, the
// managers, the sounds and every window shell of the window table (WindowTable.h: an object with
// an AnimationSender, a full-screen backdrop, a card and their animators), then runs each row's
// builder to fill its window's content. A part adds its objects under the window shells it is
// given here and sets every value its components need in that one place. Art and sounds are
// loaded once and shared. This header holds what every part shares: the context and the styled
// label and button. A part is declared where it is run: a window's builder beside the rows in
// WindowTable.cpp, the back key's and the advertising's parts in GameScene.cpp.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/resources/Sprite.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/SceneStyle.h"

class AnimationManager;
class AudioSource;
class GameManager;
class GameObject;
class Button;
class Text;

// The generated interface art (Resources/UI/...); any of them may be empty when the assets
// are missing, and builders must still work then (plain colours).
struct GameSceneArt {
  SpritePtr buttonPrimary, buttonSecondary, buttonDanger, buttonDisabled;  // 9-slice, border 36
  SpritePtr panel, panelDark, shadow;                                      // 9-slice, border 48/48/56
  SpritePtr heart, coin, bomb, magnifier, musicOn, musicOff, soundOn, soundOff, back, share, star, gift,
      wheel;
  SpritePtr badgeEs, badgeEn, logoStudio, logoGame;
  SpritePtr menuBackground, gameBackground;  // the two backgrounds of `fondo`
};

// The generated sounds (Resources/Sounds/...); empty when missing.
struct GameSceneSounds {
  AudioClipPtr right, wrong, coin, bomb, magnifier, window, click, reward, musicMenu, musicGame;
};

// Everything a part needs. Window shells: each is a full-screen object named as its GameManager
// field, with an AnimationSender; `...Card` is the centred card inside it where content goes
// (the game window's card fills the screen). Parts add children to the card, give animated
// children an Animator (UiBuilder::Animate) so they stagger in, and read GameManager fields.
struct GameSceneContext {
  GameObject* canvas = nullptr;  // the game canvas (1080 x 1920 reference)
  GameManager* manager = nullptr;
  AnimationManager* animationManager = nullptr;
  GameSceneArt art;
  ScenePalette palette;
  GameSceneSounds sounds;
  AudioSource* soundSource = nullptr;  // GameManager::soundSource (effects)
  AudioSource* musicSource = nullptr;  // GameManager::musicSource

  // Every window of the window table by its name, and the layer they live in (the part of the
  // screen the banner leaves free), where a builder of its own window puts it.
  std::map<std::string, GameObject*, std::less<>> windows;
  GameObject* windowLayer = nullptr;
  // The window of that name, or nullptr.
  GameObject* Window(std::string_view name) const;
  // The window the table's row of that name goes back to, or nullptr.
  GameObject* BackOf(std::string_view name) const;

  // Window shells (same objects as the GameManager fields) and their content cards.
  GameObject* partidaWindow = nullptr;
  GameObject* partidaCard = nullptr;
  GameObject* winWindow = nullptr;
  GameObject* winCard = nullptr;
  GameObject* loseWindow = nullptr;
  GameObject* loseCard = nullptr;
  GameObject* wheel = nullptr;
  GameObject* wheelCard = nullptr;
  GameObject* winFinalWindow = nullptr;
  GameObject* winFinalCard = nullptr;
  GameObject* hud = nullptr;  // the hearts and coin counter strip on the game window's card
  GameObject* rateWindow = nullptr;  // the rate window's shell ("rate")
  GameObject* videoWindow = nullptr; // the more-games video window's shell ("pantallaVideo")
  GameObject* mediaBoard = nullptr;  // the media board's shell ("mediaBoard")
  Button* videoClose = nullptr;      // the video window's way back, which the back key presses
  // Where the video window goes back to: whoever opens it sets it (the list, the media board).
  std::shared_ptr<Ref<GameObject>> videoReturn = std::make_shared<Ref<GameObject>>();
  Button* rateLater = nullptr;       // its "later" button, which the back key presses
};

// Helpers for parts, defined in GameScene.cpp.
// A text in the game's two languages.
struct Bilingual {
  std::string es, en;
};
// How a label's text is set.
struct LabelStyle {
  int size = 48;
  TextAnchor alignment = TextAnchor::MIDDLE_CENTER;
  Color color{0.1f, 0.1f, 0.16f, 1.0f};
};
// A label whose text follows GameManager::Lenguage (0 Spanish, 1 English).
Text* BilingualLabel(GameObject* parent, const std::string& name, const Bilingual& text, const UiLayout& layout,
                     const LabelStyle& style = {});
// A styled button's art (primary, secondary or danger) and its caption's size.
struct GameButton {
  SpritePtr art;
  int fontSize = 56;
};
// A button in the game's style: a 9-slice sprite, a caption that follows the language (empty
// captions make none) and an Animator with the standard states.
::Button* StyledButton(const GameSceneContext& ctx, GameObject* parent, const std::string& name,
                       const UiLayout& layout, std::function<void()> onClick, const Bilingual& caption,
                       const GameButton& look);

// A window with only its title and a control named "<window>Close" that closes it and opens back
// after 0.4 s.
void Placeholder(const GameSceneContext& ctx, GameObject* window, GameObject* back);
