/*
 * Stands in for an ad network with cards and strips drawn by the game's own UI. A load checks at
 * once whether it can fill and, if so, takes the next game in turn; the outcome is posted to the
 * main-thread queue, so a callback does not run inside the call that asked for it. Interstitials
 * and rewarded videos share one overlay builder and can be shown once, while a banner can be
 * loaded again and replaces its strip. The ads hold a reference to the HouseAds that made them and
 * post through its queue, so it must outlive them.
 */
#include "platform/services/HouseAds.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/app/Application.h"
#include "platform/core/Component.h"
#include "platform/core/CoversPlay.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/resources/Resources.h"
#include "platform/sched/MainThreadQueue.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace {
const Color SHADE{0.02f, 0.03f, 0.08f, 0.92f};
const Color CARD{0.98f, 0.95f, 0.88f, 1.0f};
const Color INK{0.10f, 0.10f, 0.16f, 1.0f};

// The countdown of a rewarded video: the close button shows once the time has run.
class RewardCountdown : public Component {
public:
  // Starts at the full countdown and is lowered by each frame's time; zero or less means finished.
  float remaining = HouseAds::REWARD_COUNTDOWN_SECONDS;
  Ref<Text> label;
  Ref<GameObject> close;
  void Update() override {
    // Makes the end happen once: after the frame that crosses zero, neither the label nor the
    // button is touched again.
    if (remaining <= 0) return;
    remaining -= Time::deltaTime;
    // Rounds up to whole seconds: 2.98 left reads "3" and 0.4 left reads "1". At zero the text is
    // emptied, so "0" does not appear.
    if (label) label->text = remaining > 0 ? std::to_string(int(remaining) + 1) : "";
    if (remaining <= 0 && close) close->SetActive(true);
  }
};

// A full-screen house-ad card; onClose runs when `adClose` is tapped, onCreative on the card.
GameObject* BuildOverlay(const std::string& name, const std::string& game, std::function<void()> onCreative,
                         std::function<void()> onClose) {
  GameObject* canvas = UiBuilder::Canvas(name, HouseAds::OVERLAY_SORTING_ORDER);
  DontDestroyOnLoad(canvas);
  UiBuilder::Panel(canvas, "adShade", UiLayout::Fill(), SHADE);  // catches every tap under the card
  Image* card = UiBuilder::Panel(canvas, "adCard", UiLayout::Centered({0, 0}, {900, 1300}), CARD);
  ::Button* creative = UiBuilder::Button(card->gameObject, "adCreative", UiLayout::Centered({0, 200}, {700, 700}),
                                         std::move(onCreative), "", {1, 1, 1, 1},
                                         Resources::LoadSprite("UI/logo_studio"));
  // Keeps the logo's proportions inside the 700 by 700 button instead of stretching it to fill the
  // square.
  if (auto* image = creative->gameObject->GetComponent<Image>()) image->preserveAspect = true;
  UiBuilder::Label(card->gameObject, "adGame", game, UiLayout::Centered({0, -250}, {800, 140}), 90,
                   TextAnchor::MIDDLE_CENTER, INK);
  UiBuilder::Label(card->gameObject, "adTagline", "EMBLEMIX STUDIO", UiLayout::Centered({0, -390}, {800, 90}), 48,
                   TextAnchor::MIDDLE_CENTER, INK);
  ::Button* close = UiBuilder::Button(card->gameObject, "adClose", UiLayout::Centered({360, 560}, {140, 140}),
                                      std::move(onClose), "X", {0.88f, 0.27f, 0.27f, 1.0f});
  // The label is looked up by the button's name plus "Label"; if no such child is found, the X
  // keeps its default look.
  if (GameObject* mark = close->gameObject->FindChild("adCloseLabel"))
    if (auto* label = mark->GetComponent<Text>()) {  // white and outlined: readable on the red
      label->color = {1.0f, 1.0f, 1.0f, 1.0f};
      label->bold = true;
      label->outlineWidth = 4.0f;
      label->outlineColor = INK;
    }
  // The card covers play; the back key does what its close button does, once that button shows
  // (a rewarded video's after its countdown).
  Ref<GameObject> closeRef = close->gameObject;
  canvas->AddComponent<CoversPlay>()->onBack = [closeRef] {
    // Goes through the button's own click rather than a copy of onClose, so key and tap take the
    // same path. During a rewarded countdown the button is inactive and the back key does nothing.
    if (closeRef && closeRef->activeInHierarchy())
      if (auto* button = closeRef->GetComponent<::Button>()) button->onClick.Invoke();
  };
  return canvas;
}

// Must be owned by a shared_ptr, as LoadInterstitial makes it: Show and Post call
// shared_from_this, which throws std::bad_weak_ptr otherwise.
class HouseInterstitial : public InterstitialAd, public std::enable_shared_from_this<HouseInterstitial> {
public:
  HouseInterstitial(HouseAds& owner, std::string game) : owner_(owner), game_(std::move(game)) {}
  // One showing per ad: shown_ is not reset, so the game has to load a new ad for the next one.
  bool CanShowAd() const override { return !shown_ && !destroyed_; }
  void Show() override {
    if (!CanShowAd()) {
      // The refusal is reported through the queue like the other events, not from inside Show.
      Post([](HouseInterstitial& self) {
        if (self.events.onFullScreenFailed) self.events.onFullScreenFailed(AdError{"The ad was already shown."});
      });
      return;
    }
    shown_ = true;
    // The overlay's buttons hold the ad weakly, so an overlay left on screen does not keep the ad
    // object alive.
    std::weak_ptr<HouseInterstitial> weak = shared_from_this();
    overlay_ = BuildOverlay("houseInterstitial", game_,
                            [weak] { if (auto s = weak.lock()) s->Raise(s->events.onClicked); },
                            [weak] { if (auto s = weak.lock()) s->Close(); });
    Post([](HouseInterstitial& self) {
      self.Raise(self.events.onFullScreenOpened);
      self.Raise(self.events.onImpression);
    });
  }
  void Destroy() override {
    destroyed_ = true;
    // The leading :: is needed: inside this class a plain Destroy would find this method, not the
    // engine's function. No closed event is posted on this path, unlike in Close.
    if (overlay_) ::Destroy(overlay_.Get());
  }
  std::string ResponseInfo() const override { return "house interstitial: " + game_; }

private:
  void Close() {
    if (overlay_) ::Destroy(overlay_.Get());
    overlay_ = nullptr;
    // The overlay is already being removed when the closed event reaches the game, on a later run
    // of the queue.
    Post([](HouseInterstitial& self) { self.Raise(self.events.onFullScreenClosed); });
  }
  void Raise(const OwnedCall<>& event) { event(); }
  // The queued work holds a strong pointer, so the ad lives until its event is delivered even if
  // the game drops it in the meantime.
  void Post(std::function<void(HouseInterstitial&)> work) {
    owner_.queue().Post([self = shared_from_this(), work] { work(*self); });
  }
  HouseAds& owner_;
  std::string game_;
  Ref<GameObject> overlay_;
  bool shown_ = false, destroyed_ = false;
};

// Follows the same one-showing rules and shared ownership as the interstitial, and adds the
// countdown and the reward.
class HouseRewarded : public RewardedAd, public std::enable_shared_from_this<HouseRewarded> {
public:
  HouseRewarded(HouseAds& owner, std::string game) : owner_(owner), game_(std::move(game)) {}
  bool CanShowAd() const override { return !shown_ && !destroyed_; }
  void Show(OwnedCall<const AdReward&> onEarned) override {
    if (!CanShowAd()) {
      Post([](HouseRewarded& self) {
        if (self.events.onFullScreenFailed) self.events.onFullScreenFailed(AdError{"The ad was already shown."});
      });
      return;
    }
    shown_ = true;
    // Kept until the ad is closed. A refused Show returns before this line, so it does not replace
    // the callback of the showing under way.
    earned_ = std::move(onEarned);
    std::weak_ptr<HouseRewarded> weak = shared_from_this();
    GameObject* overlay = BuildOverlay("houseRewarded", game_,
                                       [weak] { if (auto s = weak.lock()) s->Raise(s->events.onClicked); },
                                       [weak] { if (auto s = weak.lock()) s->Close(); });
    GameObject* card = overlay->FindChild("adCard");
    auto* countdown = card->AddComponent<RewardCountdown>();
    // The first text is set here so that the label reads "3" before the countdown's first Update;
    // it uses the same constant as the countdown, and the two must stay equal.
    countdown->label = UiBuilder::Label(card, "adCountdown", std::to_string(int(REWARD_SECONDS)),
                                        UiLayout::Centered({0, -520}, {300, 140}), 96, TextAnchor::MIDDLE_CENTER, INK);
    countdown->close = card->FindChild("adClose");
    // Hidden until the countdown turns it on. The close button is the only way to reach Close, so
    // this is what holds back the reward.
    countdown->close->SetActive(false);
    overlay_ = overlay;
    Post([](HouseRewarded& self) {
      self.Raise(self.events.onFullScreenOpened);
      self.Raise(self.events.onImpression);
    });
  }
  void Destroy() override {
    destroyed_ = true;
    if (overlay_) ::Destroy(overlay_.Get());
  }
  std::string ResponseInfo() const override { return "house rewarded video: " + game_; }

private:
  static constexpr float REWARD_SECONDS = HouseAds::REWARD_COUNTDOWN_SECONDS;
  // The close button only shows after the countdown, so closing always earns.
  void Close() {
    if (overlay_) ::Destroy(overlay_.Get());
    overlay_ = nullptr;
    Post([](HouseRewarded& self) {
      // The reward is handed over before the closed event and within the same queued work, so a
      // game reacting to the close already has it.
      if (self.earned_) self.earned_(AdReward{"video", 1});
      self.Raise(self.events.onFullScreenClosed);
    });
  }
  void Raise(const OwnedCall<>& event) { event(); }
  void Post(std::function<void(HouseRewarded&)> work) {
    owner_.queue().Post([self = shared_from_this(), work] { work(*self); });
  }
  HouseAds& owner_;
  std::string game_;
  OwnedCall<const AdReward&> earned_;
  Ref<GameObject> overlay_;
  bool shown_ = false, destroyed_ = false;
};

// A strip that may be hidden, shown and loaded in any order: visible_ and destroyed_ remember what
// was asked, also while no strip exists.
class HouseBanner : public BannerView, public std::enable_shared_from_this<HouseBanner> {
public:
  HouseBanner(HouseAds& owner, AdSize size, AdPosition position) : owner_(owner), size_(size), position_(position) {}
  void LoadAd(const AdRequest&) override {
    // The fill is decided now and not when the queue runs, so a network change in between does not
    // alter the answer. A failed fill does not use up a game's turn.
    std::string problem = owner_.FillProblem();
    std::string game = problem.empty() ? owner_.NextGame() : "";
    // Held weakly, unlike the full-screen ads' events: a banner dropped before the queue runs is
    // simply not built and raises nothing.
    owner_.queue().Post([weak = std::weak_ptr<HouseBanner>(shared_from_this()), problem, game] {
      auto self = weak.lock();
      // Destroy may have come between the request and this point; building now would leave a strip
      // on screen that nobody removes.
      if (!self || self->destroyed_) return;
      if (!problem.empty()) {
        if (self->onLoadFailed) self->onLoadFailed(AdError{problem});
        return;
      }
      // Built before the events, so a handler of onLoaded can already hide or show the strip. The
      // impression is raised even when the banner is hidden.
      self->Build(game);
      if (self->onLoaded) self->onLoaded();
      if (self->events.onImpression) self->events.onImpression();
    });
  }
  void Show() override {
    // Recorded even without a strip: a Hide before the load has finished makes Build create the
    // strip inactive.
    visible_ = true;
    if (strip_) strip_->SetActive(true);
  }
  void Hide() override {
    visible_ = false;
    if (strip_) strip_->SetActive(false);
  }
  void Destroy() override {
    destroyed_ = true;
    RemoveStrip();
  }
  // Empty until a load has built a strip. A later failed load keeps the old strip and its game.
  std::string ResponseInfo() const override { return game_.empty() ? "" : "house banner: " + game_; }

private:
  void Build(const std::string& game) {
    // A repeated load would otherwise leave the earlier strip on its canvas under the new one.
    RemoveStrip();
    game_ = game;
    float height = float(size_.height) * CANVAS_UNITS_PER_DP;
    // One below the full-screen ads, 999 against 1000, so an interstitial or rewarded card covers
    // the banner.
    GameObject* canvas = UiBuilder::Canvas("houseBanner", HouseAds::OVERLAY_SORTING_ORDER - 1);
    DontDestroyOnLoad(canvas);
    UiLayout layout = position_ == AdPosition::TOP ? UiLayout::TopStrip(height) : UiLayout::BottomStrip(height);
    // Only a strip to look at: it must never take a tap meant for the game under it.
    Image* strip = UiBuilder::Panel(canvas, "adBanner", layout, {0.16f, 0.20f, 0.36f, 0.95f});
    strip->raycastTarget = false;
    // The text size follows the strip: a height of 100 canvas units gives 40.
    Text* label = UiBuilder::Label(strip->gameObject, "adBannerText", game + "  -  EMBLEMIX STUDIO",
                                   UiLayout::Fill(8), int(height * 0.4f), TextAnchor::MIDDLE_CENTER,
                                   {0.98f, 0.95f, 0.88f, 1.0f});
    label->raycastTarget = false;
    // Holds the whole canvas and not only the panel, so hiding or destroying it takes the label
    // and strip along.
    strip_ = canvas;
    canvas->SetActive(visible_);
  }
  void RemoveStrip() {
    if (strip_) ::Destroy(strip_.Get());
    strip_ = nullptr;
  }
  HouseAds& owner_;
  AdSize size_;
  AdPosition position_;
  std::string game_;
  Ref<GameObject> strip_;
  bool visible_ = true, destroyed_ = false;
};
}  // namespace

HouseAds::HouseAds(MainThreadQueue& queue, std::vector<std::string> games) : queue_(queue), games_(std::move(games)) {}

std::vector<std::string> HouseAds::GamesFromContent(const std::string& assetsDir) {
  std::vector<std::string> games;
  std::ifstream file(std::filesystem::path(assetsDir) / "content" / "crosspromo.json");
  if (!file) return games;
  // With exceptions turned off, malformed text gives a discarded value, which is not an object,
  // and so ends in the empty list below.
  auto json = nlohmann::json::parse(file, nullptr, false);
  if (!json.is_object() || !json.contains("crossItems") || !json["crossItems"].is_array()) return games;
  for (const auto& item : json["crossItems"])
    // A video entry promotes a clip, not a game.
    if (item.is_object() && item.contains("game") && item["game"].is_string() && !item.contains("videoCode"))
      games.push_back(item["game"]);
  return games;
}

// The network is checked first, so offline with an empty list reads as a network error, not as "No
// fill".
std::string HouseAds::FillProblem() const {
  if (!Application::IsOnline()) return "Network error: the network is unreachable.";
  if (games_.empty()) return "No fill: the content pack lists no house ads.";
  return "";
}

// One counter serves banners, interstitials and rewarded videos together, so successive loads of
// different kinds show different games when there are several. The empty check also guards the
// modulo against zero.
std::string HouseAds::NextGame() {
  if (games_.empty()) return "";
  // With three games the picks run 0, 1, 2, 0 and so on.
  return games_[next_++ % games_.size()];
}

void HouseAds::Initialize(OwnedCall<> onComplete) {
  // There is nothing to set up, yet completion still waits for the queue, so the caller's code
  // after Initialize runs first.
  queue_.Post([onComplete] { if (onComplete) onComplete(); });
}

// Nothing is drawn yet: the strip appears only after LoadAd. The unit id is not used.
std::shared_ptr<BannerView> HouseAds::CreateBannerView(const std::string&, AdSize size, AdPosition position) {
  return std::make_shared<HouseBanner>(*this, size, position);
}

void HouseAds::LoadInterstitial(const std::string&, const AdRequest&, InterstitialLoadCallback callback) {
  std::string problem = FillProblem();
  // The turn is taken only when the load can fill. The callback then gets either an ad or an
  // error, never both.
  std::shared_ptr<HouseInterstitial> ad = problem.empty() ? std::make_shared<HouseInterstitial>(*this, NextGame()) : nullptr;
  queue_.Post([callback, ad, problem] {
    if (ad) callback(ad, std::nullopt);
    else callback(nullptr, AdError{problem});
  });
}

void HouseAds::LoadRewarded(const std::string&, const AdRequest&, RewardedLoadCallback callback) {
  std::string problem = FillProblem();
  // The ad exists from here on, held by the queued work until the callback receives it; its
  // countdown starts with Show, not with the load.
  std::shared_ptr<HouseRewarded> ad = problem.empty() ? std::make_shared<HouseRewarded>(*this, NextGame()) : nullptr;
  queue_.Post([callback, ad, problem] {
    if (ad) callback(ad, std::nullopt);
    else callback(nullptr, AdError{problem});
  });
}
