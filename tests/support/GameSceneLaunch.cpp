/*
 * Puts the stored values in place before the scene loads, then runs `before`, if given, ahead of
 * the scene's own build.
 */
#include "support/GameSceneLaunch.h"

#include "quiz/GameManager.h"
#include "scenes/game/GameScene.h"

GameManager* LoadGameScene(HeadlessWorld& world, const StoredValues& stored, const std::function<void()>& before) {
  for (auto& [key, value] : stored) world.prefs().Put(key, value);
  world.LoadScene(GameScene::INDEX, GameScene::NAME, [before] {
    if (before) before();
    GameScene::Build();
  });
  return GameManager::instance;
}
