#pragma once
// The game scene (index 1, "game"): the canvas with the background, every window of the game
// manager as a window (named after its GameManager field), the loading screen and the
// no-connection notice; the game manager, the window coordinator, the question holder, the music
// and sound sources; and, when the start-up scene has not made one, the remote-configuration
// holder with the bundled question table and order as its defaults. Each window group is filled
// by its part, the builder its row in WindowTable.cpp names (GameSceneParts.h holds what the parts
// share); the values the scene gives components are set there and here.
#include <string>

#include <nlohmann/json.hpp>

class Engine;
class GameObject;
struct GameSceneContext;

class GameScene {
public:
  static constexpr int INDEX = 1;
  static constexpr const char* NAME = "game";

  // Registers the scene with the engine under INDEX and NAME.
  static void Register(Engine& engine);
  // Builds the scene's objects into the active scene (the engine's scene builder calls it).
  static void Build();

  // The `game` section of the script runner's dump: progress, stock, language, the screen by name,
  // the level-advance flags and the names of the open windows. Null without a game manager.
  static nlohmann::json Dump();

private:
  // The game manager's private scene values (backgrounds, share texts).
  static void SetManagerSceneValues(GameSceneContext& ctx, GameObject* fondo);
};
