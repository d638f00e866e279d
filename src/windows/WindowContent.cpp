/*
 * Polls the window each frame and matches the content's active flag to it, then its scale; with no
 * window found the content is kept inactive.
 */
#include "windows/WindowContent.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "windows/AnimationSender.h"

void WindowContent::Update() {
  auto* window = GetComponentInParent<AnimationSender>();
  bool open = window && window->isOpen;
  if (contenido && contenido->activeSelf() != open) contenido->SetActive(open);
  auto* rect = GetComponent<RectTransform>();
  if (ajustaAltura && contenido && rect && rect->IsLaidOut()) {
    // A height of 1728 against the reference 1920 gives 0.9, used for the width too so proportions
    // hold.
    float scale = rect->CanvasRect().Size().y / Canvas::kReferenceHeight;
    contenido->transform.localScale = glm::vec3(scale, scale, 1.0f);
  }
}
