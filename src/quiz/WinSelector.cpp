/*
 * Writes the title each frame, once Start has found the label.
 */
#include "quiz/WinSelector.h"

#include "platform/core/GameObject.h"

void WinSelector::Start() { text = GetComponent<Text>(); }

void WinSelector::Update() {
  if (text) text->text = "EMBLEMIX";
}
