// Sharing, the rate prompt and the more-games list in the game scene with the generated content:
// what a share writes, hands to the share sheet and reports; the share icon following the game
// icon; when the launch counter brings up the rate window and what a rating stores and opens; the
// review dialog's path where a platform has one; and the cross-promotion list built from the bundled list, with icons fetched from a
// loopback server (one served, one missing), a tap that opens the game's link, and a long name
// that shrinks to fit its button.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <filesystem>
#include <fstream>

#include "ads/ADManager.h"
#include "config/FirebaseEvents.h"
#include "config/RemoteConfigMain.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/net/HttpClient.h"
#include "platform/net/TextureDownload.h"
#include "platform/render/DrawList.h"
#include "platform/render/OffscreenSurface.h"
#include "platform/render/RenderTexture.h"
#include "support/FakeAdvertising.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "social/AbrirApp.h"
#include "social/MoreGamesBuilder.h"
#include "social/VideoPlayer.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UiBuilder.h"
#include "quiz/GameManager.h"
#include "scenes/game/GameScene.h"
#include "scenes/startup/StartupScene.h"
#include "social/MoreGames.h"
#include "social/ShareScript.h"
#include "social/ShareText.h"
#include "support/FakeReview.h"
#include "support/GameSceneLaunch.h"
#include "support/HeadlessWorld.h"
#include "support/LoopbackServer.h"
#include "support/RecordingAnalytics.h"
#include "support/RecordingShareSheet.h"
#include "support/ScopedAssets.h"
#include "support/TempDir.h"
#include "windows/AnimationSender.h"
#include "windows/BackManager.h"

namespace {
namespace fs = std::filesystem;

// Frames until what real I/O brings holds, for at most `seconds` of the wall clock.
bool WaitReal(HeadlessWorld& world, const std::function<bool()>& done, double seconds = 10.0) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    world.Step();
    // The pause gives the server's and the downloads' own threads time to work between frames;
    // without it the loop would run through a great many frames while waiting for the same answer.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // The condition is asked once more, because the last frame before the deadline may have
  // fulfilled it. The result is therefore the state at return, not whether the time ran out.
  return done();
}

// Each test gets a fresh fixture and may call Launch several times. The switches below (online,
// advertising, review) are read by Launch, so they are set before it; world, analytics, sheet and
// gm are replaced by it, so anything read from the launch before must be copied first.
class SocialSceneTest : public ::testing::Test {
protected:
  using Store = StoredValues;

  // The cache path belongs to Application and not to the world, so it outlives every Launch of a
  // test. TearDown ends the world while the path still stands, and only then clears it for the
  // next test.
  void SetUp() override { Application::SetTemporaryCachePath(cache.str()); }
  void TearDown() override {
    world.reset();
    Application::SetTemporaryCachePath("");
  }

  // The game scene over a store; crossPromotion, when given, replaces the bundled list.
  void Launch(const Store& store = {}, const std::string& crossPromotion = "") {
    // The old world goes before the new one is built. The assignment alone would construct the
    // second while the first was still alive, and the two would share static state such as
    // Application's and the managers' instance pointers.
    world.reset();
    world = std::make_unique<HeadlessWorld>();
    world->SetOnline(online);
    // Services go in before the scene loads, so its components find them from their first frame.
    // The fake advertising works on this engine's queue and so cannot be kept from one Launch to
    // the next.
    if (advertising) world->engine().services.Set<AdvertisingService>(std::make_shared<FakeAdvertising>(world->engine().Queue()));
    world->engine().services.Set<AnalyticsService>(analytics = std::make_shared<RecordingAnalytics>());
    // The recorders are new at each launch: shares and events of an earlier launch are not in
    // them, and counts start at zero. The fixture keeps its own pointers to read them by.
    world->engine().services.Set<ShareService>(sheet = std::make_shared<RecordingShareSheet>());
    if (review) world->engine().services.Set<ReviewService>(review);
    gm = LoadGameScene(*world, store, [crossPromotion] {
      // With a list given, the scene gets its own configuration object, filled while the scene
      // loads. It needs the questions, their order and the rating threshold as well as the list,
      // since this one component holds them all.
      if (!crossPromotion.empty()) {
        GameObject* config = GameObject::Create("RemoteConfig");
        auto* remote = config->AddComponent<RemoteConfigMain>();
        remote->preguntasEmblemix = ReadBundledContent("preguntas.txt").value_or("");
        remote->holderOrder = ReadBundledContent("order.txt").value_or("");
        remote->minimoValorar = 3;
        remote->moreGames = crossPromotion;
        config->AddComponent<FirebaseEvents>();
      }
    });
    // A failed ASSERT leaves only the function it stands in: Launch returns, but the calling test
    // goes on to its next line. The same holds for ToMenu and OpenVideo.
    ASSERT_NE(gm, nullptr);
  }
  bool WaitOpen(const Ref<GameObject>& window, double seconds = 8.0) {
    return world->AdvanceUntil([&] { return GameManager::IsOpen(window); }, seconds);
  }
  GameObject* RateWindow() { return world->Find("rate"); }
  // The more-games list's entries once there are `count` of them (fewer when they never come).
  std::vector<MoreGames*> MoreGamesEntries(size_t count) {
    // The vector is filled again at each check, so after a timeout it holds what the last check
    // saw. Callers compare the size themselves before indexing. The list can be built while its
    // window is closed, which is why the search passes true to take in inactive objects.
    std::vector<MoreGames*> entries;
    world->AdvanceUntil(
        [&] {
          entries = gm->moreGames->GetComponentsInChildren<MoreGames>(true);
          return entries.size() == count;
        },
        5.0);
    return entries;
  }
  ShareScript* WinShare() { return gm->objetosShareApp.at(0)->GetComponent<ShareScript>(); }
  std::vector<std::string> Reported(const std::string& event) {
    std::vector<std::string> values;
    // Only the first parameter's value is kept, in the order the events were sent. An event
    // without parameters makes at() throw, which fails the test.
    for (auto& e : analytics->EventsNamed(event)) values.push_back(e.parameters.at(0).value);
    return values;
  }
  // The check is an EXPECT because ASSERT can only be used in functions that return void. When
  // decoding fails the picture is still returned, and the callers' size checks fail in turn.
  static Texture2D Decode(const std::vector<uint8_t>& png) {
    Texture2D picture;
    EXPECT_TRUE(picture.LoadImage(png)) << "the shared file is a PNG";
    return picture;
  }

  // The main menu, loaded and ready for taps; nothing opened since.
  void ToMenu() {
    ASSERT_TRUE(WaitOpen(gm->mainMenu));
    world->Advance(1.5);
    // Opening a known address gives LastOpenedURL a value that no button leads to, so "nothing
    // opened since" can be tested by equality. Tests that count openings read the counter after
    // this call.
    Application::OpenURL(NOTHING_OPENED);
  }
  static constexpr const char* NOTHING_OPENED = "https://www.example.com/nothing-opened-yet";
  // The video entry of the more-games list, tapped from the menu.
  void OpenVideo() {
    Launch();
    ToMenu();
    world->Tap("moreGamesButton");
    ASSERT_TRUE(WaitOpen(gm->moreGames, 3.0));
    // The entries' names count from 1 while the list's items count from 0: crossPromo4 is the
    // fourth item, the video that follows the three games.
    ASSERT_TRUE(world->WaitTappable("crossPromo4"));
    world->Tap("crossPromo4");
    ASSERT_TRUE(WaitOpen(world->Find("pantallaVideo"), 2.0));
  }
  // The -1 stands for "no ad manager in the scene". Tests check that the first reading is not
  // negative, so that two readings of -1 cannot pass for "no request was made".
  int InterstitialRequests() { return ADManager::instance ? ADManager::instance->contadorAnuncios : -1; }

  // Launch applies this to each new world. Changing it afterwards has no effect on the running
  // one; for that a test calls the world's SetOnline.
  bool online = true;
  bool advertising = false;
  // Members are destroyed in reverse order, so the assets and the cache folder, declared before
  // the world, are still there if the world is ended by the fixture's destructor.
  ScopedAssets assets;
  TempDir cache{"emblemix-social"};
  std::unique_ptr<HeadlessWorld> world;
  std::shared_ptr<RecordingAnalytics> analytics;
  std::shared_ptr<RecordingShareSheet> sheet;
  // Null means that no review service is installed, and then the prompt is the game's own rate
  // window. The tests of the review dialog set it before Launch.
  std::shared_ptr<FakeReview> review;
  // Owned by the world's scene: it dangles from world.reset() until the next scene is loaded.
  GameManager* gm = nullptr;
};

TEST_F(SocialSceneTest, TheWinShareWritesThePictureSendsTextAndLinkAndReportsEachOpenWindow) {
  Launch();
  ASSERT_TRUE(WaitOpen(gm->mainMenu));
  world->Advance(1.5);  // loading over: the coordinator knows every window
  // With the settings opened over the menu two windows are open at once, so each share below must
  // report twice, once for each window.
  gm->settings->GetComponent<AnimationSender>()->PlayAnimation("Entry");
  ShareScript* share = WinShare();
  ASSERT_NE(share, nullptr);
  ASSERT_TRUE(share->imageToShare) << "the game manager gives the win share its picture";
  EXPECT_EQ(share->urlGame, gm->urlGame) << "the game's link is the win screen's one";

  // The language number doubles as the count of shares already made: 0 before the Spanish share, 1
  // before the English one. The sheet's record is not cleared between the two, while the analytics
  // are.
  for (int language : {0, 1}) {
    gm->Lenguage = language;
    analytics->Clear();
    share->ShareNormal();
    // ShareNormal only starts the share; the sheet receives it during the following Step. So
    // directly after the call the count is still the old one, and after the step it is one higher.
    EXPECT_TRUE(sheet->Shares().size() == size_t(language)) << "nothing before the end of the frame";
    world->Step();
    ASSERT_EQ(sheet->Shares().size(), size_t(language + 1));
    const auto& shown = sheet->Shares().back();
    EXPECT_EQ(shown.request.files, std::vector<std::string>{(cache / "shared img.png").string()});
    EXPECT_EQ(shown.request.subject, "Subject goes here");
    EXPECT_EQ(shown.request.targetPackage, "");
    std::string expected = (language == 0 ? "¡He resuelto este emblema en EMBLEMIX! ¿Sabes cuál es?"
                                          : "I solved this emblem in EMBLEMIX! Do you know which one it is?") +
                           std::string(" ") + gm->urlGame;
    EXPECT_EQ(shown.request.text, expected);
    // The recorder's copy of the bytes is decoded rather than the file, because both languages
    // write to the same path and a later share replaces what an earlier one left.
    Texture2D picture = Decode(shown.firstFile);
    EXPECT_EQ(picture.Width(), share->imageToShare->Width());
    auto windows = Reported("Game_Shared");
    // Sorted because the order in which the open windows are reported is not part of what is
    // tested, only that each is named exactly once.
    std::sort(windows.begin(), windows.end());
    EXPECT_EQ(windows, (std::vector<std::string>{"mainMenu", "settings"}));
  }
}

TEST_F(SocialSceneTest, CaptureSharesAre512SquareReportInGameAndAimAtTheMessengerOnlyWhenInstalled) {
  Launch();
  ASSERT_TRUE(WaitOpen(gm->mainMenu));
  ShareScript* share = WinShare();
  // The source is 256 pixels square while the shared picture must be 512, so the size checked
  // below cannot simply be the source's own.
  share->rt = std::make_shared<RenderTexture>(256, 256);
  struct Case {
    const char* what;
    bool installed;
    bool messenger;  // WhatsappShare, else Test
    const char* target;
  };
  // The package is named only when both conditions hold. The second case takes away the installed
  // messenger, the third the messenger button, and each alone must leave the target empty, so that
  // the sheet is a general one.
  for (const Case& c : {Case{"messenger installed", true, true, "com.whatsapp"},
                        Case{"messenger missing", false, true, ""}, Case{"general share", true, false, ""}}) {
    SCOPED_TRACE(c.what);
    // One sheet serves all three cases, so the package inserted for the first would still count as
    // installed in the second.
    sheet->installedPackages.clear();
    if (c.installed) sheet->installedPackages.insert("com.whatsapp");
    analytics->Clear();
    size_t before = sheet->Shares().size();
    c.messenger ? share->WhatsappShare() : share->Test();
    world->Step();
    ASSERT_EQ(sheet->Shares().size(), before + 1);
    EXPECT_EQ(sheet->Shares().back().request.targetPackage, c.target);
    Texture2D picture = Decode(sheet->Shares().back().firstFile);
    EXPECT_EQ(picture.Width(), 512);
    EXPECT_EQ(picture.Height(), 512);
    EXPECT_EQ(Reported("Game_Shared"), std::vector<std::string>{"inGame"});
  }
  EXPECT_EQ(sheet->LastInstallQuery(), "com.whatsapp/com.whatsapp.Main");
  EXPECT_EQ(std::distance(fs::directory_iterator(cache.path()), fs::directory_iterator()), 1) << "one file, replaced";
}

TEST_F(SocialSceneTest, TheShareIconTakesTheGameIconAtEachOpeningOfTheGameWindowOnly) {
  Launch();
  ASSERT_TRUE(WaitOpen(gm->mainMenu));
  auto* game = UiBuilder::Panel(gm->partidaWindow.Get(), "testGameIcon", UiLayout::Fill(), {1, 1, 1, 1});
  auto* share = UiBuilder::Panel(gm->partidaWindow.Get(), "testShareIcon", UiLayout::Fill(), {1, 1, 1, 1});
  // The icon starts switched off, so finding it enabled later shows that the copier turned it on
  // along with giving it the sprite.
  share->SetEnabled(false);
  auto* copier = GameObject::Create("shareText")->AddComponent<ShareText>();
  copier->iconoJuego = game->gameObject;
  copier->iconoShare = share->gameObject;
  // Two empty sprites are enough: the checks compare the pointers, not the pictures, and so tell
  // exactly which one was taken over.
  auto first = std::make_shared<Sprite>(), second = std::make_shared<Sprite>();
  game->sprite = first;
  auto* window = gm->partidaWindow->GetComponent<AnimationSender>();
  window->PlayAnimation("Entry");
  world->Step();
  EXPECT_TRUE(share->IsEnabled());
  EXPECT_EQ(share->sprite, first);
  game->sprite = second;
  world->Step(3);
  EXPECT_EQ(share->sprite, first) << "not while the window stays open";
  // A frame runs after the exit and before the next entry, so the window is seen to close and the
  // second entry is an opening of its own.
  window->PlayAnimation("Exit");
  world->Step();
  window->PlayAnimation("Entry");
  world->Step();
  EXPECT_EQ(share->sprite, second) << "the next opening";
  // The test never sets this field; the copier found the game manager's object by itself.
  EXPECT_EQ(copier->objetoManeger.Get(), gm->gameObject);
}

TEST_F(SocialSceneTest, TheRateWindowWaitsForTheFourthLaunchAndLaterWaitsAsLongAgain) {
  Store store;
  // Copies the preferences as they stand into the store that the next Launch starts from, which is
  // how a restart is played. Entries() supplies the keys and Find() the typed value, so a number
  // stays a number.
  auto keep = [&] {
    store.clear();
    for (auto& [key, text] : world->prefs().Entries()) store[key] = *world->prefs().Find(key);
  };
  // "Later" by the back key the first time, by its button the second.
  for (bool byBackKey : {true, false}) {
    SCOPED_TRACE(byBackKey ? "back key" : "later button");
    for (int launch = 1; launch <= 3; ++launch) {
      Launch(store);
      ASSERT_TRUE(WaitOpen(gm->mainMenu));
      // The three seconds leave a wrongly shown prompt time to appear. Checking as soon as the
      // menu opens could pass too early.
      world->Advance(3.0);
      EXPECT_FALSE(GameManager::IsOpen(RateWindow())) << "launch " << launch;
      EXPECT_EQ(world->prefs().GetInt("TimesLaunched", -1), launch);
      EXPECT_EQ(world->prefs().GetInt("YaValorado", -1), 0);
      keep();
    }
    Launch(store);
    ASSERT_TRUE(WaitOpen(RateWindow())) << "4 launches > 3";
    EXPECT_FALSE(GameManager::IsOpen(gm->mainMenu)) << "the prompt takes the menu's place";
    ASSERT_TRUE(world->WaitTappable("rateLater"));
    auto* back = world->Find("backManager")->GetComponent<BackManager>();
    if (byBackKey) {
      world->PressBack();  // the back key presses "later" and rests until it is given back
      world->Step();
      EXPECT_FALSE(back->IsEnabled());
    } else {
      world->Tap("rateLater");
    }
    ASSERT_TRUE(WaitOpen(gm->mainMenu, 2.0));
    EXPECT_FALSE(GameManager::IsOpen(RateWindow()));
    // The back key was switched off by its own press above and must come back by itself; otherwise
    // the player would be left without it after choosing "later".
    EXPECT_TRUE(world->AdvanceUntil([&] { return back->IsEnabled(); }, 2.0));
    EXPECT_EQ(world->prefs().GetInt("YaValorado", -1), 0);
    EXPECT_EQ(world->prefs().GetInt("TimesLaunched", -1), 0) << "the count starts again";
    // The store page's address contains this path, so its absence shows that "later" did not lead
    // there.
    EXPECT_EQ(Application::LastOpenedURL().find("store/apps/details"), std::string::npos);
    keep();
  }
}

TEST_F(SocialSceneTest, AnyRatingStopsThePromptAndOnlyFourStarsOrMoreOpenTheStorePage) {
  struct Case {
    const char* star;
    bool opensStore;
  };
  for (const Case& c : {Case{"3", false}, Case{"4", true}, Case{"5", true}}) {
    SCOPED_TRACE(c.star);
    // Three launches are already stored and this one makes four, so the prompt comes at once,
    // without playing the earlier launches.
    Launch({{"TimesLaunched", 3}, {"YaValorado", 0}});
    ASSERT_TRUE(WaitOpen(RateWindow()));
    Application::OpenURL("https://example.com/before");
    std::string star = c.star;
    ASSERT_TRUE(world->WaitTappable(star));
    const int opened = Application::OpenedURLCount();
    // The position is worked out once, before the first press. Both presses then land on the same
    // spot, whatever the first one does to the button.
    const glm::vec2 at = UiSystem::ScreenCenter(world->Tappable(star));
    world->engine().QueueTap(at);  // a double press: the second lands in the same frame
    world->TapAt(at);
    // Two steps on either side of the delay: at 0.15 s nothing may have opened, and at 0.25 s the
    // page must have, if the stars call for it.
    world->Advance(0.15);
    EXPECT_EQ(Application::LastOpenedURL(), "https://example.com/before") << "not before 0.2 s";
    world->Advance(0.1);
    std::string page = RemoteConfigMain::instance->StorePageUrl();
    // The comparison works both ways: with 3 stars the last address must not be the store page,
    // with 4 or 5 it must be.
    EXPECT_EQ(Application::LastOpenedURL() == page, c.opensStore) << Application::LastOpenedURL();
    EXPECT_EQ(world->prefs().GetInt("YaValorado", -1), 1);
    ASSERT_TRUE(WaitOpen(gm->mainMenu, 2.0));
    // Had both presses counted, four stars would give opened + 2. For three stars the flag is 0,
    // and the number must not have moved at all.
    EXPECT_EQ(Application::OpenedURLCount(), opened + int(c.opensStore)) << "one page per press";
  }
  // The preferences come from the last case, so this launch follows a five-star rating. The stored
  // flag must keep the prompt away.
  Store store;
  for (auto& [key, text] : world->prefs().Entries()) store[key] = *world->prefs().Find(key);
  Launch(store);
  ASSERT_TRUE(WaitOpen(gm->mainMenu));
  world->Advance(3.0);
  EXPECT_FALSE(GameManager::IsOpen(RateWindow())) << "rated: never again";
}

TEST_F(SocialSceneTest, WhereAReviewDialogExistsItIsAskedForInsteadAndSuccessCountsAsRated) {
  struct Case {
    const char* what;
    ReviewError request, launch;
    int rated, launches;
    const char* logged;
  };
  // Success marks the game as rated and sets the launches back to 0. Either failure leaves it
  // unrated with the count at 4 (the stored 3 and this launch), which is still above the
  // threshold, so a later launch can ask again.
  for (const Case& c : {Case{"success", ReviewError::NONE, ReviewError::NONE, 1, 0, nullptr},
                        Case{"request fails", ReviewError::INTERNAL_ERROR, ReviewError::NONE, 0, 4, "INTERNAL_ERROR"},
                        Case{"launch fails", ReviewError::NONE, ReviewError::PLAY_STORE_NOT_FOUND, 0, 4,
                             "PLAY_STORE_NOT_FOUND"}}) {
    SCOPED_TRACE(c.what);
    // A new fake for each case, so its request and launch counts start at zero.
    review = std::make_shared<FakeReview>();
    review->requestResult = c.request;
    review->launchResult = c.launch;
    Launch({{"TimesLaunched", 3}});
    // The logged line marks the moment of the check, and the delay is measured from there: no
    // request after 0.9 s, exactly one after 1.2 s.
    ASSERT_TRUE(world->AdvanceUntil([&] { return world->Logged("MOSTRANDO REVIEW" + std::string(102, '-')); }, 8.0));
    world->Advance(0.9);
    EXPECT_EQ(review->Requests(), 0) << "a second after the check";
    world->Advance(0.3);
    EXPECT_EQ(review->Requests(), 1);
    // The dialog is launched only with the result of a successful request. When the request fails,
    // the launch must not be tried.
    EXPECT_EQ(review->Launches(), c.request == ReviewError::NONE ? 1 : 0);
    EXPECT_EQ(world->prefs().GetInt("YaValorado", -1), c.rated);
    EXPECT_EQ(world->prefs().GetInt("TimesLaunched", -1), c.launches);
    if (c.logged) {
      EXPECT_TRUE(world->Logged(c.logged, LogLevel::ERROR));
    }
    EXPECT_FALSE(GameManager::IsOpen(RateWindow())) << "the store's dialog, not the game's window";
  }
  review.reset();
}

TEST_F(SocialSceneTest, TheReviewRoutineAsksTheServiceInstalledAtEachStep) {
  // The store answers the request a frame later; meanwhile the platform's service is replaced,
  // or removed: the launch goes to the service in place then, or does not happen.
  for (bool replaced : {true, false}) {
    SCOPED_TRACE(replaced ? "replaced" : "removed");
    review = std::make_shared<FakeReview>();
    Launch({{"TimesLaunched", 3}});
    // The queue belongs to the engine that Launch has just made, so this can only be set
    // afterwards. It is still in time, because the request comes about a second after the launch
    // check.
    review->later = &world->engine().Queue();
    // Stops with the request made and its answer still to come. Only in that gap does swapping the
    // service test anything.
    ASSERT_TRUE(world->AdvanceUntil([&] { return review->Requests() == 1; }, 10.0));
    auto next = std::make_shared<FakeReview>();
    world->engine().services.Set<ReviewService>(replaced ? next : nullptr);
    world->Advance(0.5);
    EXPECT_EQ(review->Launches(), 0) << "the replaced service is not asked again";
    // Success of the new service counts as the rating. With none in place no launch happens, and
    // the game stays unrated.
    EXPECT_EQ(next->Launches(), replaced ? 1 : 0);
    EXPECT_EQ(world->prefs().GetInt("YaValorado", -1), replaced ? 1 : 0);
  }
  review.reset();
}

TEST_F(SocialSceneTest, TheBundledMoreGamesListShowsThePacksOwnIconsWithoutAnyDownload) {
  Launch({}, ReadBundledContent("crosspromo.json").value());
  std::vector<MoreGames*> entries = MoreGamesEntries(4);  // three games and the studio's video
  ASSERT_EQ(entries.size(), 4u);
  world->Step(2);
  for (MoreGames* entry : entries) {
    EXPECT_EQ(entry->IconsInFlight(), 0u);
    // In the bundled list the icon field is a resource name, not a web address, so the same string
    // loads the sprite directly. That no icon is in flight shows that nothing went over the
    // network.
    SpritePtr bundled = Resources::LoadSprite(entry->iconUrl);
    ASSERT_TRUE(bundled) << entry->iconUrl;
    ASSERT_TRUE(entry->IconImage->texture);
    // Compared by pixels and not by pointer, so an entry may hold its own texture as long as it
    // shows the same picture.
    EXPECT_EQ(entry->IconImage->texture->Pixels(), bundled->texture->Pixels()) << entry->GameName();
  }
  EXPECT_EQ(world->ErrorCount(), 0);
}

TEST_F(SocialSceneTest, TheMoreGamesListComesFromTheBundledListWithIconsFallingBackAndATapOpensTheLink) {
  // The bundled list, with its icons given as addresses on a loopback server (as a server's list
  // would): the first icon is served, the others are missing and keep the game's logo.
  Texture2D served(2, 2);
  served.SetPixel(0, 0, 255, 0, 0);
  std::vector<uint8_t> png = served.EncodeToPNG();
  LoopbackServer server;  // after what it serves, so it stops (and joins) before that goes
  server.server.Get("/siluetix.png", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(png.begin(), png.end()), "image/png");
  });
  ASSERT_TRUE(server.Start());
  nlohmann::json list = nlohmann::json::parse(ReadBundledContent("crosspromo.json").value());
  auto& items = list["crossItems"];
  ASSERT_EQ(items.size(), 4u) << "three games and a video";
  for (auto& item : items) {
    std::string icon = item["urlIcon"].get<std::string>();
    // Keeps the last part of the resource name, from its slash on: a name ending in "/siluetix"
    // becomes "/siluetix.png" on the loopback server, the one path it answers. The others get a
    // 404.
    item["urlIcon"] = server.Url(icon.substr(icon.rfind('/')) + ".png");
  }
  Launch({}, list.dump());

  std::vector<MoreGames*> entries = MoreGamesEntries(4);  // three games and the studio's video
  ASSERT_EQ(entries.size(), 4u);
  // Taken from an entry whose own icon will never arrive. It is the reference for "unchanged" in
  // the second and third entries, and for "changed" in the first.
  std::shared_ptr<Texture2D> logo = entries[1]->IconImage->texture;
  ASSERT_TRUE(logo) << "the template shows the game's logo";
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(entries[i]->GameName(), items[i]["game"].get<std::string>());
    EXPECT_EQ(entries[i]->nameText->text, items[i]["game"].get<std::string>());
    EXPECT_EQ(entries[i]->direccionUrl, items[i]["urlPlayStore"].get<std::string>());
    EXPECT_FALSE(entries[i]->esVideoPluging);
  }
  EXPECT_TRUE(entries[3]->esVideoPluging);
  EXPECT_EQ(entries[3]->codeVideoYT, items[3]["videoCode"].get<std::string>());
  EXPECT_EQ(entries[3]->titleText->text, items[3]["title"].get<std::string>());
  // Downloads take real time, so this waits by the wall clock. An empty queue alone is not enough:
  // the first entry must also have exchanged its logo, as the finished picture is put in place by
  // a frame of the game.
  ASSERT_TRUE(WaitReal(*world, [&] {
    return entries[0]->IconsInFlight() + entries[1]->IconsInFlight() + entries[2]->IconsInFlight() == 0 &&
           entries[0]->IconImage->texture != logo;
  }));
  world->Step(2);
  EXPECT_EQ(entries[0]->IconImage->texture->Width(), 2) << "the served icon";
  EXPECT_EQ(entries[1]->IconImage->texture, logo);
  EXPECT_EQ(entries[2]->IconImage->texture, logo);
  std::string missing = items[1]["urlIcon"].get<std::string>();
  EXPECT_TRUE(world->Logged("The more-games icon " + missing + " could not be downloaded (HTTP 404); the list shows its own picture.",
                            LogLevel::WARNING));
  // A missing icon is logged as a warning only; the list stays usable and no error may be counted.
  EXPECT_EQ(world->ErrorCount(), 0);
  server.Stop();

  ASSERT_TRUE(WaitOpen(gm->mainMenu));
  world->Advance(1.5);
  world->Tap("moreGamesButton");
  ASSERT_TRUE(WaitOpen(gm->moreGames, 3.0));
  ASSERT_TRUE(world->WaitTappable("crossPromo2"));
  world->Tap("crossPromo2");
  // 1.2 s is just short of the link's delay and the next step reaches 1.35 s, just past it. The
  // report is sent with the link and not at the tap, so it must be absent here too.
  world->Advance(1.2);
  EXPECT_TRUE(Reported("crosspromo").empty()) << "the link waits 1.3 s";
  world->Advance(0.15);
  EXPECT_EQ(Application::LastOpenedURL(), items[1]["urlPlayStore"].get<std::string>());
  EXPECT_EQ(Reported("crosspromo"), std::vector<std::string>{items[1]["game"].get<std::string>()});
}

// A field of this process's /proc status ("Threads", "VmRSS" in kB).
long ProcessStatus(const std::string& field) {
  // A line such as "Threads:" followed by a tab and 7 gives 7: stol skips the white space and
  // stops at whatever follows the digits, such as " kB". The colon in the search keeps a longer
  // field name from matching. Without such a line the result is -1.
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  return -1;
}

// Entries whose icon download has been asked for.
size_t Fetched(const std::vector<MoreGames*>& entries) {
  return size_t(std::count_if(entries.begin(), entries.end(), [](MoreGames* e) { return !e->IconWaiting(); }));
}

TEST_F(SocialSceneTest, HoweverLongTheServedListItShowsTwoHundredAndFetchesTheIconsInViewFourAtATime) {
  // An icon server that holds every answer: each download it is asked for stays under way.
  LoopbackServer server;
  // Atomic because the server's handlers raise it on their own threads while the test reads it on
  // this one.
  std::atomic<int> asked{0};
  server.server.Get(R"(/icon/(\d+)\.png)", [&](const httplib::Request&, httplib::Response& res) {
    ++asked;
    server.Hold();
    res.status = 404;
  });
  server.server.Get("/ready", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
  ASSERT_TRUE(server.Start());
  // The server's own threads come with its first answer; they are not counted below.
  ASSERT_EQ(HttpClient::Get(server.Url("/ready")).status, 204);
  // One list below the limit, one exactly at it and one far above: they show 3, 200 and 200
  // entries.
  for (size_t count : {size_t(3), size_t(200), size_t(5000)}) {
    SCOPED_TRACE(count);
    nlohmann::json items = nlohmann::json::array();
    for (size_t i = 1; i <= count; ++i)
      items.push_back({{"game", "Game " + std::to_string(i)}, {"urlIcon", server.Url("/icon/" + std::to_string(i) + ".png")},
                       {"urlPlayStore", "https://store.example.com/" + std::to_string(i)}});
    asked = 0;
    // The previous case's world is ended before the measurement. Otherwise its threads and memory
    // would be part of the starting values and hide what the new list costs.
    world.reset();
    long threadsBefore = ProcessStatus("Threads"), memoryBefore = ProcessStatus("VmRSS");
    Launch({}, nlohmann::json{{"crossItems", items}}.dump());
    size_t shown = std::min(count, CrossPromoItem::MAX_ENTRIES);
    std::vector<MoreGames*> entries = MoreGamesEntries(shown);
    ASSERT_EQ(entries.size(), shown);
    EXPECT_EQ(entries.back()->GameName(), "Game " + std::to_string(shown));
    ASSERT_TRUE(WaitReal(*world, [&] { return asked == int(std::min(shown, TextureDownload::MAX_TRANSFERS)); }));
    // The condition never holds, so this simply runs frames for 0.2 s of real time, and its result
    // is of no interest. A request beyond the limit gets the time to reach the server before the
    // count is checked again.
    WaitReal(*world, [] { return false; }, 0.2);
    EXPECT_EQ(asked, int(std::min(shown, TextureDownload::MAX_TRANSFERS))) << "the others wait their turn";
    size_t fetched = Fetched(entries);
    // One entry's number is compared with the whole list's, since the entries share one set of
    // downloads. It counts both the transfers under way and those still queued behind them.
    EXPECT_EQ(entries[0]->IconsInFlight(), fetched) << "every icon asked for is on its way or waiting";
    EXPECT_GE(fetched, std::min(shown, size_t(4))) << "the entries in view";
    EXPECT_LE(fetched, size_t(10)) << "and not the ones below";
    // The threads may grow by the transfers allowed at once plus a margin of four, however many
    // entries there are.
    EXPECT_LE(ProcessStatus("Threads") - threadsBefore, long(TextureDownload::MAX_TRANSFERS) + 4);
    EXPECT_LT(ProcessStatus("VmRSS") - memoryBefore, 64 * 1024) << "kB: a few MB for the list, not a stack per icon";
    // The logged line must be there exactly when entries were dropped: for 5000, but not for 3 or
    // for 200, which just fits.
    EXPECT_EQ(world->Logged("The more-games list has 5000 entries; only 200 are shown, entries 201 to 5000 dropped.",
                            LogLevel::ERROR),
              count > shown);
  }
  // Let go, every waiting icon comes in turn, and the threads are joined as they finish.
  server.Release();
  // The world of the last case, with 5000 items offered, is still running; its entries are read
  // again now that the server answers.
  std::vector<MoreGames*> entries = MoreGamesEntries(CrossPromoItem::MAX_ENTRIES);
  ASSERT_TRUE(WaitReal(*world, [&] { return entries[0]->IconsInFlight() == 0; }));
  // With nothing left in flight, every icon asked for has reached the server once. The two counts
  // could not be equal earlier, while some still waited for a transfer.
  EXPECT_EQ(size_t(asked.load()), Fetched(entries));
  EXPECT_EQ(entries[0]->iconDownloads->Threads(), 0u);
  // Scrolled near the end (the list's height leaves room below its last rows), the last entries'
  // icons are asked for.
  std::vector<MoreGames*> last(entries.end() - 20, entries.end());
  EXPECT_EQ(Fetched(last), 0u);
  world->Find("moreGamesList")->GetComponent<ScrollRect>()->SetNormalizedPosition({0.0f, 0.08f});
  ASSERT_TRUE(world->AdvanceUntil([&] { return Fetched(last) > 0; }, 2.0));
  EXPECT_TRUE(entries[100]->IconWaiting()) << "the middle was never in view";
}

TEST_F(SocialSceneTest, TheVideoEntryPlaysTheStudioClipWithItsSoundNoLinkNoReportAndGoesBackToTheList) {
  OpenVideo();
  EXPECT_FALSE(GameManager::IsOpen(gm->moreGames)) << "the video takes the list's place";
  auto* player = world->Find("videoScreen")->GetComponent<VideoPlayer>();
  ASSERT_EQ(player->FrameCount(), 24) << "the generated clip";
  world->Step();
  ASSERT_TRUE(player->IsPlaying());
  EXPECT_TRUE(player->sonido->isPlaying()) << "its soundtrack";
  int first = player->CurrentFrame();
  world->Advance(0.5);
  // Half a second at 12 pictures a second is 6 pictures. The remainder by 24 covers a start near
  // the end: from picture 20 the clip goes round to picture 2.
  EXPECT_EQ(player->CurrentFrame(), (first + 6) % 24) << "12 pictures a second";
  // The sprites' names carry two digits, so picture 7 is frame_07 and picture 13 is frame_13.
  EXPECT_EQ(player->pantalla->sprite->name, "frame_" + std::string(player->CurrentFrame() < 10 ? "0" : "") +
                                                std::to_string(player->CurrentFrame()));
  // Well past the 1.3 s after which a game's entry opens its link, so a link or report wrongly
  // sent for the video would show by now.
  world->Advance(2.0);
  EXPECT_EQ(Application::LastOpenedURL(), NOTHING_OPENED) << "no link";
  EXPECT_TRUE(Reported("crosspromo").empty()) << "no analytics";

  world->PressBack();
  ASSERT_TRUE(WaitOpen(gm->moreGames, 1.0));
  world->Step();
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_FALSE(player->sonido->isPlaying()) << "closing stops the sound";
  EXPECT_EQ(world->ErrorCount(), 0);
}

TEST_F(SocialSceneTest, TheListIsSizedByCellWidthThenHeightAndEveryOpeningScrollsItBackToTheTop) {
  Launch();
  auto* builder = world->Find("moreGamesContent")->GetComponent<MoreGamesBuilder>();
  auto* rect = builder->GetComponent<RectTransform>();
  ASSERT_TRUE(world->AdvanceUntil([&] { return builder->numeroDeJuegosReales == 4; }, 2.0)) << "built while closed";
  // Cells of 600 x 150 with 24 between rows and no top padding.
  EXPECT_FLOAT_EQ(builder->FirstHeight(), 4 * (24.0f + 600.0f + 0.0f + 5.0f));
  EXPECT_FLOAT_EQ(rect->sizeDelta.y, builder->FirstHeight());
  world->Advance(0.55);
  // About half a second later the cell's height has taken over: 4 x (150 + 36) = 744. The checks
  // before the wait must therefore run as soon as the list is built.
  EXPECT_FLOAT_EQ(rect->sizeDelta.y, 4 * (150.0f + 1.5f * 24.0f));

  ToMenu();
  auto* scroll = world->Find("moreGamesList")->GetComponent<ScrollRect>();
  // The second round is the real test: the first leaves the list scrolled to the bottom, so only a
  // reset at the opening can bring it back to the top.
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    world->Tap("moreGamesButton");
    ASSERT_TRUE(WaitOpen(gm->moreGames, 3.0));
    world->Advance(0.6);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4) << "at the top";
    scroll->SetNormalizedPosition({0.0f, 0.0f});
    world->Step(2);
    // Makes sure the scroll really moved and stayed moved; otherwise the next opening would find
    // the list at the top without any reset.
    ASSERT_LT(scroll->verticalNormalizedPosition(), 0.5f);
    ASSERT_TRUE(world->WaitTappable("moreGamesClose"));
    world->Tap("moreGamesClose");
    ASSERT_TRUE(WaitOpen(gm->mainMenu, 2.0));
    world->Advance(1.0);
  }
}

TEST_F(SocialSceneTest, OfflineTheListWaitsAndIsBuiltOnceTheNetworkComesBack) {
  online = false;
  Launch();
  auto* builder = world->Find("moreGamesContent")->GetComponent<MoreGamesBuilder>();
  world->Advance(2.0);
  EXPECT_EQ(builder->numeroDeJuegosReales, 0);
  EXPECT_EQ(builder->gameObject->ChildCount(), 0u);
  // The same world goes online, without a new launch: the waiting builder has to notice the change
  // by itself, and two frames are enough for it.
  world->SetOnline(true);
  world->Step(2);
  EXPECT_EQ(builder->numeroDeJuegosReales, 4);
  EXPECT_EQ(builder->gameObject->ChildCount(), 4u);
}

TEST_F(SocialSceneTest, AListTapAsksForAnInterstitialAfterASecondAndOpensTheLinkAfterThat) {
  // Read by Launch, so it must be set first; without the advertising service there would be no
  // requests to count.
  advertising = true;
  Launch();
  ToMenu();
  world->Tap("moreGamesButton");
  ASSERT_TRUE(WaitOpen(gm->moreGames, 3.0));
  ASSERT_TRUE(world->WaitTappable("crossPromo1"));
  int before = InterstitialRequests();
  ASSERT_GE(before, 0);
  world->Tap("crossPromo1");
  world->Tap("crossPromo1");  // a quick double tap is one tap
  // Read after both taps. It is still the number from before them, because the link opens only
  // after the delay.
  const int opened = Application::OpenedURLCount();
  // The times after the taps add up: 0.9 s, nothing yet; 1.05 s, one request and no link; 1.35 s,
  // the link; 2.85 s, still one of each. The last wait is long enough for the second tap's own
  // request and link, had it counted.
  world->Advance(0.9);
  EXPECT_EQ(InterstitialRequests(), before);
  world->Advance(0.15);
  EXPECT_EQ(InterstitialRequests(), before + 1) << "one counted request at 1 s";
  EXPECT_EQ(Application::LastOpenedURL(), NOTHING_OPENED);
  world->Advance(0.3);
  EXPECT_EQ(Application::LastOpenedURL(), "https://www.example.com/store/apps/details?id=com.example.siluetix");
  world->Advance(1.5);
  EXPECT_EQ(InterstitialRequests(), before + 1);
  EXPECT_EQ(Application::OpenedURLCount(), opened + 1) << "one link per tap";
}

TEST_F(SocialSceneTest, TheVideoPageButtonClosesTheVideoAndOpensTheShareButtonsLinkAMomentLater) {
  OpenVideo();
  auto* share = world->Find("videoShareButton")->GetComponent<ShareScript>();
  auto* channel = world->Find("pantallaVideo")->FindChild("card")->FindChild("videoChannel")->GetComponent<MoreGames>();
  EXPECT_EQ(share->urlGame, channel->direccionUrl) << "the share button took the page's link before its first frame";
  // A newly made component shows the built-in default link. Differing from it proves that the
  // page's link was really taken over, and that the check above did not just compare two defaults.
  EXPECT_NE(share->urlGame, ShareScript().urlGame);
  // The link is changed after the scene has started, so the button can only open it by reading the
  // share button at the tap. A copy made at the start would still hold the page's link.
  share->urlGame = "https://www.example.com/emblemix-studio/videos?from=share";  // read at the tap
  ASSERT_TRUE(world->WaitTappable("videoChannelButton"));
  world->Tap("videoChannelButton");
  EXPECT_FALSE(GameManager::IsOpen(world->Find("pantallaVideo"))) << "the video window's own way back was pressed";
  world->Advance(0.25);
  EXPECT_EQ(Application::LastOpenedURL(), NOTHING_OPENED);
  world->Advance(0.1);
  EXPECT_EQ(Application::LastOpenedURL(), share->urlGame);
  EXPECT_EQ(world->Find("videoChannelButton")->GetComponent<AbrirApp>()->direccionUrl, share->urlGame);
}

TEST_F(SocialSceneTest, TheVideoShareSendsACaptureWithThePagesLink) {
  OpenVideo();
  ASSERT_TRUE(world->WaitTappable("videoShareButton"));
  world->Tap("videoShareButton");
  // The capture and the hand-over to the sheet happen in the frame after the tap, as with the
  // other shares.
  world->Step();
  ASSERT_EQ(sheet->Shares().size(), 1u);
  const ShareRequest& request = sheet->Shares().back().request;
  EXPECT_EQ(request.targetPackage, "");
  EXPECT_EQ(request.text, "Watch the EMBLEMIX STUDIO video: https://www.example.com/emblemix-studio/videos");
  EXPECT_EQ(Reported("Game_Shared"), std::vector<std::string>{"inGame"});
}

TEST_F(SocialSceneTest, TheGameWindowsHelpShareAsksTheMessengerFillsTheRibbonAndFailsQuietlyWhenThePictureCannotBeWritten) {
  Launch();
  ToMenu();
  world->Tap("playButton");
  ASSERT_TRUE(WaitOpen(gm->partidaWindow, 3.0));
  ASSERT_TRUE(world->WaitTappable("helpShareButton"));
  world->Advance(0.5);
  Image* emblem = world->Find("helpShareEmblem")->GetComponent<Image>();
  Image* logo = world->Find("camiseta")->GetComponent<Image>();
  ASSERT_TRUE(logo->sprite);
  EXPECT_EQ(emblem->sprite, logo->sprite) << "the share button shows the emblem being played";

  // A cache folder that cannot hold the picture: no share sheet, no report, one error line.
  fs::path blocked = cache.path() / "a-file";
  std::ofstream(blocked) << "not a folder";
  Application::SetTemporaryCachePath((blocked / "cache").string());
  world->Tap("helpShareButton");
  world->Step(2);
  EXPECT_TRUE(sheet->Shares().empty());
  EXPECT_TRUE(Reported("Game_Shared").empty());
  EXPECT_TRUE(world->Logged("The picture to share could not be written to " + (blocked / "cache" / "shared img.png").string() +
                                "; nothing is shared.",
                            LogLevel::ERROR));

  // The same button is pressed again with a usable folder: the failed attempt must leave nothing
  // behind that blocks the next share.
  Application::SetTemporaryCachePath(cache.str());
  world->Tap("helpShareButton");
  world->Step();
  ASSERT_EQ(sheet->Shares().size(), 1u);
  EXPECT_EQ(sheet->Shares().back().request.targetPackage, "") << "no messenger on the desktop";
  auto* help = world->Find("helpShareButton")->GetComponent<ShareScript>();
  EXPECT_EQ(help->english, gm->textoAyudaEng) << "the game manager's help text";
  EXPECT_EQ(help->urlGame, gm->urlGame);
  EXPECT_EQ(sheet->Shares().back().request.text, help->ChosenText());
  EXPECT_EQ(Reported("Game_Shared"), std::vector<std::string>{"inGame"});
  EXPECT_TRUE(world->Find("helpRibbon")->activeInHierarchy());
  EXPECT_EQ(world->Find("helpRibbonText")->GetComponent<Text>()->text, "Help me!");
}

TEST_F(SocialSceneTest, TheMenuRecommendsOneStudioGameALaunchWhoseButtonOpensItsLink) {
  struct Game {
    const char* name;
    const char* icon;
    const char* link;
  };
  const Game games[] = {{"SILUETIX", "siluetix", "https://www.example.com/store/apps/details?id=com.example.siluetix"},
                        {"MAPAMIX", "mapamix", "https://www.example.com/store/apps/details?id=com.example.mapamix"},
                        {"SONORIX", "sonorix", "https://www.example.com/store/apps/details?id=com.example.sonorix"}};
  // Carries the preferences from one launch to the next. Starting empty, the launches show games
  // 0, 1 and 2 in turn and store 1, 2 and 3.
  Store store;
  for (int launch = 0; launch < 3; ++launch) {
    SCOPED_TRACE(launch);
    Launch(store);
    ToMenu();
    GameObject* holder = world->Find("recommended");
    ASSERT_EQ(holder->ChildCount(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(holder->GetChild(i)->activeSelf(), int(i) == launch);
    GameObject* shown = holder->GetChild(size_t(launch));
    EXPECT_EQ(shown->FindChild("name")->GetComponent<Text>()->text, games[launch].name);
    SpritePtr icon = shown->FindChild("icon")->GetComponent<Image>()->sprite;
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->name, games[launch].icon) << "the pack's own icon";
    world->Tap(shown->name);
    world->Advance(0.25);
    EXPECT_EQ(Application::LastOpenedURL(), NOTHING_OPENED) << "the link waits 0.3 s";
    world->Advance(0.1);
    EXPECT_EQ(Application::LastOpenedURL(), games[launch].link);
    // The next game's number is read only after quitting and one more frame, so that it stands in
    // the preferences the next launch starts from.
    Application::Quit();
    world->Step();
    EXPECT_EQ(world->prefs().GetInt("JuegoRecomendado", -1), launch + 1);
    store.clear();
    for (auto& [key, text] : world->prefs().Entries()) store[key] = *world->prefs().Find(key);
  }
}

TEST_F(SocialSceneTest, TheMediaBoardOpensFromTheSettingsItsVideoButtonOpensTheVideoWithAnAdAndBackLeadsHome) {
  advertising = true;
  Launch();
  ToMenu();
  world->Tap("settingsButton");
  ASSERT_TRUE(WaitOpen(gm->settings, 2.0));
  ASSERT_TRUE(world->WaitTappable("mediaBoardButton"));
  world->Tap("mediaBoardButton");
  GameObject* board = world->Find("mediaBoard");
  ASSERT_TRUE(WaitOpen(board, 2.0));
  ASSERT_TRUE(world->WaitTappable("samplerLoop"));
  world->Tap("samplerLoop");
  world->Step();
  AudioSource* loop = world->Find("samplerLoop")->GetComponent<AudioSource>();
  EXPECT_TRUE(loop->isPlaying());

  // Read with the board already open, so a request made on the way there is not counted as the
  // video's.
  int before = InterstitialRequests();
  ASSERT_TRUE(world->WaitTappable("mediaVideoButton"));
  world->Tap("mediaVideoButton");
  GameObject* video = world->Find("pantallaVideo");
  ASSERT_TRUE(WaitOpen(video, 1.0));
  world->Step();
  EXPECT_FALSE(GameManager::IsOpen(board)) << "the board makes way for the video";
  EXPECT_FALSE(loop->isPlaying()) << "leaving the board silences it";
  EXPECT_EQ(InterstitialRequests(), before + 1) << "the video window's opening asks for one interstitial";
  EXPECT_TRUE(world->Find("videoScreen")->GetComponent<VideoPlayer>()->IsPlaying());

  // Two presses undo two openings, one at a time: the video gives way to the board it was opened
  // from, and the board to the settings.
  world->PressBack();
  ASSERT_TRUE(WaitOpen(board, 1.0)) << "back to where the video was opened from";
  world->PressBack();
  EXPECT_TRUE(WaitOpen(gm->settings, 1.0));
  EXPECT_FALSE(GameManager::IsOpen(board));
}

// The player's switches govern every sound: MUSIC what loops (the board's loops, the studio
// video's soundtrack), SOUND what plays once (the board's hits); with both off nothing is heard.
TEST_F(SocialSceneTest, TheBoardsLoopsAndTheVideoFollowTheMusicSwitchAndItsHitsTheSoundSwitch) {
  struct Case {
    bool music, sound;
  };
  for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(std::string(c.music ? "music" : "no music") + (c.sound ? ", sound" : ", no sound"));
    // Each case starts from an empty store, so no switch keeps its position from the case before.
    // A tap turns one off, and the two assertions confirm the positions before anything is played.
    Launch();
    ToMenu();
    world->Tap("settingsButton");
    ASSERT_TRUE(world->WaitTappable("musicButton", 2.0));
    if (!c.music) world->Tap("musicButton");
    if (!c.sound) world->Tap("soundButton");
    ASSERT_EQ(gm->isMusic, c.music);
    ASSERT_EQ(gm->isSound, c.sound);
    ASSERT_TRUE(world->WaitTappable("mediaBoardButton"));
    world->Tap("mediaBoardButton");
    ASSERT_TRUE(world->WaitTappable("samplerLoop", 2.0));
    world->Tap("samplerLoop");
    world->Tap("samplerHit");
    world->Step();
    AudioSource* loop = world->Find("samplerLoop")->GetComponent<AudioSource>();
    AudioSource* hit = world->Find("samplerHit")->GetComponent<AudioSource>();
    // Both sources play whatever the switches say; a switch decides only whether they are heard.
    // That is why playing and audible are checked separately.
    ASSERT_TRUE(loop->isPlaying() && hit->isPlaying());
    EXPECT_EQ(loop->Audible(), c.music);
    EXPECT_EQ(hit->Audible(), c.sound);

    world->Tap("mediaVideoButton");
    ASSERT_TRUE(WaitOpen(world->Find("pantallaVideo"), 1.0));
    world->Step();
    AudioSource* soundtrack = world->Find("videoScreen")->GetComponent<AudioSource>();
    EXPECT_TRUE(soundtrack->isPlaying());
    EXPECT_EQ(soundtrack->Audible(), c.music);
  }
}

// The media board's list is renewed at every opening of the game's SOUNDS window: the old copy is
// gone, one new copy comes 0.3 s later, its rows in a new order.
TEST_F(SocialSceneTest, EachOpeningOfTheSoundsWindowRenewsTheMediaList) {
  Launch();
  ToMenu();
  world->Tap("settingsButton");
  ASSERT_TRUE(world->WaitTappable("mediaBoardButton", 2.0));
  GameObject* board = world->Find("mediaBoard");
  // The list is looked up by name at each call, because each opening replaces the object and a
  // kept pointer would refer to the old copy. Without a list the result is empty.
  auto rows = [&] {
    std::vector<std::string> names;
    GameObject* list = world->Find("mediaList");
    for (size_t i = 0; list && i < list->ChildCount(); ++i) names.push_back(list->GetChild(i)->name);
    return names;
  };
  // A Ref tests false once its object is destroyed, which a plain pointer could not tell. At the
  // first opening it is simply empty, so the check means something from the second on.
  Ref<GameObject> previous;
  std::vector<std::string> firstOrder;
  // One renewal may happen to repeat the first order, so it is enough that one of the three later
  // openings differs from it.
  bool reordered = false;
  for (int opening = 1; opening <= 4; ++opening) {
    SCOPED_TRACE(opening);
    world->Tap("mediaBoardButton");
    ASSERT_TRUE(WaitOpen(board, 2.0));
    // Past the 0.3 s after which the new copy is made, so exactly one child is expected: none
    // would mean too early, two that the old copy stayed.
    world->Advance(0.4);
    GameObject* content = world->Find("Content");
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(content->ChildCount(), 1u) << "one live copy";
    EXPECT_FALSE(previous) << "the copy of the last opening is gone";
    previous = content->GetChild(0);
    if (opening == 1) firstOrder = rows();
    else reordered = reordered || rows() != firstOrder;
    EXPECT_EQ(rows().size(), 12u);
    ASSERT_TRUE(world->WaitTappable("mediaBoardClose", 2.0));
    world->Tap("mediaBoardClose");
    ASSERT_TRUE(world->WaitTappable("mediaBoardButton", 2.0));
  }
  EXPECT_TRUE(reordered) << "a renewed list shows its rows in a new order";
}

// A promoted game with a long name: drawn in the more-games window, its name shrinks until the
// whole of it fits the label on its button (at the full size it would not).
TEST_F(SocialSceneTest, ALongPromotedNameShrinksToFitItsButton) {
  const std::string name = "LA GRAN AVENTURA DE LOS EMBLEMAS PERDIDOS DEL REINO DE BRUMARIA";
  // The innermost pairs form one object, the braces around it an array of a single item; the
  // result has the same shape as the bundled list.
  nlohmann::json list = {{"crossItems",
                          {{{"game", name}, {"urlIcon", ""}, {"urlPlayStore", "https://store.example.com/x"}}}}};
  Launch({}, list.dump());
  ASSERT_TRUE(world->WaitTappable("playButton"));
  world->Advance(1.5);
  world->Tap("moreGamesButton");
  ASSERT_TRUE(WaitOpen(gm->moreGames, 3.0));
  ASSERT_TRUE(world->WaitTappable("crossPromo1"));
  world->Advance(1.0);

  OffscreenSurface surface(540, 960);
  ASSERT_TRUE(surface.IsValid());
  // The screen takes the surface's size, so that layout and drawing agree. The frame after it lets
  // the windows be laid out anew before the scene is drawn.
  Screen::width = 540;
  Screen::height = 960;
  world->Step();
  surface.DrawScene();
  std::vector<DrawCommand> commands = DrawList::Build();
  // The label is found by its exact text, so the command must carry the full name: shrinking may
  // not shorten or cut it.
  auto label = std::find_if(commands.begin(), commands.end(), [&](const DrawCommand& c) { return c.text == name; });
  ASSERT_NE(label, commands.end());
  ASSERT_GT(label->minFontPixels, 0);
  TextRenderer::Run fitted = surface.Renderer().Texts().Get(*label);
  DrawCommand fullSize = *label;
  // A minimum size of 0 switches the shrinking off. The copy is otherwise the same command, so the
  // two runs differ only in that.
  fullSize.minFontPixels = 0;
  TextRenderer::Run unfitted = surface.Renderer().Texts().Get(fullSize);
  // The screen's size is static and outlives this test. It is set before the remaining checks,
  // since a failed ASSERT would leave the test at once.
  Screen::width = 1080;
  Screen::height = 1920;
  ASSERT_TRUE(fitted.texture && unfitted.texture) << "a font is installed";
  // Shows that the name really needs shrinking. With a shorter one the two checks below would hold
  // even if nothing were ever shrunk.
  EXPECT_GT(unfitted.height, label->fitHeight) << "too long for the label at the full size";
  EXPECT_LE(fitted.height, label->fitHeight);
  EXPECT_LE(fitted.width, label->wrapWidth);
}
}  // namespace
