#pragma once
// The UI's part of the frame: layout of every canvas (RectTransform results, layout groups, scroll
// views, scroll bar handles), tap dispatch to buttons, and the draw list a renderer turns into
// quads. Draw order is canvases by sortingOrder then creation order, and inside a canvas
// hierarchy order (a parent before its children, an earlier sibling below a later one); the last
// drawn is on top. A graphic whose effective scale or effective opacity is zero is neither drawn
// nor tapped. Everything here works on the current engine. Its one piece of state is the layout
// memo: the list of what the last layout read, so a frame in which nothing it read changed skips
// the layout; the memo is rebuilt whenever the hierarchy or the screen size changes. A subtree
// shrunk to a point (a window before it opens) is not checked until it grows back: meanwhile its
// descendants sit on that point, and their turn, opacity and local rectangle are those of the
// last layout that reached them; the frame it grows back lays it out whole.
#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/UiDrawItem.h"

class Engine;
class GameObject;
class Canvas;

// Plugs the UI into the engine's frame: taps (step 2), animators and audio clocks, layout (step 6).
void InstallUi(Engine& engine);

class UiSystem {
public:
  // Lays out every active canvas now (the frame does it in step 6 and before dispatching taps).
  static void ComputeLayout();
  // The topmost graphic under the screen point that catches taps, or null. Uses the last layout.
  static GameObject* HitTest(glm::vec2 screenPoint);
  // Delivers a tap: lays out, hit-tests, and operates the nearest enabled Button or Toggle on the
  // hit graphic or its ancestors if it is interactable (a non-interactable one swallows the tap).
  // Returns whether a widget was operated (its handlers may have destroyed it).
  static bool DispatchTap(glm::vec2 screenPoint);
  // Screen centre of the object's rectangle (or of its nearest ancestor with one); (-1, -1) when
  // it has never been laid out.
  static glm::vec2 ScreenCenter(GameObject* object);
  // True when a tap at the object's centre would hit the object or one of its descendants, in a
  // branch that no CanvasGroup holds from interaction.
  static bool CanReceiveTap(GameObject* object);
  // The visible graphics in draw order (bottom first). Uses the last layout.
  static std::vector<UiDrawItem> DrawList();
  // The same into `items` (emptied first), reusing its storage from frame to frame.
  static void DrawList(std::vector<UiDrawItem>& items);
  // Active, enabled root canvases in draw order.
  static std::vector<Canvas*> CanvasesInDrawOrder();

  // Internal: what one node hands its children during layout, and one pass's state.
  struct Frame;
  struct Pass;

private:
  static void LayoutNode(GameObject& object, const Frame& parent, Pass& pass, bool isRoot);
  // Lays out again the subtree of the last layout's node `index` from its recorded parent frame;
  // false when the subtree is no longer what was laid out.
  static bool RelayOut(size_t index);
};
