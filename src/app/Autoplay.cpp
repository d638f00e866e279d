/*
 * Drives the running game through the script runner, turning button names into queued taps and
 * reading the game manager to see what came of them. Run holds the flow: start-up, main menu, then
 * one loop pass per level or gift wheel. WaitFor is what moves game time on between decisions, so
 * conditions are polled rather than signalled. GameManager::instance is null until the game scene
 * exists, so Run waits for it before calling the helpers that use it unchecked.
 */
#include "app/Autoplay.h"

#include <ostream>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/runner/ScriptRunner.h"
#include "platform/ui/UiSystem.h"
#include "quiz/GameManager.h"
#include "windows/AnimationSender.h"

namespace {
constexpr double POLL = 0.05;           // how often the player looks at the screen
constexpr double SCREEN_TIMEOUT = 20.0;  // longest wait for a window to show
constexpr double AFTER_WRONG_TAP = 0.35; // the board ignores taps for 0.25 s after each one
constexpr double AFTER_POWER_UP = 0.8;

bool Open(const Ref<GameObject>& window) { return GameManager::IsOpen(window); }
}  // namespace

Autoplay::Autoplay(Engine& engine, ScriptRunner& runner, std::ostream& out, AutoplayOptions options)
    : engine_(engine), runner_(runner), out_(out), options_(options), random_(options.seed) {}

// The condition is tested before the time limit, so one that already holds costs no frame, and one
// that turns true during the last poll still counts. A quit engine ends the wait early with false.
// Only polls add to the waited time; the frames run by the dismissing taps do not.
bool Autoplay::WaitFor(const std::function<bool()>& condition, double seconds) {
  for (double waited = 0; !condition(); waited += POLL) {
    if (waited >= seconds || engine_.HasQuit()) return false;
    // A house ad, the consent form or the notice about the stored progress covers the game until
    // dismissed, as a person would.
    for (const char* dismiss : {"adClose", "consentAccept", "storeNoticeClose"})
      if (CanTap(dismiss)) Tap(dismiss);
    runner_.Advance(POLL);
  }
  return true;
}

void Autoplay::Look() const {
  // The exchange stores the current frame number and yields the one before it, so a second look in
  // the same frame skips the layout.
  if (std::exchange(lookedAtFrame_, Time::frameCount) != Time::frameCount) UiSystem::ComputeLayout();
}

bool Autoplay::CanTap(const std::string& name) const {
  Look();
  // Two targets of one name count as not tappable, because Tap could not tell which was meant.
  return runner_.TapTargets(name).size() == 1;
}

bool Autoplay::Tap(const std::string& name) {
  Look();
  auto targets = runner_.TapTargets(name);
  if (targets.size() != 1) return false;
  engine_.QueueTap(UiSystem::ScreenCenter(targets[0]));
  // The queued tap needs a frame to be handled; the new frame also makes the next Look lay out
  // again. True means the tap was sent, not that the game accepted it.
  runner_.Frames(1);
  return true;
}

// The draw is 0 to 99, so 30 passes for 0 to 29, 0 never passes and 100 always does.
bool Autoplay::Chance(int percent) { return int(random_() % 100) < percent; }

int Autoplay::Stuck(const std::string& why) {
  out_ << "autoplay stopped: " << why << std::endl;
  return 1;
}

bool Autoplay::TryPowerUp() {
  GameManager* gm = GameManager::instance;
  bool magnifierFirst = Chance(50);
  for (int attempt = 0; attempt < 2; ++attempt) {
    // With magnifierFirst false, attempt 0 gives false (the bomb) and attempt 1 gives true (the
    // magnifier), so both get one try in either order.
    bool magnifier = magnifierFirst == (attempt == 0);
    int stock = magnifier ? gm->lupa : gm->bombs;
    int price = magnifier ? gm->quitarTodos : gm->comprarUnoPrecio;
    std::string use = magnifier ? "lupaUse" : "bombUse";
    std::string pay = magnifier ? "lupaPay" : "bombPay";
    // The power-up sets pop in after the answers.
    WaitFor([&] { return CanTap(use) || CanTap(pay) || gm->next; }, 1.0);
    if (stock > 0 && Tap(use)) return true;
    if (stock <= 0 && gm->gold >= price && Tap(pay)) return true;
  }
  return false;
}

bool Autoplay::SpinWheel() {
  GameManager* gm = GameManager::instance;
  if (!WaitFor([&] { return CanTap("spinButton"); }, SCREEN_TIMEOUT) || !Tap("spinButton")) return false;
  if (!WaitFor([&] { return CanTap("wheelContinueButton"); }, SCREEN_TIMEOUT)) return false;
  Tap("wheelContinueButton");
  // Waiting for the wheel to close keeps Run's next pass from taking the same wheel for a new
  // gift.
  return WaitFor([&] { return !Open(gm->wheel); }, SCREEN_TIMEOUT);
}

int Autoplay::Run() {
  // A launch begins in the start-up scene: accept the disclaimer on a first launch and go on
  // without updating when a newer version is announced, as a person would.
  auto startupStep = [&] {
    return GameManager::instance != nullptr || CanTap("disclaimerAccept") || CanTap("updateLater");
  };
  while (WaitFor(startupStep, SCREEN_TIMEOUT) && !GameManager::instance)
    Tap(CanTap("disclaimerAccept") ? "disclaimerAccept" : "updateLater");
  if (!WaitFor([] { return GameManager::instance != nullptr; }, 1.0)) return Stuck("this scene has no game");
  GameManager* gm = GameManager::instance;
  // After enough launches the rate window may take the main menu's place: rate later.
  auto menuStep = [&] { return (Open(gm->mainMenu) && CanTap("playButton")) || CanTap("rateLater"); };
  while (WaitFor(menuStep, SCREEN_TIMEOUT) && CanTap("rateLater")) Tap("rateLater");
  if (!WaitFor([&] { return Open(gm->mainMenu) && CanTap("playButton"); }, 1.0))
    return Stuck("the main menu did not show");
  Tap("playButton");

  int solved = 0;
  while (true) {
    bool ready = WaitFor(
        [&] {
          // While next is set the level counts as solved, so a board still open from it is not
          // played again.
          return (Open(gm->partidaWindow) && !gm->next && CanTap("1")) || Open(gm->winFinalWindow) ||
                 Open(gm->loseWindow) || Open(gm->wheel) || gm->sinConexion->activeInHierarchy();
        },
        SCREEN_TIMEOUT);
    if (!ready) return Stuck("no level, gift or final window showed");
    if (gm->sinConexion->activeInHierarchy()) return Stuck("the game asks for an internet connection");
    if (Open(gm->winFinalWindow)) {
      out_ << "final win: " << gm->totalPreguntas << " levels, lives " << gm->health << ", coins " << gm->gold
           << std::endl;
      return 0;
    }
    if (Open(gm->loseWindow)) return Stuck("out of lives");
    if (Open(gm->wheel)) {
      if (!SpinWheel()) return Stuck("the gift wheel did not finish");
      continue;
    }

    int level = gm->preguntaActual + 1;
    int taps = 0, powerUps = 0;
    // Checking for two lives first means the wrong tap cannot spend the last one.
    if (gm->health >= 2 && Chance(options_.wrongPercent)) {
      for (const char* wrong : {"2", "3", "4"})
        if (Tap(wrong)) {
          ++taps;
          runner_.Advance(AFTER_WRONG_TAP);
          break;
        }
    }
    if (Chance(options_.powerUpPercent) && TryPowerUp()) {
      ++powerUps;
      runner_.Advance(AFTER_POWER_UP);
    }
    // The magnifier answers by itself: the level is solved before any right tap.
    bool byMagnifier = gm->next;
    if (!gm->next) {
      if (!WaitFor([&] { return gm->next || CanTap("1"); }, SCREEN_TIMEOUT)) return Stuck("the right answer hid");
      // Checked again because the wait may have ended through next, with no tap needed.
      if (!gm->next && Tap("1")) ++taps;
    }
    if (!WaitFor([&] { return Open(gm->winWindow) && CanTap("nextButton"); }, SCREEN_TIMEOUT))
      return Stuck("the win window did not show after level " + std::to_string(level));
    out_ << "level " << level << " of " << gm->totalPreguntas << ": taps " << taps << (byMagnifier ? " + magnifier" : "")
         << ", lives " << gm->health << ", coins " << gm->gold << ", power-ups " << powerUps << std::endl;
    ++solved;
    // Stops with the win window still open; 0 levels switches this limit off.
    if (options_.levels > 0 && solved >= options_.levels) return 0;
    Tap("nextButton");
    WaitFor([&] { return !Open(gm->winWindow); }, SCREEN_TIMEOUT);
  }
}
