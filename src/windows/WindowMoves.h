#pragma once
// Moving between the game's windows, the one way every component and scene builder does it:
// close a window (its "Exit"), open one after a delay through the window coordinator, or both.
// An empty window, one without an AnimationSender and a scene without a coordinator are passed
// over here, so no caller tests for them.
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class WindowMoves {
public:
  // Plays "Exit" on the window's AnimationSender.
  static void Close(const Ref<GameObject>& window);
  // Opens the window after `seconds` through the coordinator (AnimationManager::instance): the
  // delay goes to its shared `tiempo`, then OpenWindow. Nothing cancels the opening; an empty
  // window opens nothing.
  static void OpenAfter(const Ref<GameObject>& window, float seconds);
  // Close(from), then OpenAfter(to, seconds).
  static void Move(const Ref<GameObject>& from, const Ref<GameObject>& to, float seconds);
};
