// Sharing, the rate prompt and the more-games list in the game scene with the generated content:
// what a share writes, hands to the share sheet and reports; the share icon following the game
// icon; when the launch counter brings up the rate window and what a rating stores and opens; the
// review dialog's path where a platform has one; and the cross-promotion list built from the bundled list, with icons fetched from a
// loopback server (one served, one missing) and a tap that opens the game's link.
#include <gtest/gtest.h>

#include <filesystem>

#include "config/FirebaseEvents.h"
#include "config/RemoteConfigMain.h"
#include "platform/app/Application.h"
#include "platform/render/RenderTexture.h"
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

class SocialSceneTest : public ::testing::Test {
protected:
  using Store = StoredValues;

  void SetUp() override { Application::SetTemporaryCachePath(cache.str()); }
  void TearDown() override {
    world.reset();
    Application::SetTemporaryCachePath("");
  }

  // The game scene over a store; crossPromotion, when given, replaces the bundled list.
  void Launch(const Store& store = {}, const std::string& crossPromotion = "") {
    world.reset();
    world = std::make_unique<HeadlessWorld>();
    world->SetOnline(true);
    world->engine().services.Set<AnalyticsService>(analytics = std::make_shared<RecordingAnalytics>());
    world->engine().services.Set<ShareService>(sheet = std::make_shared<RecordingShareSheet>());
    if (review) world->engine().services.Set<ReviewService>(review);
    gm = LoadGameScene(*world, store, [crossPromotion] {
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
    ASSERT_NE(gm, nullptr);
  }
  bool WaitOpen(const Ref<GameObject>& window, double seconds = 8.0) {
    return world->AdvanceUntil([&] { return GameManager::IsOpen(window); }, seconds);
  }
  GameObject* RateWindow() { return world->Find("rate"); }
  ShareScript* WinShare() { return gm->objetosShareApp.at(0)->GetComponent<ShareScript>(); }
  std::vector<std::string> Reported(const std::string& event) {
    std::vector<std::string> values;
    for (auto& e : analytics->EventsNamed(event)) values.push_back(e.parameters.at(0).value);
    return values;
  }
  static Texture2D Decode(const std::vector<uint8_t>& png) {
    Texture2D picture;
    EXPECT_TRUE(picture.LoadImage(png)) << "the shared file is a PNG";
    return picture;
  }

  ScopedAssets assets;
  TempDir cache{"emblemix-social"};
  std::unique_ptr<HeadlessWorld> world;
  std::shared_ptr<RecordingAnalytics> analytics;
  std::shared_ptr<RecordingShareSheet> sheet;
  std::shared_ptr<FakeReview> review;
  GameManager* gm = nullptr;
};

TEST_F(SocialSceneTest, TheWinShareWritesThePictureSendsTextAndLinkAndReportsEachOpenWindow) {
  Launch();
  ASSERT_TRUE(WaitOpen(gm->mainMenu));
  world->Advance(1.5);  // loading over: the coordinator knows every window
  gm->settings->GetComponent<AnimationSender>()->PlayAnimation("Entry");
  ShareScript* share = WinShare();
  ASSERT_NE(share, nullptr);
  ASSERT_TRUE(share->imageToShare) << "the game manager gives the win share its picture";
  EXPECT_EQ(share->urlGame, gm->urlGame) << "the game's link is the win screen's one";

  for (int language : {0, 1}) {
    gm->Lenguage = language;
    analytics->Clear();
    share->ShareNormal();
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
    Texture2D picture = Decode(shown.firstFile);
    EXPECT_EQ(picture.Width(), share->imageToShare->Width());
    auto windows = Reported("Game_Shared");
    std::sort(windows.begin(), windows.end());
    EXPECT_EQ(windows, (std::vector<std::string>{"mainMenu", "settings"}));
  }
}

TEST_F(SocialSceneTest, CaptureSharesAre512SquareReportInGameAndAimAtTheMessengerOnlyWhenInstalled) {
  Launch();
  ASSERT_TRUE(WaitOpen(gm->mainMenu));
  ShareScript* share = WinShare();
  share->rt = std::make_shared<RenderTexture>(256, 256);
  struct Case {
    const char* what;
    bool installed;
    bool messenger;  // WhatsappShare, else Test
    const char* target;
  };
  for (const Case& c : {Case{"messenger installed", true, true, "com.whatsapp"},
                        Case{"messenger missing", false, true, ""}, Case{"general share", true, false, ""}}) {
    SCOPED_TRACE(c.what);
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
  share->SetEnabled(false);
  auto* copier = GameObject::Create("shareText")->AddComponent<ShareText>();
  copier->iconoJuego = game->gameObject;
  copier->iconoShare = share->gameObject;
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
  window->PlayAnimation("Exit");
  world->Step();
  window->PlayAnimation("Entry");
  world->Step();
  EXPECT_EQ(share->sprite, second) << "the next opening";
  EXPECT_EQ(copier->objetoManeger.Get(), gm->gameObject);
}

TEST_F(SocialSceneTest, TheRateWindowWaitsForTheFourthLaunchAndLaterWaitsAsLongAgain) {
  Store store;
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
    EXPECT_TRUE(world->AdvanceUntil([&] { return back->IsEnabled(); }, 2.0));
    EXPECT_EQ(world->prefs().GetInt("YaValorado", -1), 0);
    EXPECT_EQ(world->prefs().GetInt("TimesLaunched", -1), 0) << "the count starts again";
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
    Launch({{"TimesLaunched", 3}, {"YaValorado", 0}});
    ASSERT_TRUE(WaitOpen(RateWindow()));
    Application::OpenURL("https://example.com/before");
    std::string star = c.star;
    ASSERT_TRUE(world->WaitTappable(star));
    world->Tap(star);
    world->Advance(0.15);
    EXPECT_EQ(Application::LastOpenedURL(), "https://example.com/before") << "not before 0.2 s";
    world->Advance(0.1);
    std::string page = RemoteConfigMain::instance->StorePageUrl();
    EXPECT_EQ(Application::LastOpenedURL() == page, c.opensStore) << Application::LastOpenedURL();
    EXPECT_EQ(world->prefs().GetInt("YaValorado", -1), 1);
    ASSERT_TRUE(WaitOpen(gm->mainMenu, 2.0));
  }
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
  for (const Case& c : {Case{"success", ReviewError::NONE, ReviewError::NONE, 1, 0, nullptr},
                        Case{"request fails", ReviewError::INTERNAL_ERROR, ReviewError::NONE, 0, 4, "INTERNAL_ERROR"},
                        Case{"launch fails", ReviewError::NONE, ReviewError::PLAY_STORE_NOT_FOUND, 0, 4,
                             "PLAY_STORE_NOT_FOUND"}}) {
    SCOPED_TRACE(c.what);
    review = std::make_shared<FakeReview>();
    review->requestResult = c.request;
    review->launchResult = c.launch;
    Launch({{"TimesLaunched", 3}});
    ASSERT_TRUE(world->AdvanceUntil([&] { return world->Logged("MOSTRANDO REVIEW" + std::string(102, '-')); }, 8.0));
    world->Advance(0.9);
    EXPECT_EQ(review->Requests(), 0) << "a second after the check";
    world->Advance(0.3);
    EXPECT_EQ(review->Requests(), 1);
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
    review->later = &world->engine().Queue();
    ASSERT_TRUE(world->AdvanceUntil([&] { return review->Requests() == 1; }, 10.0));
    auto next = std::make_shared<FakeReview>();
    world->engine().services.Set<ReviewService>(replaced ? next : nullptr);
    world->Advance(0.5);
    EXPECT_EQ(review->Launches(), 0) << "the replaced service is not asked again";
    EXPECT_EQ(next->Launches(), replaced ? 1 : 0);
    EXPECT_EQ(world->prefs().GetInt("YaValorado", -1), replaced ? 1 : 0);
  }
  review.reset();
}

TEST_F(SocialSceneTest, TheBundledMoreGamesListShowsThePacksOwnIconsWithoutAnyDownload) {
  Launch({}, ReadBundledContent("crosspromo.json").value());
  std::vector<MoreGames*> entries;
  ASSERT_TRUE(world->AdvanceUntil(
      [&] {
        entries = gm->moreGames->GetComponentsInChildren<MoreGames>(true);
        return entries.size() == 3;
      },
      5.0));
  world->Step(2);
  for (MoreGames* entry : entries) {
    EXPECT_EQ(entry->IconsInFlight(), 0u);
    SpritePtr bundled = Resources::LoadSprite(entry->iconUrl);
    ASSERT_TRUE(bundled) << entry->iconUrl;
    ASSERT_TRUE(entry->IconImage->texture);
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
  ASSERT_EQ(items.size(), 3u);
  for (auto& item : items) {
    std::string icon = item["urlIcon"].get<std::string>();
    item["urlIcon"] = server.Url(icon.substr(icon.rfind('/')) + ".png");
  }
  Launch({}, list.dump());

  std::vector<MoreGames*> entries;
  ASSERT_TRUE(world->AdvanceUntil(
      [&] {
        entries = gm->moreGames->GetComponentsInChildren<MoreGames>(true);
        return entries.size() == 3;
      },
      5.0));
  std::shared_ptr<Texture2D> logo = entries[1]->IconImage->texture;
  ASSERT_TRUE(logo) << "the template shows the game's logo";
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(entries[i]->GameName(), items[i]["game"].get<std::string>());
    EXPECT_EQ(entries[i]->nameText->text, items[i]["game"].get<std::string>());
    EXPECT_EQ(entries[i]->direccionUrl, items[i]["urlPlayStore"].get<std::string>());
  }
  ASSERT_TRUE(world->AdvanceUntil(
      [&] { return entries[0]->IconsInFlight() + entries[1]->IconsInFlight() + entries[2]->IconsInFlight() == 0 &&
                   entries[0]->IconImage->texture != logo; },
      5.0));
  world->Step(2);
  EXPECT_EQ(entries[0]->IconImage->texture->Width(), 2) << "the served icon";
  EXPECT_EQ(entries[1]->IconImage->texture, logo);
  EXPECT_EQ(entries[2]->IconImage->texture, logo);
  std::string missing = items[1]["urlIcon"].get<std::string>();
  EXPECT_TRUE(world->Logged("The more-games icon " + missing + " could not be downloaded (HTTP 404); the list shows its own picture.",
                            LogLevel::WARNING));
  EXPECT_EQ(world->ErrorCount(), 0);
  server.Stop();

  ASSERT_TRUE(WaitOpen(gm->mainMenu));
  world->Advance(1.5);
  world->Tap("moreGamesButton");
  ASSERT_TRUE(WaitOpen(gm->moreGames, 3.0));
  ASSERT_TRUE(world->WaitTappable("crossPromo2"));
  world->Tap("crossPromo2");
  world->Advance(1.2);
  EXPECT_TRUE(Reported("crosspromo").empty()) << "the link waits 1.3 s";
  world->Advance(0.15);
  EXPECT_EQ(Application::LastOpenedURL(), items[1]["urlPlayStore"].get<std::string>());
  EXPECT_EQ(Reported("crosspromo"), std::vector<std::string>{items[1]["game"].get<std::string>()});
}
}  // namespace
