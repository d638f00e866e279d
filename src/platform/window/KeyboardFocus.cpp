/*
 * Decides which widget the keys act on, from the screen centres of the last layout. Between calls
 * it keeps just a reference to the focused widget and the ring flag; the candidates are gathered
 * anew for each move. Step, Move, Press and RingRect all go through Focused, which tests that
 * reference again, so a widget that can no longer be tapped counts as no focus.
 */
#include "platform/window/KeyboardFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace {
glm::vec2 Centre(const Selectable* s) { return UiSystem::ScreenCenter(s->gameObject); }
}  // namespace

std::vector<Selectable*> KeyboardFocus::Candidates() {
  std::vector<Selectable*> out;
  for (Selectable* s : Engine::Current().FindObjectsOfType<Selectable>())
    if (s->IsInteractable() && UiSystem::CanReceiveTap(s->gameObject)) out.push_back(s);
  // Rows are told apart with some slack, so buttons of one row that differ by a pixel stay a row.
  std::stable_sort(out.begin(), out.end(), [](const Selectable* a, const Selectable* b) {
    glm::vec2 pa = Centre(a), pb = Centre(b);
    if (std::abs(pa.y - pb.y) > 8.0f) return pa.y < pb.y;
    return pa.x < pb.x;
  });
  return out;
}

Selectable* KeyboardFocus::Focused() const {
  Selectable* s = focused_.Get();
  if (!s || !s->IsInteractable() || !UiSystem::CanReceiveTap(s->gameObject)) return nullptr;
  return s;
}

void KeyboardFocus::Step(int by) {
  ringVisible = true;
  std::vector<Selectable*> all = Candidates();
  if (all.empty()) {
    focused_ = nullptr;
    return;
  }
  // A lost focus comes back as null, which is never in the list, so the search ends in the branch
  // that starts from the first or last widget.
  auto at = std::find(all.begin(), all.end(), Focused());
  if (at == all.end()) {
    focused_ = by > 0 ? all.front() : all.back();
    return;
  }
  int n = int(all.size());
  // Adding n keeps the dividend from going negative: with 4 widgets, -1 from index 0 gives (0 - 1
  // + 4) % 4 = 3.
  focused_ = all[size_t(((at - all.begin()) + by + n) % n)];
}

void KeyboardFocus::Next() { Step(1); }
void KeyboardFocus::Previous() { Step(-1); }

void KeyboardFocus::Move(Direction direction) {
  Selectable* from = Focused();
  if (!from) {
    Step(1);
    return;
  }
  ringVisible = true;
  // Screen y grows downwards, so UP is negative.
  glm::vec2 axis = direction == Direction::UP     ? glm::vec2(0, -1)
                   : direction == Direction::DOWN ? glm::vec2(0, 1)
                   : direction == Direction::LEFT ? glm::vec2(-1, 0)
                                                  : glm::vec2(1, 0);
  glm::vec2 origin = Centre(from);
  Selectable* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Selectable* s : Candidates()) {
    if (s == from) continue;
    glm::vec2 d = Centre(s) - origin;
    float along = d.x * axis.x + d.y * axis.y;
    if (along <= 1.0f) continue;
    // Distance off the axis, counted double in the score: moving right, a widget at (100, 0)
    // scores 100 and beats one at (60, 30) with 60 + 2 * 30 = 120.
    float across = std::abs(d.x * axis.y - d.y * axis.x);
    // Straight ahead beats closer but off to the side.
    float score = along + 2.0f * across;
    if (score < bestScore) {
      bestScore = score;
      best = s;
    }
  }
  if (best) focused_ = best;
}

bool KeyboardFocus::Press(Engine& engine) {
  Selectable* s = Focused();
  if (!s) return false;
  engine.QueueTap(Centre(s));
  return true;
}

std::optional<UiRect> KeyboardFocus::RingRect() const {
  Selectable* s = ringVisible ? Focused() : nullptr;
  if (!s) return std::nullopt;
  auto* rt = s->gameObject->GetComponent<RectTransform>();
  if (!rt || !rt->IsLaidOut()) return std::nullopt;
  return rt->ScreenRect();
}
