/*
 * Closing goes directly to the window's own AnimationSender, while opening goes through the shared
 * coordinator.
 */
#include "windows/WindowMoves.h"

#include "platform/anim/AnimationClips.h"
#include "windows/AnimationManager.h"
#include "windows/AnimationSender.h"

void WindowMoves::Close(const Ref<GameObject>& window) {
  if (auto* sender = window ? window->GetComponent<AnimationSender>() : nullptr) sender->PlayAnimation(AnimationClips::EXIT);
}

void WindowMoves::OpenAfter(const Ref<GameObject>& window, float seconds) {
  AnimationManager* coordinator = AnimationManager::instance;
  // An empty window returns before the coordinator's shared delay is touched.
  if (!coordinator || !window) return;
  // Set before OpenWindow, because the delay is shared and could still hold an earlier caller's
  // value.
  coordinator->SetUpTime(seconds);
  coordinator->OpenWindow(window.Get());
}

void WindowMoves::Move(const Ref<GameObject>& from, const Ref<GameObject>& to, float seconds) {
  Close(from);
  OpenAfter(to, seconds);
}
