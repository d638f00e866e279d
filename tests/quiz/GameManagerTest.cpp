// The game manager: what a first launch decides and a later launch restores (language, power-up
// stock, lives, level), starting to play, advancing to the final win and the launch after it,
// resetting, the life refill's timing, music muting, the remote link button, the cross-promotion
// list, the background and the language toggle.
#include "quiz/GameManagerFixture.h"

#include "platform/app/Application.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "social/AbrirApp.h"
#include "social/OpenUrl.h"
#include "support/Clip.h"

// Language 0 is Spanish and 1 is English, the numbers kept under the "Lenguage" key.
struct LanguageCase {
  SystemLanguage system;
  int stored;  // -1: nothing stored
  int expected;
};

class FirstLaunchLanguageTest : public GameManagerFixture, public ::testing::WithParamInterface<LanguageCase> {};

// The system language is overridden after the scene is built but before its first frame, so the
// manager has to choose in that frame. A choice made on creation would miss the override.
TEST_P(FirstLaunchLanguageTest, SystemLanguageDecidesOnlyWhenNothingIsStored) {
  const LanguageCase& c = GetParam();
  Store store;
  // A -1 must stay out of the store: once written it would be a stored language like any other
  // number, not a missing one.
  if (c.stored >= 0) store["Lenguage"] = c.stored;
  Launch(Setup(), store);
  Application::OverrideSystemLanguage(c.system);
  int savesBefore = world->prefs().SaveCount();
  world->Step();
  EXPECT_EQ(manager->Lenguage, c.expected);
  EXPECT_EQ(world->prefs().GetInt("Lenguage", -1), c.expected);
  // The comparison works both ways. With nothing stored the first frame must save, and with a
  // language stored that same frame must not save at all.
  EXPECT_EQ(world->prefs().SaveCount() > savesBefore, c.stored < 0) << "the first choice is saved at once";
}

// OTHER falls back to English. The last two rows store the opposite of the system language, so a
// choice taken from the system would give 0 instead of 1, or 1 instead of 0.
INSTANTIATE_TEST_SUITE_P(Cases, FirstLaunchLanguageTest,
                         ::testing::Values(LanguageCase{SystemLanguage::SPANISH, -1, 0},
                                           LanguageCase{SystemLanguage::ENGLISH, -1, 1},
                                           LanguageCase{SystemLanguage::OTHER, -1, 1},
                                           LanguageCase{SystemLanguage::SPANISH, 1, 1},
                                           LanguageCase{SystemLanguage::ENGLISH, 0, 0}));

TEST_F(GameManagerFixture, TheFirstRemoteStockIsKeptAndLaterLaunchesUseTheStoredOne) {
  Launch(Setup().Remote([](RemoteConfigMain& r) {
            r.bombs = 2;
            r.lupa = 4;
          }));
  world->Step();
  EXPECT_EQ(manager->bombs, 2);
  EXPECT_EQ(manager->lupa, 4);
  EXPECT_EQ(world->prefs().GetInt("bombs"), 2);
  EXPECT_EQ(world->prefs().GetInt("lupa"), 4);

  // The player spends a bomb; the remote stock changes meanwhile.
  world->prefs().SetInt("bombs", 1);
  // The argument Snapshot() is evaluated before Launch's body runs, so it copies the first world's
  // store before Launch destroys that world. The copy holds bombs 1 and lupa 4; the remote 9s
  // match neither, so taking the remote stock again would show.
  Launch(Setup().Remote([](RemoteConfigMain& r) {
            r.bombs = 9;
            r.lupa = 9;
          }),
         Snapshot());
  world->Step();
  EXPECT_EQ(manager->bombs, 1);
  EXPECT_EQ(manager->lupa, 4);
}

TEST_F(GameManagerFixture, WithoutRemoteConfigurationAndStockThePlayerStartsWithOneOfEach) {
  Launch(Setup());
  world->Step();
  EXPECT_EQ(manager->bombs, 1);
  EXPECT_EQ(manager->lupa, 1);
  // The fallback of one each stays in memory. If it were stored, the next launch would take it for
  // the player's own stock and pass over the remote numbers.
  EXPECT_FALSE(world->prefs().HasKey("bombs")) << "nothing remote to remember";
}

TEST_F(GameManagerFixture, RemoteValuesReachTheManagerBeforeTheFirstFrame) {
  Launch(Setup().Remote([](RemoteConfigMain& r) {
            r.winReward = 40;
            r.frecuenciaRegalo = 4;
            r.soloFuncionaConConexion = 0;
            r.urlActualizacion = "https://store.example.com/new";
          }));
  // Set to the opposite of the remote 0, so the false expected below can only come from the remote
  // value being copied over.
  manager->soloFuncionaConConexion = true;
  world->Step();
  EXPECT_EQ(manager->recompensa, 40);
  EXPECT_EQ(manager->frecuenciaRegalo, 4);
  EXPECT_FALSE(manager->soloFuncionaConConexion);
  EXPECT_EQ(manager->updateUrl, "https://store.example.com/new");
}

// The single stored index 3 fills both the level being shown and the level to resume. Indexes
// count from 0, so this is the fourth of five rows and still playable.
TEST_F(GameManagerFixture, StoredProgressIsRestored) {
  Launch(Setup().Levels(5), {{"preguntaPartida", 3}, {"gold", 120}, {"health", 2}});
  world->Step();
  EXPECT_EQ(manager->preguntaActual, 3);
  EXPECT_EQ(manager->preguntaPartida, 3);
  EXPECT_EQ(manager->gold, 120);
  EXPECT_EQ(manager->health, 2);
}

TEST_F(GameManagerFixture, PlayingWithNoLivesLeftOpensTheOutOfLivesWindow) {
  Launch(Setup(), {{"health", 0}});
  world->Step();
  manager->SeleccionarCategoria(0);
  // canStart is set even though no life is left; the lack of lives only changes which window
  // opens.
  EXPECT_TRUE(manager->canStart);
  // The window opens on a frame, not exactly at 0.4 s. At 64 frames a second, 0.4 s is 25.6
  // frames, so the first frame past it is the 26th, at 0.40625 s, within one step of 0.4. A window
  // that never opens gives 1e9 and fails here.
  EXPECT_NEAR(SecondsUntilOpen(manager->loseWindow), 0.4, step);
  EXPECT_FALSE(Open(manager->partidaWindow));
}

TEST_F(GameManagerFixture, PlayingOpensTheGameWindowAtTheStoredLevel) {
  Launch(Setup().Levels(4), {{"preguntaPartida", 2}});
  world->Step();
  manager->preguntaActual = 0;  // the stored index wins over whatever the board showed last
  manager->SeleccionarCategoria(0);
  EXPECT_EQ(manager->preguntaActual, 2);
  EXPECT_FALSE(manager->canEnd);
  EXPECT_NEAR(SecondsUntilOpen(manager->partidaWindow), 0.4, step);
}

TEST_F(GameManagerFixture, ACategoryOtherThanZeroPlaysNoLevel) {
  Launch(Setup());
  world->Step();
  manager->SeleccionarCategoria(1);
  // The store is empty, so level 0 would be playable; the category number alone sends the player
  // to the final win.
  EXPECT_LT(SecondsUntilOpen(manager->winFinalWindow), 1.0);
  EXPECT_FALSE(Open(manager->partidaWindow));
}

// With two rows, index 1 is the last level. NextPhase raises it to 2, equal to the number of
// levels, and that is what marks the quiz as finished.
TEST_F(GameManagerFixture, SolvingTheLastLevelOpensTheFinalWinAndTheNextLaunchGoesStraightThere) {
  Launch(Setup().Levels(2), {{"preguntaPartida", 1}});
  world->Step();
  manager->SeleccionarCategoria(0);
  // Set by hand in place of a solved level, so that the check below shows NextPhase clearing it.
  manager->next = true;
  // Emptied here so that the "fin" and "2" checked below can't be left over from loading or from
  // choosing the category.
  world->ClearLog();
  manager->NextPhase();
  EXPECT_FALSE(manager->next);
  EXPECT_TRUE(manager->canEnd);
  EXPECT_EQ(world->prefs().GetInt("preguntaPartida"), 2);
  EXPECT_TRUE(world->Logged("fin"));
  EXPECT_TRUE(world->Logged("2"));
  EXPECT_NEAR(SecondsUntilOpen(manager->winFinalWindow), 0.4, step);

  // The snapshot already holds the level table, so Launch doesn't write a new one and Levels(2)
  // has no effect here. What counts is the stored index 2 against the two stored rows.
  Launch(Setup().Levels(2), Snapshot());
  world->Step();
  manager->SeleccionarCategoria(0);
  EXPECT_NEAR(SecondsUntilOpen(manager->winFinalWindow), 0.4, step);
  EXPECT_FALSE(Open(manager->partidaWindow));
}

TEST_F(GameManagerFixture, NextPhaseBeforeTheLastLevelStoresTheNewIndexAndOpensNothing) {
  Launch(Setup().Levels(3));
  world->Step();
  manager->NextPhase();
  EXPECT_EQ(manager->preguntaActual, 1);
  EXPECT_EQ(world->prefs().GetInt("preguntaPartida"), 1);
  // A second is more than twice the 0.4 s that windows take to open, so a final win started by
  // mistake would be open by now.
  world->Advance(1.0);
  EXPECT_FALSE(Open(manager->winFinalWindow));
  EXPECT_EQ(manager->preguntaPartida, 1) << "the every-frame step follows the level index";
}

struct ResetCase {
  int health;
  int expected;
};

class ResetValuesTest : public GameManagerFixture, public ::testing::WithParamInterface<ResetCase> {};

// Index 3 of three levels is a finished quiz, which would lead to the final win. Only a reset to 0
// lets the game window open at the end of the test.
TEST_P(ResetValuesTest, StartsFromTheFirstLevelAndRefillsOnlyLowLives) {
  Launch(Setup().Levels(3), {{"preguntaPartida", 3}, {"health", GetParam().health}});
  world->Step();
  int saves = world->prefs().SaveCount();
  manager->ResetValues();
  EXPECT_EQ(manager->health, GetParam().expected);
  EXPECT_EQ(world->prefs().GetInt("health"), GetParam().expected);
  EXPECT_EQ(manager->preguntaActual, 0);
  EXPECT_EQ(manager->preguntaPartida, 0);
  // The default of -1 tells a stored 0 from a missing key, which a default of 0 would hide.
  EXPECT_EQ(world->prefs().GetInt("preguntaPartida", -1), 0);
  EXPECT_GT(world->prefs().SaveCount(), saves);

  manager->SeleccionarCategoria(0);
  EXPECT_NEAR(SecondsUntilOpen(manager->partidaWindow), 0.4, step) << "the quiz is playable again";
}

// Three is the boundary: 3 and 5 are kept, while 2, 1 and 0 are raised to 3. Lives above three are
// not cut down.
INSTANTIATE_TEST_SUITE_P(Cases, ResetValuesTest,
                         ::testing::Values(ResetCase{5, 5}, ResetCase{3, 3}, ResetCase{2, 3}, ResetCase{1, 3},
                                           ResetCase{0, 3}));

TEST_F(GameManagerFixture, TheLifeRefillGivesOneNowOneAfterASecondAndOneMore0_3SecondsLater) {
  Launch(Setup(), {{"health", 1}});
  world->Step();
  // Added after the first frame and on the manager's own object, so the refill must look its sound
  // up when it runs rather than keep one found at the start.
  auto* refill = manager->gameObject->AddComponent<AudioSource>();
  refill->clip = Clip(0.2f);
  // The flag is a request that the next frame takes and clears. Counting from that frame, lives go
  // from 1 to 2 at once, to 3 at about 1.0 s and to 4 at about 1.3 s; the checks fall at 0.95,
  // 1.05, 1.25 and 1.35 s.
  manager->getHealthTest = true;
  world->Step();
  EXPECT_FALSE(manager->getHealthTest);
  EXPECT_EQ(manager->health, 2);
  EXPECT_TRUE(refill->isPlaying());
  world->Advance(0.95);
  EXPECT_EQ(manager->health, 2);
  world->Advance(0.1);
  EXPECT_EQ(manager->health, 3);
  world->Advance(0.2);  // the last wait began when the second life came
  EXPECT_EQ(manager->health, 3);
  world->Advance(0.1);
  EXPECT_EQ(manager->health, 4);
  EXPECT_EQ(world->prefs().GetInt("health"), 4);
}

TEST_F(GameManagerFixture, TheRefillIsSilentWithSoundOff) {
  Launch(Setup());
  world->Step();
  auto* refill = manager->gameObject->AddComponent<AudioSource>();
  refill->clip = Clip(0.2f);
  manager->isSound = false;
  manager->HealthAnim();
  world->Advance(1.5);
  // A launch without stored health starts with 3 lives, and 1.5 s covers the whole refill of
  // three. Turning sound off must not cost a life.
  EXPECT_EQ(manager->health, 6);
  // Both checks are needed, as a sound can be started as a one-shot or by playing the source's
  // clip.
  EXPECT_EQ(refill->OneShotCount(), 0u);
  EXPECT_FALSE(refill->isPlaying());
}

TEST_F(GameManagerFixture, OutOfLivesInTheGameMovesToTheOutOfLivesWindowAndLivesAreWrittenBack) {
  Launch(Setup());
  world->Step();
  Enter(manager->partidaWindow);
  manager->health = 0;
  world->Step();
  EXPECT_FALSE(Open(manager->partidaWindow));
  EXPECT_EQ(world->prefs().GetInt("health", -1), 0);
  // The clock starts after the frame that noticed the empty lives, so the wait can measure a frame
  // short of 0.4 s. The tolerance is two steps for that reason.
  EXPECT_NEAR(SecondsUntilOpen(manager->loseWindow), 0.4, 2 * step);
}

struct MusicCase {
  const char* open;  // "", "loseWindow" or "winFinalWindow"
  bool isMusic, isSound;
  bool musicMuted, soundMuted;
};

class MusicMutingTest : public GameManagerFixture, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(MusicMutingTest, FollowsTheSwitchesExceptOnTheLoseAndFinalWindows) {
  const MusicCase& c = GetParam();
  Launch(Setup());
  world->Step();
  manager->isMusic = c.isMusic;
  manager->isSound = c.isSound;
  // Muted beforehand, so the rows that expect sound pass only if the manager itself unmutes the
  // source during the frame.
  manager->soundSource->mute = true;
  // Turned into a std::string because comparing two const char* would compare addresses, not
  // letters.
  if (std::string(c.open) == "loseWindow") Enter(manager->loseWindow);
  if (std::string(c.open) == "winFinalWindow") Enter(manager->winFinalWindow);
  world->Step();
  EXPECT_EQ(manager->musicSource->mute, c.musicMuted);
  EXPECT_EQ(manager->soundSource->mute, c.soundMuted);
}

INSTANTIATE_TEST_SUITE_P(Cases, MusicMutingTest,
                         ::testing::Values(MusicCase{"", true, true, false, false},
                                           MusicCase{"", false, true, true, false},
                                           MusicCase{"", true, false, false, true},
                                           MusicCase{"winFinalWindow", true, true, true, true},
                                           MusicCase{"loseWindow", true, true, true, true}));

TEST_F(GameManagerFixture, TheFinalWindowsOwnMusicStopsWhenItIsNotOpen) {
  Launch(Setup());
  auto* finale = manager->winFinalWindow->AddComponent<AudioSource>();
  // Five seconds is far longer than the few frames played here, so the clip can't run out by
  // itself and the silence at the end must come from the manager.
  finale->clip = Clip(5.0f);
  world->Step();
  Enter(manager->winFinalWindow);
  finale->Play();
  world->Step();
  EXPECT_TRUE(finale->isPlaying());
  Leave(manager->winFinalWindow);
  world->Step();
  EXPECT_FALSE(finale->isPlaying());
}

TEST_F(GameManagerFixture, MusicControls) {
  Launch(Setup());
  manager->musicaMenu = Clip(8.0f);
  world->Step();
  AudioClipPtr game = Clip(8.0f);
  manager->ChangeMusic(game);
  EXPECT_EQ(manager->musicSource->clip, game);
  EXPECT_TRUE(manager->musicSource->isPlaying());

  Enter(manager->partidaWindow);
  // No frame runs between these calls: CompruebaMusica picks from the windows open at that moment,
  // which is why the game window is closed before the menu is tried.
  manager->CompruebaMusica();
  EXPECT_FALSE(manager->musicSource->isPlaying()) << "only the game window open: silence";

  Leave(manager->partidaWindow);
  Enter(manager->mainMenu);
  manager->CompruebaMusica();
  EXPECT_EQ(manager->musicSource->clip, manager->musicaMenu);
  EXPECT_TRUE(manager->musicSource->isPlaying());

  manager->PararMusica();
  EXPECT_FALSE(manager->musicSource->isPlaying());
}

struct LinkButtonCase {
  const char* botonLose;
  bool active;
};

class LinkButtonTest : public GameManagerFixture, public ::testing::WithParamInterface<LinkButtonCase> {};

TEST_P(LinkButtonTest, TheRemoteTextShowsOrHidesTheButtonAndTheRemoteLinkReachesIt) {
  GameObject* button = nullptr;
  OpenUrl* link = nullptr;
  Launch(Setup()
             .Remote([](RemoteConfigMain& r) {
               r.botonLose = GetParam().botonLose;
               r.urlLose = "https://example.org/original";
             })
             .Extra([&] {
               button = GameObject::Create("link");
               link = button->AddComponent<OpenUrl>();
               // The manager was added before this field is set, yet the button is already hidden
               // when Launch returns. Its creation step therefore runs after the whole build, and
               // anything set in Extra is in place by then.
               manager->botonEmblemixOriginal = button;
             }));
  EXPECT_FALSE(button->activeSelf()) << "hidden on creation";
  world->Step();
  EXPECT_EQ(button->activeSelf(), GetParam().active);
  EXPECT_EQ(manager->urlBotonEmblemixOriginal, "https://example.org/original");
  EXPECT_EQ(link->urlLink, "https://example.org/original") << "the button opens the remote link";
}

// Only the exact text "1" shows the button; "2" hides it, so this is not a test for any number but
// zero.
INSTANTIATE_TEST_SUITE_P(Cases, LinkButtonTest,
                         ::testing::Values(LinkButtonCase{"1", true}, LinkButtonCase{"0", false},
                                           LinkButtonCase{"2", false}));

TEST_F(GameManagerFixture, TheCrossPromotionListIsReadOnce) {
  Launch(Setup().Remote([](RemoteConfigMain& r) {
            r.moreGames = R"({"crossItems":[{"game":"Orbit Dash","urlIcon":"https://example.com/i.png",)"
                          R"("urlPlayStore":"https://example.com/orbit"},{"game":"Tile Tide"}]})";
          }));
  world->Step();
  ASSERT_EQ(manager->item.crossItems.size(), 2u);
  EXPECT_EQ(manager->item.crossItems[0].game, "Orbit Dash");
  EXPECT_EQ(manager->item.crossItems[0].urlPlayStore, "https://example.com/orbit");
  EXPECT_EQ(manager->item.crossItems[1].urlIcon, "");

  remote->moreGames = R"({"crossItems":[{"game":"Other"}]})";
  // Emptied along with the changed remote text, so a second reading would fill the list again and
  // be noticed.
  manager->item.crossItems.clear();
  world->Step(3);
  EXPECT_TRUE(manager->item.crossItems.empty()) << "parsed at most once per manager";
}

TEST_F(GameManagerFixture, ABrokenCrossPromotionTextIsReportedOnceAndTheFrameGoesOn) {
  Launch(Setup().Remote([](RemoteConfigMain& r) { r.moreGames = "{not json"; }));
  // Five frames with the same broken text must give one error, not five.
  world->Step(5);
  EXPECT_EQ(world->ErrorCount(), 1);
  EXPECT_TRUE(manager->item.crossItems.empty());
  Enter(manager->partidaWindow);
  manager->health = 0;
  world->Step();
  EXPECT_FALSE(Open(manager->partidaWindow)) << "the later every-frame steps still run";

  // A failed reading doesn't use up the single one the manager is allowed, so a different text is
  // tried again.
  remote->moreGames = R"({"crossItems":[{"game":"Mended"}]})";
  world->Step();
  ASSERT_EQ(manager->item.crossItems.size(), 1u) << "a corrected text is read";
}

TEST_F(GameManagerFixture, AServedListLosesOnlyItsBadEntriesAndIsCutToTwoHundred) {
  auto many = [](size_t count) {
    nlohmann::json items = nlohmann::json::array();
    for (size_t i = 1; i <= count; ++i) items.push_back({{"game", "Game " + std::to_string(i)}});
    // The nested braces become a JSON object, not an array, because the inner pair starts with a
    // string. The same holds for each entry pushed above.
    return nlohmann::json{{"crossItems", items}}.dump();
  };
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> games;  // the first and last game kept, or none
    size_t count;
    const char* error;  // the one error line, or null
  };
  // Entries are numbered from 1 and the error names at most five. In the second row 1 to 5 and 7
  // are bad and 6 is kept, so the line lists five and adds "1 more". Where one game is kept it is
  // both first and last. The 5,000 and 200 rows sit above and on the limit.
  const std::vector<Case> cases = {
      {"a number for a name", R"({"crossItems":[{"game":"Orbit Dash"},{"game":5},{"game":"Tile Tide"}]})",
       {"Orbit Dash", "Tile Tide"}, 2, "The more-games list: entry 2 (not a record of text fields) dropped."},
      {"entries that are not records",
       R"({"crossItems":[1,"x",null,[],{"urlIcon":true},{"game":"Kept"},{"title":{}}]})", {"Kept", "Kept"}, 1,
       "The more-games list: entries 1, 2, 3, 4, 5 and 1 more (not a record of text fields) dropped."},
      {"5,000 entries", many(5000), {"Game 1", "Game 200"}, 200,
       "The more-games list has 5000 entries; only 200 are shown, entries 201 to 5000 dropped."},
      {"exactly 200", many(200), {"Game 1", "Game 200"}, 200, nullptr},
      {"no list", R"({"crossItems":{"game":"Orbit Dash"}})", {}, 0,
       "The more-games list's \"crossItems\" is not a list; no list is shown."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row gets a new world and manager, because a manager reads a list only once and the
    // error count has to start from zero.
    Launch(Setup().Remote([&](RemoteConfigMain& r) { r.moreGames = c.text; }));
    world->Step(3);
    // An ASSERT, since front() and back() below are undefined on an empty list. The row that
    // expects no games skips them through its count of 0.
    ASSERT_EQ(manager->item.crossItems.size(), c.count);
    if (c.count) {
      EXPECT_EQ(manager->item.crossItems.front().game, c.games.front());
      EXPECT_EQ(manager->item.crossItems.back().game, c.games.back());
    }
    EXPECT_EQ(world->ErrorCount(), c.error ? 1 : 0);
    if (c.error) {
      EXPECT_TRUE(world->Logged(c.error, LogLevel::ERROR));
    }
  }
}

TEST_F(GameManagerFixture, ToggleTheLanguage) {
  Launch(Setup(), {{"Lenguage", 0}});
  world->Step();
  int saves = world->prefs().SaveCount();
  manager->ChangeLenguage();
  EXPECT_EQ(manager->Lenguage, 1);
  EXPECT_EQ(world->prefs().GetInt("Lenguage"), 1);
  EXPECT_GT(world->prefs().SaveCount(), saves);
  manager->ChangeLenguage();
  EXPECT_EQ(manager->Lenguage, 0);
}

TEST_F(GameManagerFixture, TheNoConnectionNoticeShowsAndHides) {
  Launch(Setup());
  EXPECT_FALSE(manager->sinConexion->activeSelf()) << "hidden on creation";
  manager->ActivarPantallaSinconexión();
  EXPECT_TRUE(manager->sinConexion->activeSelf());
  // Taken offline first to show that the notice can be hidden without the connection coming back.
  world->SetOnline(false);
  manager->DesactivarPantallaSinConexión();
  EXPECT_FALSE(manager->sinConexion->activeSelf());
}

TEST_F(GameManagerFixture, TheRecommendedGamesGetTheirIconCaptionAndLinkOnCreation) {
  Image* icon = nullptr;
  Text* caption = nullptr;
  AbrirApp* link = nullptr;
  auto sprite = std::make_shared<Sprite>();
  // No frame runs in this test: the fields set during the build are handed to the icon, caption
  // and link by the manager's creation step.
  Launch(Setup().Extra([&] {
    GameObject* entry = UiBuilder::Node(canvas, "juego2", UiLayout::Fill());
    icon = entry->AddComponent<Image>();
    caption = GameObject::Create("caption", entry)->AddComponent<Text>();
    link = entry->AddComponent<AbrirApp>();
    manager->iconoJuego2 = sprite;
    manager->textoJuego2 = "Orbit Dash";
    manager->urlJuego2 = "https://example.com/orbit";
    manager->imagenJuego2 = icon;
    manager->objetoTextoJuego2 = caption;
    manager->objetoAbrirApp2 = link;
  }));
  EXPECT_EQ(icon->sprite, sprite);
  EXPECT_EQ(caption->text, "Orbit Dash");
  EXPECT_EQ(link->direccionUrl, "https://example.com/orbit");
}

TEST_F(GameManagerFixture, TheAnswerGridIsLaidOutOnCreation) {
  GridLayoutGroup* grid = nullptr;
  Launch(Setup().Extra([&] {
    GameObject* board = UiBuilder::Node(canvas, "board", UiLayout::Fill());
    grid = board->AddComponent<GridLayoutGroup>();
    // Only the parent object is given, and the manager finds the grid on it. The other tests leave
    // this field empty, so creation must also work without a board.
    manager->buttonsRespuestasPadre = board;
  }));
  EXPECT_EQ(grid->cellSize, glm::vec2(300, 300));
  EXPECT_EQ(grid->spacing, glm::vec2(15, 15));
  EXPECT_EQ(grid->childAlignment, TextAnchor::MIDDLE_CENTER);
  EXPECT_EQ(grid->constraint, GridLayoutGroup::Constraint::FLEXIBLE);
  EXPECT_TRUE(manager->desordenaLasRespuestas);
}
