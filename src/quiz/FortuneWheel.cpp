/*
 * Runs one prize spin per opening of the window. Spin draws an index and SpinTo turns it into a
 * start and an end angle; Update moves the disc between them and then calls Land, which reads the
 * segment back from the disc's angle, grants it and announces it. `spinning_` and `won_` keep the
 * order: SpinTo needs both clear, Continue needs a won segment, and the next opening clears
 * `won_`.
 */
#include "quiz/FortuneWheel.h"

#include <cmath>

#include "config/StoredKeys.h"
#include "platform/anim/Easing.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "quiz/GameManager.h"
#include "quiz/WheelHelper.h"
#include "windows/AnimationSender.h"
#include "windows/WindowMoves.h"

namespace {
// fmod keeps the sign of its input, so a negative remainder is lifted by one turn: -45 becomes
// 315.
float Wrap360(float degrees) {
  float w = std::fmod(degrees, 360.0f);
  return w < 0.0f ? w + 360.0f : w;
}
}  // namespace

void FortuneWheel::Spin() {
  if (prizes.empty()) return;
  SpinTo(Random::Range(0, int(prizes.size())));
}

void FortuneWheel::SpinTo(int index) {
  if (spinning_ || won_ >= 0 || !disc || prizes.empty()) return;
  if (index < 0 || index >= int(prizes.size())) {
    Debug::LogError("FortuneWheel: no segment " + std::to_string(index));
    return;
  }
  if (startButton) startButton->SetActive(false);
  float step = 360.0f / float(prizes.size());
  // With 8 prizes a step is 45. From angle 90 to index 3 (135), Wrap360(-45) gives 315, and 4
  // extra turns make the end 90 - 315 - 1440 = -1665, which wraps to 135.
  fromAngle_ = disc->transform.localEulerAngles.z;
  // Clockwise (the angle falls) by whole turns plus what brings the segment under the pointer.
  toAngle_ = fromAngle_ - Wrap360(fromAngle_ - float(index) * step) - 360.0f * float(extraTurns);
  target_ = index;
  elapsed_ = 0.0f;
  spinning_ = true;
  Play(spinClip);
}

void FortuneWheel::OnWindowEntry() {
  if (startButton) startButton->SetActive(true);
}

void FortuneWheel::Update() {
  bool open = WindowOpen();
  // Acts on the frame of opening only; done on every open frame, it would clear a prize just won
  // and allow another spin. A spin still turning keeps its state.
  if (open && !wasOpen_ && !spinning_) {
    // A new opening: a new spin may be won; the window's entry has shown the start button.
    won_ = -1;
    if (continueButton) continueButton->SetActive(false);
    if (resultLabel) resultLabel->text.clear();
  }
  wasOpen_ = open;
  if (!spinning_ || !disc) return;
  elapsed_ += Time::deltaTime;
  // Capped at 1 so a long last frame cannot carry the disc past its end angle; a `spinSeconds` of
  // 0 or less ends the spin in its first frame.
  float t = spinSeconds > 0.0f ? std::min(1.0f, elapsed_ / spinSeconds) : 1.0f;
  disc->transform.localEulerAngles.z = fromAngle_ + (toAngle_ - fromAngle_) * Easing::Evaluate(Ease::EASE_OUT, t);
  if (t < 1.0f) return;
  spinning_ = false;
  disc->transform.localEulerAngles.z = Wrap360(toAngle_);  // keep the angle small across many spins
  Land();
}

int FortuneWheel::SegmentUnderPointer() const {
  if (!disc || prizes.empty()) return -1;
  float step = 360.0f / float(prizes.size());
  // Rounds to the nearest segment centre. With 8 segments, 350 / 45 rounds to 8, and the modulo
  // brings that back to segment 0.
  return int(std::lround(Wrap360(disc->transform.localEulerAngles.z) / step)) % int(prizes.size());
}

void FortuneWheel::Land() {
  int segment = SegmentUnderPointer();
  if (segment < 0) return;
  won_ = segment;
  if (helper) helper->startAnim(segment);
  const Prize& prize = prizes[size_t(segment)];
  Grant(prize);
  if (resultLabel) resultLabel->text = Announcement(prize, GameManager::instance ? GameManager::instance->Lenguage : 0);
  if (continueButton) continueButton->SetActive(true);
  Play(prizeClip);
}

// Saturate keeps a stock within its limit, so a prize near the limit adds only what fits. While
// the owed-spin key is 1, GameManager::SeleccionarCategoria opens the wheel before the game, so
// the key is removed in the same save that stores the prize.
void FortuneWheel::Grant(const Prize& prize) {
  GameManager* manager = GameManager::instance;
  if (!manager) return;
  switch (prize.kind) {
    case PrizeKind::LIVES:
      manager->health = GameManager::Saturate(manager->health, prize.amount, GameManager::MAX_STOCK);
      PlayerPrefs::SetInt(StoredKey::HEALTH, manager->health);
      break;
    case PrizeKind::COINS:
      manager->gold = GameManager::Saturate(manager->gold, prize.amount, GameManager::MAX_COINS);
      PlayerPrefs::SetInt(StoredKey::GOLD, manager->gold);
      break;
    case PrizeKind::BOMBS:
      manager->bombs = GameManager::Saturate(manager->bombs, prize.amount, GameManager::MAX_STOCK);
      PlayerPrefs::SetInt(StoredKey::BOMBS, manager->bombs);
      break;
    case PrizeKind::MAGNIFIERS:
      manager->lupa = GameManager::Saturate(manager->lupa, prize.amount, GameManager::MAX_STOCK);
      PlayerPrefs::SetInt(StoredKey::LUPA, manager->lupa);
      break;
  }
  // A prize is as good as a purchase: make it survive a crash right away, and the spin is paid.
  PlayerPrefs::DeleteKey(StoredKey::SPIN_OWED);
  PlayerPrefs::Save();
}

void FortuneWheel::Continue() {
  if (spinning_ || won_ < 0) return;  // the prize comes first
  if (continueButton) continueButton->SetActive(false);
  if (auto* window = GetComponentInParent<AnimationSender>()) WindowMoves::Close(window->gameObject);
  WindowMoves::OpenAfter(gameWindow);
}

void FortuneWheel::Play(const AudioClipPtr& clip) {
  if (source && clip && GameManager::instance && GameManager::instance->isSound) source->PlayOneShot(clip);
}

bool FortuneWheel::WindowOpen() const {
  auto* window = GetComponentInParent<AnimationSender>();
  return window && window->isOpen;
}

// Appended, not "+" + ...: GCC 12 warns falsely (-Wrestrict) about that form at -O2.
std::string FortuneWheel::Caption(const Prize& prize) { return std::string("+").append(std::to_string(prize.amount)); }

// The noun follows the amount: 1 bomb gives "You won 1 bomb!", while 0 or 2 take the plural.
std::string FortuneWheel::Announcement(const Prize& prize, int language) {
  bool one = prize.amount == 1;
  std::string n = std::to_string(prize.amount);
  if (!GameManager::IsEnglish(language)) {
    switch (prize.kind) {
      case PrizeKind::LIVES: return "¡Has ganado " + n + (one ? " vida!" : " vidas!");
      case PrizeKind::COINS: return "¡Has ganado " + n + (one ? " moneda!" : " monedas!");
      case PrizeKind::BOMBS: return "¡Has ganado " + n + (one ? " bomba!" : " bombas!");
      case PrizeKind::MAGNIFIERS: return "¡Has ganado " + n + (one ? " lupa!" : " lupas!");
    }
  }
  switch (prize.kind) {
    case PrizeKind::LIVES: return "You won " + n + (one ? " life!" : " lives!");
    case PrizeKind::COINS: return "You won " + n + (one ? " coin!" : " coins!");
    case PrizeKind::BOMBS: return "You won " + n + (one ? " bomb!" : " bombs!");
    case PrizeKind::MAGNIFIERS: return "You won " + n + (one ? " magnifier!" : " magnifiers!");
  }
  return {};
}
