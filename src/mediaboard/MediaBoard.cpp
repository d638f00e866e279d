/*
 * Gives the button and list components common operations on audio sources, fills, positions and
 * child order. Progress counters and lists belong to the callers and are changed through
 * references. Missing objects and images are passed over, so callers need not test for them first.
 */
#include "mediaboard/MediaBoard.h"

#include <cmath>
#include <utility>

#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

AudioSource* MediaBoard::SourceOf(const Ref<GameObject>& object) {
  return object ? object->GetComponent<AudioSource>() : nullptr;
}

// Each semitone multiplies the pitch by the twelfth root of 2, so 7 semitones give about 1.498.
float MediaBoard::PitchFromSemitones(float semitones) { return std::pow(2.0f, semitones / 12.0f); }

void MediaBoard::Show(const Ref<Image>& image, bool shown) {
  if (image) image->gameObject->SetActive(shown);
}

void MediaBoard::EnableImage(const Ref<Image>& image, bool enabled) {
  if (image) image->SetEnabled(enabled);
}

bool MediaBoard::FillStep(float& elapsed, float length, const Ref<Image>& fill, float dt) {
  elapsed += dt;
  // A missing clip has no length; without this guard the fill would divide by zero.
  float amount = length > 0.0f ? elapsed / length : 1.0f;
  // With a length of 2, elapsed 1.9 and dt 0.2 give 1.05, so both values return to 0 and the extra
  // 0.1 s is dropped. With no length every step returns true.
  bool full = amount >= 1.0f;
  if (full) {
    amount = 0.0f;
    elapsed = 0.0f;
  }
  if (fill) fill->fillAmount = amount;
  return full;
}

void MediaBoard::ResetFill(float& elapsed, const Ref<Image>& fill) {
  elapsed = 0.0f;
  if (fill) fill->fillAmount = 0.0f;
}

// The two results use different measures, so positions are comparable only between objects in the
// same layout state. The plain sum takes no account of rotation or scale in the parents.
glm::vec3 MediaBoard::WorldPosition(const GameObject& object) {
  if (auto* rect = object.GetComponent<RectTransform>(); rect && rect->IsLaidOut()) {
    glm::vec2 c = rect->CanvasRect().Center();
    return {c.x, c.y, object.transform.localPosition.z};
  }
  glm::vec3 p{0.0f};
  for (const GameObject* o = &object; o; o = o->GetParent()) p += o->transform.localPosition;
  return p;
}

// For example, moving from world y 20 to 50 adds 30 to the local y.
void MediaBoard::SetWorldY(GameObject& object, float y) {
  // The transform's offset moves both the laid-out rectangle and the plain sum, so a difference
  // in world y is a difference in local y.
  object.transform.localPosition.y += y - WorldPosition(object).y;
}

void MediaBoard::Shuffle(std::vector<Ref<GameObject>>& entries) {
  int n = static_cast<int>(entries.size());
  int m = n;
  for (int i = 0; i < n; ++i) {
    int r = Random::Range(0, m);
    // After this, places from m upward are final once the swap is done. With 3 entries the draws
    // cover 0 to 2, then 0 to 1, then 0; drawing r equal to m leaves the entry where it is.
    --m;
    std::swap(entries[m], entries[r]);
  }
}

// Going upward matters: placing entry i shifts only siblings from i onward, so places already
// given hold. Null entries are skipped.
void MediaBoard::ApplyOrder(const std::vector<Ref<GameObject>>& entries) {
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i]) entries[i]->SetSiblingIndex(i);
}

std::vector<Ref<GameObject>> MediaBoard::Children(const GameObject& object) {
  std::vector<Ref<GameObject>> out;
  for (size_t i = 0; i < object.ChildCount(); ++i) out.emplace_back(object.GetChild(i));
  return out;
}
