#pragma once
// Moving between the game's windows, the one way every component and scene builder does it:
// close a window (its "Exit"), open one after a delay through the window coordinator, or both.
// An empty window, one without an AnimationSender and a scene without a coordinator are passed
// over here, so no caller tests for them.
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class WindowMoves {
public:
  // The game's standard pause between one window's exit and the next one's entry (s). Every move
  // uses it unless it names another delay.
  static constexpr float DELAY = 0.4f;

  // Plays "Exit" on the window's AnimationSender.
  static void Close(const Ref<GameObject>& window);
  // Opens the window after `seconds` through the coordinator (AnimationManager::instance): the
  // delay goes to its shared `tiempo`, then OpenWindow. Nothing cancels the opening; an empty
  // window opens nothing.
  static void OpenAfter(const Ref<GameObject>& window, float seconds = DELAY);
  // Close(from), then OpenAfter(to, seconds).
  static void Move(const Ref<GameObject>& from, const Ref<GameObject>& to, float seconds = DELAY);
};
