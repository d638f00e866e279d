#include "windows/WindowContent.h"

#include "windows/AnimationSender.h"

void WindowContent::Update() {
  auto* window = GetComponentInParent<AnimationSender>();
  bool open = window && window->isOpen;
  if (contenido && contenido->activeSelf() != open) contenido->SetActive(open);
}
