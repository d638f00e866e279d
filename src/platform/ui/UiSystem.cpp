#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>

#include <glm/mat3x3.hpp>
#include <glm/trigonometric.hpp>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/OverlayStack.h"
#include "platform/core/GameObject.h"
#include "platform/input/Collider2D.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Toggle.h"

void InstallUi(Engine& engine) {
  // Layout runs before every tap: handlers of an earlier tap, or a scene loaded at the end of the
  // last frame, may have moved what the next tap lands on.
  engine.hooks.dispatchTap = [](glm::vec2 point) { UiSystem::DispatchTap(point); };
  engine.hooks.animate = [](float deltaTime) {
    Animator::AdvanceAll(deltaTime);
    AudioSource::AdvanceAll(deltaTime);
  };
  engine.hooks.layout = [] { UiSystem::ComputeLayout(); };
}

namespace {
constexpr float kTiny = 1e-6f;
// The layout check walks the memo's nodes, which sit all over the heap; fetching a few nodes
// ahead serves the "headless frame, game window, frames back to back" row of scripts/bench.
constexpr size_t PREFETCH_AHEAD = 16;

glm::mat3 Translate(glm::vec2 t) {
  glm::mat3 m(1.0f);
  m[2] = glm::vec3(t, 1.0f);
  return m;
}

glm::mat3 Rotate(float degrees) {
  float a = glm::radians(degrees);
  glm::mat3 m(1.0f);
  m[0][0] = std::cos(a);
  m[0][1] = std::sin(a);
  m[1][0] = -std::sin(a);
  m[1][1] = std::cos(a);
  return m;
}

glm::mat3 Scale(glm::vec2 s) {
  glm::mat3 m(1.0f);
  m[0][0] = s.x;
  m[1][1] = s.y;
  return m;
}

glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) {
  glm::vec3 r = m * glm::vec3(p, 1.0f);
  return {r.x, r.y};
}

bool HasCanvasAbove(const GameObject& object) {
  for (const GameObject* o = object.GetParent(); o; o = o->GetParent())
    if (o->GetComponent<Canvas>()) return true;
  return false;
}

bool Visible(const RectTransform& rt) {
  glm::vec2 s = rt.EffectiveScale();
  return std::abs(s.x) > kTiny && std::abs(s.y) > kTiny && rt.EffectiveOpacity() > kTiny;
}

// What widgets do to graphics they own: tints of buttons and toggles, check marks hidden while off.
// Sorted lists, built every frame for a few dozen widgets: two allocations, not one a widget.
struct WidgetLooks {
  std::vector<std::pair<const Graphic*, Color>> tint;
  std::vector<const Graphic*> hidden;

  // Taps need only the hidden check marks, not the tints.
  explicit WidgetLooks(bool tints = true) {
    Engine& engine = Engine::Current();
    // Most widgets rest at white, which changes nothing: only the others are listed. A graphic
    // under two tinting widgets takes the later one's tint.
    if (tints)
      engine.ForEachObjectOfType<Selectable>([&](Selectable* s) {
        if (Color c = s->CurrentTint(); c != Color(1.0f) && s->IsActiveAndEnabled())
          if (Graphic* g = s->TargetGraphic()) tint.emplace_back(g, c);
      });
    std::stable_sort(tint.begin(), tint.end(), [](const auto& a, const auto& b) { return std::less<>()(a.first, b.first); });
    engine.ForEachObjectOfType<Toggle>([&](Toggle* t) {
      if (!t->isOn)
        if (Graphic* g = t->graphic.Get()) hidden.push_back(g);
    });
    std::sort(hidden.begin(), hidden.end(), std::less<>());
  }
  Color TintOf(const Graphic* g) const {
    auto it = std::upper_bound(tint.begin(), tint.end(), g, [](const Graphic* key, const auto& e) { return std::less<>()(key, e.first); });
    return it == tint.begin() || std::prev(it)->first != g ? Color(1.0f) : std::prev(it)->second;
  }
  bool Hidden(const Graphic* g) const { return std::binary_search(hidden.begin(), hidden.end(), g, std::less<>()); }
};

}  // namespace

struct UiSystem::Frame {
  UiRect rect;                  // the node's rectangle in its layout space
  glm::mat3 toCanvas{1.0f};     // layout space of the node's children -> canvas
  glm::vec2 scale{1.0f};
  float squash = 1.0f;
  float rotation = 0.0f;
  float opacity = 1.0f;
  bool blocks = true;
};

namespace {
// What the last layout read from one object, to tell whether laying out again would change
// anything. Layout groups and scroll bars place their children during layout; the check lets
// them do it again and then compares the children too.
struct Watched {
  GameObject* object;
  Canvas* canvas;  // the root canvas it was laid out in
  RectTransform* rt;
  Animator* animator;
  CanvasGroup* group;
  LayoutGroup* layout;
  Scrollbar* bar;
  ScrollRect* view;
  Graphic* graphic;   // the object's first graphic, or null
  bool moreGraphics;  // it has more than one
  uint32_t end;  // one past the last node of its subtree, in layout order
  // Shrunk to a point (scale zero both ways, as a window before it opens) by its own inputs or
  // its ancestors', and nothing in it moves anything outside it: while its own inputs hold, the
  // check skips the subtree. Its descendants are neither drawn nor tapped and sit on that point
  // whatever they say; the subtree is laid out again on the frame it grows back.
  bool folded;
  Transform transform;
  glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  glm::vec3 offset;
  float opacity, alpha;
  bool blocks;
  glm::vec2 scrolled;  // the scroll view's position and axes
  bool horizontal, vertical;
  const RectTransform* content;

  void Record() {
    transform = object->transform;
    if (rt) {
      anchorMin = rt->anchorMin;
      anchorMax = rt->anchorMax;
      pivot = rt->pivot;
      anchoredPosition = rt->anchoredPosition;
      sizeDelta = rt->sizeDelta;
    }
    offset = animator ? animator->PositionOffset() : glm::vec3(0.0f);
    opacity = animator ? animator->Opacity() : 1.0f;
    alpha = group ? group->alpha : 1.0f;
    blocks = group ? group->blocksRaycasts : true;
    if (view) {
      scrolled = view->normalizedPosition;
      horizontal = view->horizontal;
      vertical = view->vertical;
      content = view->content.Get();
    }
  }
  // Compared bit for bit: cheaper than float by float, and a NaN that stays put counts as put.
  template <class T>
  static bool Bits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
  }
  bool Same() const {
    if (!Bits(object->transform, transform)) return false;
    if (rt && !(Bits(rt->anchorMin, anchorMin) && Bits(rt->anchorMax, anchorMax) && Bits(rt->pivot, pivot) &&
                Bits(rt->anchoredPosition, anchoredPosition) && Bits(rt->sizeDelta, sizeDelta)))
      return false;
    if (animator && (!Bits(animator->PositionOffset(), offset) || !Bits(animator->Opacity(), opacity))) return false;
    if (view && (view->normalizedPosition != scrolled || view->horizontal != horizontal ||
                 view->vertical != vertical || view->content.Get() != content))
      return false;
    return !group || (group->alpha == alpha && group->blocksRaycasts == blocks);
  }
};

// Where a node was laid out from: kept apart from the watched values, which every frame reads.
struct Origin {
  UiSystem::Frame parent;
  bool isRoot;
};

struct LayoutMemo {
  uint64_t version = ~uint64_t(0);
  int width = -1, height = -1;
  std::vector<Canvas*> canvases;
  std::vector<Watched> nodes;   // depth first, as laid out
  std::vector<Origin> origins;  // beside nodes
  std::vector<uint32_t> views;  // nodes with a scroll view, in order
  bool bars = false;            // whether any node has a scroll bar
};

LayoutMemo& Memo() {
  static LayoutMemo memo;
  return memo;
}

// Whether the subtree of node `index` places nothing outside itself: a scroll view's content and
// bars, a bar's handle.
bool SelfContained(const LayoutMemo& memo, size_t index) {
  size_t end = memo.nodes[index].end;
  auto inside = [&](const RectTransform* rt) {
    if (!rt) return true;
    for (size_t i = index; i < end; ++i)
      if (memo.nodes[i].rt == rt) return true;
    return false;
  };
  auto barInside = [&](const Scrollbar* bar) { return !bar || inside(bar->GetComponent<RectTransform>()); };
  for (size_t i = index; i < end; ++i) {
    const Watched& n = memo.nodes[i];
    if (n.view && !(inside(n.view->content.Get()) && barInside(n.view->horizontalScrollbar.Get()) &&
                    barInside(n.view->verticalScrollbar.Get())))
      return false;
    if (n.bar && !inside(n.bar->handleRect.Get())) return false;
  }
  return true;
}

// Sets `folded` for the nodes in [begin, end), a run of whole subtrees just laid out. The flags
// below a folded node are not read while it stays folded, and the layout that unfolds it (its
// own or an ancestor's) marks its subtree again.
void MarkFolded(size_t begin, size_t end) {
  LayoutMemo& memo = Memo();
  for (size_t i = begin; i < end;) {
    Watched& node = memo.nodes[i];
    node.folded = node.rt && node.rt->EffectiveScale() == glm::vec2(0.0f) && SelfContained(memo, i);
    i = node.folded ? node.end : i + 1;
  }
}

bool SameStructure(const std::vector<Canvas*>& canvases) {
  const LayoutMemo& memo = Memo();
  return memo.version == Engine::HierarchyVersion() && memo.width == Screen::width &&
         memo.height == Screen::height && memo.canvases == canvases;
}
}  // namespace

namespace {
// Every enabled graphic on an active object with a laid-out rectangle, in draw order. While the
// hierarchy is as the last layout left it, that layout's order of objects is the order to walk.
template <class Visit>
void ForEachGraphic(Visit&& visit) {
  auto each = [&](GameObject& o, Canvas& canvas) {
    o.ForEachComponent<Graphic>([&](Graphic* g) {
      if (!g->IsActiveAndEnabled()) return;
      RectTransform* rt = g->rectTransform();
      if (rt && rt->IsLaidOut()) visit(*g, *rt, canvas);
    });
  };
  std::vector<Canvas*> canvases = UiSystem::CanvasesInDrawOrder();
  const LayoutMemo& memo = Memo();
  if (memo.version == Engine::HierarchyVersion() && memo.canvases == canvases) {
    // A folded subtree shows nothing: it lies on one point. The memo knows each object's
    // graphics and rectangle (a component added or removed changes the hierarchy's version).
    for (size_t i = 0; i < memo.nodes.size();) {
      const Watched& node = memo.nodes[i];
      if (node.folded) {
        i = node.end;
        continue;
      }
      if (node.moreGraphics) each(*node.object, *node.canvas);
      else if (Graphic* g = node.graphic; g && g->IsActiveAndEnabled() && node.rt && node.rt->IsLaidOut())
        visit(*g, *node.rt, *node.canvas);
      ++i;
    }
    return;
  }
  std::function<void(GameObject&, Canvas&)> walk = [&](GameObject& o, Canvas& canvas) {
    each(o, canvas);
    for (size_t i = 0; i < o.ChildCount(); ++i) {
      GameObject* child = o.GetChild(i);
      if (child->activeSelf()) walk(*child, canvas);
    }
  };
  for (Canvas* canvas : canvases) walk(*canvas->gameObject, *canvas);
}
}  // namespace

struct UiSystem::Pass {
  Canvas* canvas = nullptr;
  float screenScale = 1.0f;
  std::unordered_map<const RectTransform*, ScrollRect*> scrolled;  // content -> its scroll view
  LayoutMemo* memo = nullptr;
  // Laying out one subtree again: nodes are written over from `next` on, and must be the same
  // objects as before.
  bool rewrite = false;
  size_t next = 0;
  bool mismatch = false;
};

std::vector<Canvas*> UiSystem::CanvasesInDrawOrder() {
  std::vector<Canvas*> canvases;
  Engine::Current().ForEachObjectOfType<Canvas>([&](Canvas* c) {
    if (c->IsActiveAndEnabled() && !HasCanvasAbove(*c->gameObject)) canvases.push_back(c);
  });
  // FindObjectsOfType is in creation order, which breaks ties. There are a handful, so a stable
  // insertion sort, which needs no buffer, every frame.
  for (size_t i = 1; i < canvases.size(); ++i)
    for (size_t j = i; j > 0 && canvases[j]->sortingOrder < canvases[j - 1]->sortingOrder; --j)
      std::swap(canvases[j], canvases[j - 1]);
  return canvases;
}

void UiSystem::ComputeLayout() {
  std::vector<Canvas*> canvases = CanvasesInDrawOrder();
  LayoutMemo& memo = Memo();
  if (SameStructure(canvases)) {
    // Only subtrees whose own inputs changed are laid out again, from their parent's frame. Placing
    // children writes nothing new when nothing changed; when it did, the children differ. They
    // come after their group in this order, so one pass sees what the group wrote; a scroll bar's
    // handle may lie anywhere, so bars cost a second pass.
    bool holds = true;
    for (int round = 0; round < (memo.bars ? 2 : 1) && holds; ++round)
      for (size_t i = 0; i < memo.nodes.size() && holds;) {
        // The objects lie all over the heap and an idle frame finds none of them in the cache:
        // asking for those a few nodes ahead lets the waits overlap.
        if (i + PREFETCH_AHEAD < memo.nodes.size()) {
          const Watched& ahead = memo.nodes[i + PREFETCH_AHEAD];
          __builtin_prefetch(&ahead.object->transform);
          if (ahead.rt) __builtin_prefetch(&ahead.rt->anchorMin);
          if (ahead.animator) __builtin_prefetch(ahead.animator);
        }
        Watched& node = memo.nodes[i];
        if (!node.Same()) {
          holds = RelayOut(i);
          i = node.end;
          continue;
        }
        if (node.folded) {
          i = node.end;
          continue;
        }
        if (round == 0) {
          if (node.bar && node.bar->IsActiveAndEnabled()) node.bar->UpdateHandle();
          if (node.layout && node.layout->IsActiveAndEnabled() && node.rt)
            node.layout->Arrange(node.rt->LocalRect().Size());
        }
        ++i;
      }
    if (holds) return;
  }
  memo.nodes.clear();
  memo.origins.clear();
  for (Canvas* canvas : canvases) {
    Pass pass;
    pass.canvas = canvas;
    pass.screenScale = Canvas::ScaleFactor();
    pass.memo = &memo;
    Frame screen;
    screen.rect = {{0.0f, 0.0f}, {Canvas::kReferenceWidth, Canvas::kReferenceHeight}};
    LayoutNode(*canvas->gameObject, screen, pass, true);
  }
  MarkFolded(0, memo.nodes.size());
  memo.views.clear();
  memo.bars = false;
  for (size_t i = 0; i < memo.nodes.size(); ++i) {
    if (memo.nodes[i].view) memo.views.push_back(uint32_t(i));
    memo.bars = memo.bars || memo.nodes[i].bar;
  }
  memo.canvases = std::move(canvases);
  memo.version = Engine::HierarchyVersion();
  memo.width = Screen::width;
  memo.height = Screen::height;
}

bool UiSystem::RelayOut(size_t index) {
  LayoutMemo& memo = Memo();
  const Watched& node = memo.nodes[index];
  size_t end = node.end;
  Pass pass;
  pass.canvas = node.canvas;
  pass.screenScale = Canvas::ScaleFactor();
  pass.memo = &memo;
  pass.rewrite = true;
  pass.next = index;
  // The scroll views met before this node in its canvas, as a full pass would have them.
  for (uint32_t v : memo.views) {
    if (v >= index) break;
    const Watched& at = memo.nodes[v];
    if (at.canvas == node.canvas && at.view->IsActiveAndEnabled())
      if (RectTransform* content = at.view->content.Get()) pass.scrolled[content] = at.view;
  }
  // A view whose content lies outside its own subtree moves more than this subtree.
  if (node.view && node.view->IsActiveAndEnabled() && node.view->content.Get()) {
    bool inside = false;
    for (size_t i = index; i < end && !inside; ++i) inside = memo.nodes[i].rt == node.view->content.Get();
    if (!inside) return false;
  }
  Origin origin = memo.origins[index];
  LayoutNode(*node.object, origin.parent, pass, origin.isRoot);
  if (pass.mismatch || pass.next != end) return false;
  MarkFolded(index, end);
  return true;
}

void UiSystem::LayoutNode(GameObject& o, const Frame& parent, Pass& pass, bool isRoot) {
  LayoutMemo& memo = *pass.memo;
  // Laying a subtree out again: the same objects with the same components as last time (adding or
  // removing one changes the hierarchy's version), so the memo's pointers save the look-ups.
  const Watched* before = nullptr;
  if (pass.rewrite) {
    if (pass.next >= memo.nodes.size() || memo.nodes[pass.next].object != &o) {
      pass.mismatch = true;
      return;
    }
    before = &memo.nodes[pass.next];
  }
  RectTransform* rt = before ? before->rt : o.GetComponent<RectTransform>();
  UiRect local = parent.rect;
  glm::vec2 pivot = local.Center();
  if (rt && !isRoot) {
    glm::vec2 psize = parent.rect.Size();
    glm::vec2 aMin = parent.rect.min + rt->anchorMin * psize;
    glm::vec2 aMax = parent.rect.min + rt->anchorMax * psize;
    glm::vec2 size = aMax - aMin + rt->sizeDelta;
    pivot = aMin + (aMax - aMin) * rt->pivot + rt->anchoredPosition;
    local.min = pivot - size * rt->pivot;
    local.max = local.min + size;
    if (auto it = pass.scrolled.empty() ? pass.scrolled.end() : pass.scrolled.find(rt); it != pass.scrolled.end()) {
      // The parent is the viewport: its rectangle is in the same layout space as this one.
      glm::vec2 shift = it->second->ScrollOffset(local.min, size, parent.rect.min, psize);
      local.min += shift;
      local.max += shift;
      pivot += shift;
      rt->anchoredPosition += shift;
      it->second->SyncScrollbars(size, psize);
    }
  }

  Frame f;
  f.rect = local;
  f.opacity = parent.opacity;
  f.blocks = parent.blocks;
  f.toCanvas = parent.toCanvas;
  f.scale = parent.scale;
  f.squash = parent.squash;
  f.rotation = parent.rotation;
  Animator* animator = before ? before->animator : o.GetComponent<Animator>();
  if (!isRoot) {
    // The canvas root is the screen itself; only the objects below it move, turn and scale.
    const Transform& t = o.transform;
    glm::vec2 offset{t.localPosition.x, t.localPosition.y};
    if (animator) offset += glm::vec2(animator->PositionOffset());
    float squash = t.localEulerAngles.y == 0.0f ? 1.0f : std::cos(glm::radians(t.localEulerAngles.y));
    glm::vec2 s{t.localScale.x * squash, t.localScale.y};
    float turn = t.localEulerAngles.z;
    if (turn == 0.0f && s == glm::vec2(1.0f)) {
      // Most objects only move: the pivot terms cancel and the offset goes straight in.
      f.toCanvas[2] += parent.toCanvas[0] * offset.x + parent.toCanvas[1] * offset.y;
    } else {
      f.toCanvas = parent.toCanvas * Translate(pivot + offset) * Rotate(turn) * Scale(s) * Translate(-pivot);
      f.scale *= s;
      f.squash *= squash;
      f.rotation += turn;
    }
  }
  CanvasGroup* group = before ? before->group : o.GetComponent<CanvasGroup>();
  if (group && group->IsEnabled()) {
    f.opacity *= std::clamp(group->alpha, 0.0f, 1.0f);
    f.blocks = f.blocks && group->blocksRaycasts;
  }
  if (animator) f.opacity *= std::clamp(animator->Opacity(), 0.0f, 1.0f);

  if (rt) {
    glm::vec2 canvasSize = glm::abs(local.Size() * f.scale);
    glm::vec2 centre = Apply(f.toCanvas, local.Center());
    rt->local_ = local;
    rt->canvasRect_ = UiRect::FromCenter(centre, canvasSize);
    rt->screenRect_ = UiRect::FromCenter(Canvas::CanvasToScreen(centre), canvasSize * pass.screenScale);
    rt->rotation_ = f.rotation;
    rt->scale_ = f.scale;
    rt->squash_ = f.squash;
    rt->opacity_ = f.opacity;
    rt->blocks_ = f.blocks;
    rt->canvas_ = pass.canvas;
    rt->laidOut_ = true;
  } else if (!before) {
    for (Graphic* g : o.GetComponents<Graphic>())
      if (!std::exchange(g->warnedNoRect_, true))
        Debug::LogWarning(o.Path() + " has a graphic but no RectTransform; it is neither drawn nor tapped.");
  }

  // Widgets that place their children do it before the children are laid out.
  Scrollbar* bar = before ? before->bar : o.GetComponent<Scrollbar>();
  LayoutGroup* layout = before ? before->layout : o.GetComponent<LayoutGroup>();
  if (bar && bar->IsActiveAndEnabled()) bar->UpdateHandle();
  if (layout && layout->IsActiveAndEnabled()) layout->Arrange(local.Size());
  ScrollRect* view = before ? before->view : o.GetComponent<ScrollRect>();
  if (view && view->IsActiveAndEnabled())
    if (RectTransform* content = view->content.Get()) pass.scrolled[content] = view;
  size_t index = memo.nodes.size();
  if (pass.rewrite) {
    index = pass.next++;
  } else {
    memo.nodes.emplace_back();
    memo.origins.emplace_back();
  }
  Watched& watched = memo.nodes[index];
  watched.object = &o;
  watched.canvas = pass.canvas;
  watched.rt = rt;
  watched.animator = animator;
  watched.group = group;
  watched.layout = layout;
  watched.bar = bar;
  watched.view = view;
  if (!before) {
    watched.graphic = nullptr;
    watched.moreGraphics = false;
    o.ForEachComponent<Graphic>([&](Graphic* g) {
      watched.moreGraphics = watched.graphic != nullptr;
      if (!watched.graphic) watched.graphic = g;
    });
  }
  watched.Record();
  memo.origins[index] = {parent, isRoot};

  // Inactive objects are neither drawn nor tapped; they are laid out when they show again.
  for (size_t i = 0; i < o.ChildCount() && !pass.mismatch; ++i)
    if (GameObject* child = o.GetChild(i); child->activeSelf()) LayoutNode(*child, f, pass, false);
  memo.nodes[index].end = uint32_t(pass.rewrite ? pass.next : memo.nodes.size());
}

GameObject* UiSystem::HitTest(glm::vec2 screenPoint) {
  glm::vec2 point = Canvas::ScreenToCanvas(screenPoint);
  const LayoutMemo& memo = Memo();
  if (memo.version == Engine::HierarchyVersion() && memo.canvases == CanvasesInDrawOrder()) {
    // The topmost is the last in draw order: walk the last layout's order backwards, asking first
    // what the object's rectangle says (the same for all its graphics), and only under the point
    // which check marks are hidden.
    std::optional<WidgetLooks> marks;
    for (size_t i = memo.nodes.size(); i-- > 0;) {
      const Watched& node = memo.nodes[i];
      RectTransform* rt = node.rt;
      if (!rt || !rt->IsLaidOut() || !rt->BlocksRaycasts() || !rt->ContainsCanvasPoint(point) || !Visible(*rt))
        continue;
      bool hit = false;
      node.object->ForEachComponent<Graphic>([&](Graphic* g) {
        if (hit || !g->raycastTarget || !g->IsActiveAndEnabled()) return;
        if (!marks) marks.emplace(false);
        hit = !marks->Hidden(g);
      });
      if (hit) return node.object;
    }
    return nullptr;
  }
  WidgetLooks looks(false);
  auto catches = [&](Graphic& g, RectTransform& rt) {
    return g.raycastTarget && rt.BlocksRaycasts() && Visible(rt) && !looks.Hidden(&g) &&
           rt.ContainsCanvasPoint(point);
  };
  GameObject* top = nullptr;
  ForEachGraphic([&](Graphic& g, RectTransform& rt, Canvas&) {
    if (catches(g, rt)) top = g.gameObject;
  });
  return top;
}

bool UiSystem::DispatchTap(glm::vec2 screenPoint) {
  ComputeLayout();
  GameObject* hit = HitTest(screenPoint);
  // Under an overlay only the overlay itself can be tapped.
  if (!OverlayStack::AllowsTap(hit)) return false;
  Ref<GameObject> hitRef = hit;
  Collider2D::SendMouseDown(hit);
  // A pointer handler may have removed what was hit.
  if (!hitRef) return false;
  for (GameObject* o = hit; o; o = o->GetParent())
    for (Selectable* widget : o->GetComponents<Selectable>()) {
      if (!widget->IsActiveAndEnabled()) continue;
      // Swallowed: nothing below gets it.
      if (!widget->interactable || !CanvasGroup::AllowsInteraction(o)) return false;
      widget->Tap();
      return true;
    }
  return false;
}

glm::vec2 UiSystem::ScreenCenter(GameObject* object) {
  for (GameObject* o = object; o; o = o->GetParent())
    if (auto* rt = o->GetComponent<RectTransform>(); rt && rt->IsLaidOut()) return rt->ScreenRect().Center();
  return {-1.0f, -1.0f};
}

bool UiSystem::CanReceiveTap(GameObject* object) {
  if (!object || !object->activeInHierarchy()) return false;
  GameObject* hit = HitTest(ScreenCenter(object));
  // A branch its group holds, or an overlay above, would swallow the tap.
  if (!CanvasGroup::AllowsInteraction(hit) || !OverlayStack::AllowsTap(hit)) return false;
  for (GameObject* o = hit; o; o = o->GetParent())
    if (o == object) return true;
  return false;
}

std::vector<UiDrawItem> UiSystem::DrawList() {
  std::vector<UiDrawItem> items;
  DrawList(items);
  return items;
}

void UiSystem::DrawList(std::vector<UiDrawItem>& items) {
  WidgetLooks looks;
  items.clear();
  ForEachGraphic([&](Graphic& g, RectTransform& rt, Canvas& canvas) {
    if (!Visible(rt) || looks.Hidden(&g)) return;
    UiDrawItem item;
    item.graphic = &g;
    item.rect = &rt;
    item.object = g.gameObject;
    item.canvas = &canvas;
    item.screenRect = rt.ScreenRect();
    item.rotation = rt.Rotation();
    item.squash = rt.Squash();
    item.flipX = rt.EffectiveScale().x < 0.0f;
    item.flipY = rt.EffectiveScale().y < 0.0f;
    item.opacity = rt.EffectiveOpacity();
    item.color = g.color * looks.TintOf(&g);
    item.color.a *= item.opacity;
    // Fully transparent graphics cost blending and show nothing.
    if (item.color.a <= kTiny) return;
    items.push_back(item);
  });
}
