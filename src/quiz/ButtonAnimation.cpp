#include "quiz/ButtonAnimation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "windows/SceneNames.h"

namespace {
float Wrap180(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

glm::quat FromEuler(glm::vec3 degrees) { return glm::quat(glm::radians(degrees)); }

// Every rotation has two sets of angles; the transform's y angle is what the renderer shows as the
// card's squash, so take the set that leaves x and z nearest zero: a turn about the vertical axis
// then reads as y going 0 -> 180 rather than as x and z flipping to 180.
glm::vec3 ToEuler(const glm::quat& q) {
  glm::vec3 a = glm::degrees(glm::eulerAngles(q));
  glm::vec3 b{a.x + 180.0f, 180.0f - a.y, a.z + 180.0f};
  a = {Wrap180(a.x), Wrap180(a.y), Wrap180(a.z)};
  b = {Wrap180(b.x), Wrap180(b.y), Wrap180(b.z)};
  return std::abs(b.x) + std::abs(b.z) < std::abs(a.x) + std::abs(a.z) ? b : a;
}
}  // namespace

void ButtonAnimation::Start() {
  objetoManeger = GameObject::Find(SceneNames::MANAGER);
  respuestaTipo = TIPO_RESPUESTA::IMAGEN;
  if (text) text->text.clear();
  if (objetoMascara) objetoMascara->SetActive(true);
  if (objetoborde) objetoborde->SetActive(true);
  velocity = float(Random::Range(3, 6));
  if (!text) text = GetComponentInChildren<Text>();
  if (!boton) boton = GetComponent<Button>();
  initRot = FromEuler(gameObject->transform.localEulerAngles);
}

void ButtonAnimation::TurnTowards(const glm::quat& target) {
  glm::vec3& angles = gameObject->transform.localEulerAngles;
  float t = std::clamp(velocity * Time::deltaTime, 0.0f, 1.0f);
  // Compared bit for bit, as the sums would see them.
  auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  if (same(angles, lastTurn_.from) && same(target, lastTurn_.target) && same(t, lastTurn_.t)) {
    angles = lastTurn_.to;
    return;
  }
  lastTurn_.from = angles;
  lastTurn_.target = target;
  lastTurn_.t = t;
  angles = lastTurn_.to = ToEuler(glm::slerp(FromEuler(angles), target, t));
}

void ButtonAnimation::Update() {
  if (isPressed) {
    TurnTowards(FromEuler({0.0f, 180.0f, 0.0f}));
    if (boton) boton->interactable = false;
    if (objetoMascara) objetoMascara->SetActive(false);
    if (objetoborde) objetoborde->SetActive(false);
    if (icono && icono->activeSelf()) {
      icono->SetActive(false);
      if (text) text->text.clear();
    }
    return;
  }
  TurnTowards(initRot);
  if (boton) boton->interactable = true;
  if (icono && !icono->activeSelf()) {
    icono->SetActive(true);
    bool image = respuestaTipo == TIPO_RESPUESTA::IMAGEN;
    if (image && text) text->text.clear();
    if (objetoMascara) objetoMascara->SetActive(image);
    if (objetoborde) objetoborde->SetActive(image);
  }
}
