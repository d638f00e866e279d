#pragma once
// The game scene as the game builds it, loaded into a headless world over stored values: where
// every scene test starts. `before` makes objects in the same build ahead of the scene's own (a
// remote-config holder with test values, say).
#include <functional>
#include <map>
#include <string>

#include "platform/prefs/MemoryPreferences.h"
#include "support/HeadlessWorld.h"

class GameManager;

using StoredValues = std::map<std::string, MemoryPreferences::Value>;

// The scene's game manager, or null when the build made none.
GameManager* LoadGameScene(HeadlessWorld& world, const StoredValues& stored = {},
                           const std::function<void()>& before = {});
