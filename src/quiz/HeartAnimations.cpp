#include "quiz/HeartAnimations.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

void HeartAnimations::PlayAnim(GameObject* g) {
  center = g;
  anim = true;
}

void HeartAnimations::Start() { pos = gameObject->transform.localPosition; }

void HeartAnimations::Update() {
  Transform& t = gameObject->transform;
  if (!anim) {
    t.localScale = glm::vec3(1.0f);
    t.localPosition = pos;
    return;
  }
  t.localScale = glm::mix(t.localScale, glm::vec3(1.5f), std::min(1.0f, speed * Time::deltaTime));
  if (center) t.localPosition = glm::mix(t.localPosition, TargetPosition(), std::min(1.0f, 10.0f * Time::deltaTime));
}

glm::vec3 HeartAnimations::TargetPosition() const {
  Transform& t = gameObject->transform;
  auto* mine = GetComponent<RectTransform>();
  auto* theirs = center->GetComponent<RectTransform>();
  if (!mine || !theirs || !mine->IsLaidOut() || !theirs->IsLaidOut()) return center->transform.localPosition;
  // The gap is measured on the canvas, where the wheel may have turned and scaled both objects;
  // it is turned and scaled back into the parent's space, where the local position lives.
  glm::vec2 gap = theirs->CanvasRect().Center() - mine->CanvasRect().Center();
  float turn = 0.0f;
  glm::vec2 scale{1.0f};
  if (GameObject* parent = gameObject->GetParent())
    if (auto* parentRect = parent->GetComponent<RectTransform>(); parentRect && parentRect->IsLaidOut()) {
      turn = glm::radians(parentRect->Rotation());
      scale = parentRect->EffectiveScale();
    }
  if (std::abs(scale.x) < 1e-4f || std::abs(scale.y) < 1e-4f) return t.localPosition;  // nothing to aim at
  float c = std::cos(-turn), s = std::sin(-turn);
  glm::vec2 local{(c * gap.x - s * gap.y) / scale.x, (s * gap.x + c * gap.y) / scale.y};
  return t.localPosition + glm::vec3(local, 0.0f);
}
