#include "windows/InitCanvas.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "windows/AnimationSender.h"

namespace {
constexpr float EQUAL_WITHIN = 0.00001f;
const glm::vec3 ONE{1.0f};

glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDelta) {
  glm::vec3 delta = target - current;
  float distance = glm::length(delta);
  if (distance <= maxDelta || distance == 0.0f) return target;
  return current + delta / distance * maxDelta;
}

bool Reached(glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < EQUAL_WITHIN; }

// Moves d's scale towards target by at most speed * frame time each frame until it is there;
// false when the object went away meanwhile.
Routine MoveScale(Ref<GameObject> d, glm::vec3 target, float speed, bool* alive) {
  while (d && !Reached(d->transform.localScale, target)) {
    d->transform.localScale = MoveTowards(d->transform.localScale, target, speed * Time::deltaTime);
    co_await NextFrame{};
  }
  *alive = bool(d);
}
}  // namespace

void InitCanvas::OnEnable() {
  // Collecting again would record the shrunk scales as the objects' own.
  if (!objetos.empty()) {
    Reappear();
    return;
  }
  std::vector<GameObject*> found;
  if (useImage) {
    for (Image* image : GetComponentsInChildren<Image>()) {
      ImageToEnter.emplace_back(image);
      found.push_back(image->gameObject);
    }
  } else {
    for (Button* button : GetComponentsInChildren<Button>()) {
      ButtonToEnter.emplace_back(button);
      found.push_back(button->gameObject);
    }
  }
  for (GameObject* object : found) {
    objetos.emplace_back(object);
    initScales.push_back(object->transform.localScale);
    object->transform.localScale = glm::vec3(0.0f);
  }
  finalArray = objetos;
  if (ramdom) barajar(finalArray);
}

void InitCanvas::barajar(std::vector<Ref<GameObject>>& array) {
  for (int k = int(array.size()); k >= 1; --k) {
    int a = Random::Range(0, k);
    std::swap(array[size_t(k - 1)], array[size_t(a)]);
  }
}

glm::vec3 InitCanvas::RecordedScale(const GameObject* object) const {
  for (size_t i = 0; i < objetos.size() && i < initScales.size(); ++i)
    if (objetos[i].Get() == object) return initScales[i];
  return ONE;
}

void InitCanvas::Reappear() {
  isOpening = true;
  ResetScene();
}

void InitCanvas::Update() {
  if (auto* window = GetComponentInParent<AnimationSender>()) {
    if (window->isOpen && !windowWasOpen_ && !isOpening) Reappear();
    windowWasOpen_ = window->isOpen;
  }
  int count = int(finalArray.size());
  if (isOpening && index < count) {
    timeIndex += 1.0f;
    if (timeIndex >= timeBetweenObject) {
      Ref<GameObject> d = finalArray[size_t(index)];
      if (d) growing_.emplace_back(d, StartRoutine(SetUpScale(d, RecordedScale(d.Get()))));
      timeIndex = 0.0f;
      ++index;
    }
  } else if (!isOpening && index >= 0 && index < count) {
    timeIndex += 1.0f;
    if (timeIndex >= timeBetweenObjectOnExit) {
      Ref<GameObject> d = finalArray[size_t(index)];
      // A button still growing would pull against its popping out for ever (each routine waits
      // for its own target), and the window would never open; popping out wins.
      StopGrowing(d.Get());
      if (d) StartRoutine(Dissapear(d, RecordedScale(d.Get())));
      timeIndex = 0.0f;
      --index;
    }
  }
  if (test) {
    isOpening = false;
    test = false;
    index = count - 1;
  }
}

void InitCanvas::ResetScene() {
  for (auto& object : finalArray)
    if (object) object->transform.localScale = glm::vec3(0.0f);
  index = 0;
  timeIndex = 0.0f;
}

void InitCanvas::Salida() {
  isOpening = false;
  index = int(finalArray.size()) - 1;
}

void InitCanvas::StartAnimation(GameObject* go) {
  if (!go) return;
  // The button's own handler runs first; when it kept the window open (the move was refused, say
  // for want of a connection) the panel stays, or the window would be left with no buttons.
  if (auto* window = GetComponentInParent<AnimationSender>(); window && window->isOpen) return;
  // Pressed while still growing, the squash and the growth settle at about 95 % and the squash
  // would wait there for ever, so nothing would pop out; the press wins.
  StopGrowing(go);
  StartRoutine(GameObjectAnimation(go));
}

void InitCanvas::StopGrowing(const GameObject* object) {
  for (auto& [grown, handle] : growing_)
    if (grown.Get() == object) StopRoutine(handle);
}

void InitCanvas::OpenWindow(GameObject* go) { windowToOpen = go; }

Routine InitCanvas::SetUpScale(Ref<GameObject> d, glm::vec3 scale) {
  bool alive = true;
  co_await MoveScale(d, 1.1f * scale, scaleVelocity, &alive);
  if (!alive) co_return;
  co_await MoveScale(d, 0.9f * scale, 0.5f * scaleVelocity, &alive);
  if (!alive) co_return;
  co_await MoveScale(d, scale, 0.5f * scaleVelocity, &alive);
}

Routine InitCanvas::Dissapear(Ref<GameObject> d, glm::vec3 scale) {
  bool alive = true;
  co_await MoveScale(d, 1.1f * scale, scaleVelocityOnExit, &alive);
  if (alive) co_await MoveScale(d, glm::vec3(0.0f), scaleVelocityOnExit, &alive);
  if (windowToOpen && index <= 0) {
    windowToOpen->SetActive(true);
    windowToOpen = nullptr;
  }
}

Routine InitCanvas::GameObjectAnimation(Ref<GameObject> go) {
  const float unit = glm::length(ONE);
  while (go && glm::length(go->transform.localScale) >= 0.9f * unit) {
    glm::vec3& scale = go->transform.localScale;
    scale += (0.85f * ONE - scale) * std::min(1.0f, 10.0f * Time::deltaTime);
    co_await NextFrame{};
  }
  Salida();
  while (go && glm::length(go->transform.localScale) <= unit) {
    go->transform.localScale = MoveTowards(go->transform.localScale, 1.1f * ONE, 10.0f * Time::deltaTime);
    Debug::Log("here");
    co_await NextFrame{};
  }
}
