// The game scene tells the player, in their language, when the stored progress was damaged and
// set aside; a sound store shows nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/app/Application.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/ui/Text.h"
#include "quiz/GameManager.h"
#include "scenes/game/GameScene.h"
#include "support/HeadlessWorld.h"
#include "support/ScopedAssets.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

// `dir` is declared first in the loop, so it is removed only after the world, and the store kept
// in it, are gone.
TEST(StoreNoticeTest, ADamagedStoreIsToldInThePlayersLanguage) {
  struct Case {
    bool damaged;
    SystemLanguage language;
    const char* message;  // empty: no notice
  };
  const Case cases[] = {
      {true, SystemLanguage::SPANISH, "Los datos guardados estaban dañados. Se han guardado aparte y el juego empieza de nuevo."},
      {true, SystemLanguage::ENGLISH, "The saved data was damaged. It has been kept aside and the game starts afresh."},
      {false, SystemLanguage::ENGLISH, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    TempDir dir("emblemix-store-notice");
    // A block of 'Z' bytes lacks the header of an SQLite file. The temporary stream closes at the
    // end of this statement, so the file is complete before the store opens it.
    if (c.damaged) std::ofstream(dir / "prefs.sqlite", std::ios::binary) << std::string(4096, 'Z');
    ScopedAssets assets;
    HeadlessWorld world;
    Application::OverrideSystemLanguage(c.language);
    // Replaces the world's store before the scene loads, because the scene decides on the notice
    // while starting.
    world.engine().services.Set<PreferencesStore>(std::make_shared<SqlitePreferences>(dir.str()));
    world.LoadScene(GameScene::INDEX, GameScene::NAME, GameScene::Build);
    world.Step(2);
    // The dump must agree with the screen in both directions, so it is checked before the sound
    // store's case ends early.
    EXPECT_EQ(GameScene::Dump()["storeNotice"], *c.message != '\0');
    if (!*c.message) {
      EXPECT_EQ(world.Find("storeNotice"), nullptr);
      continue;
    }
    GameObject* shown = world.Find("storeDamaged");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetComponent<Text>()->text, c.message);
    // Damage and a read-only store have separate messages; only the first may appear here.
    EXPECT_EQ(world.Find("storeReadOnly"), nullptr);
    ASSERT_TRUE(world.WaitTappable("storeNoticeClose"));
    world.Tap("storeNoticeClose");
    EXPECT_EQ(world.Find("storeNotice"), nullptr);
    world.Step(5);
    EXPECT_EQ(world.Find("storeNotice"), nullptr) << "told once";
  }
}
