// Layout, canvas fitting, hit testing and draw order of the UI, driven through the engine's frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/anim/AnimationClips.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace {
// Fixture shared by the tests below. They measure in canvas units on a 1080 x 1920 reference with
// y up, so an object placed at {0, 0} on a canvas has its centre at (540, 960). Screen points have
// y running down from the top.
class UiTest : public ::testing::Test {
protected:
  void SetUp() override {
    InstallUi(engine);
    canvas = MakeCanvas("canvas", 0);
  }
  // The screen size is static and outlives the fixture. Tests that change it, such as the canvas
  // fitting ones, would otherwise pass their size on to the next test.
  void TearDown() override {
    Screen::width = 1080;
    Screen::height = 1920;
  }

  // Returns a new root canvas and leaves the fixture's own canvas member alone. A higher order is
  // drawn later and catches taps first.
  GameObject* MakeCanvas(const char* name, int order) {
    GameObject* o = GameObject::Create(name);
    o->AddComponent<RectTransform>();
    o->AddComponent<Canvas>()->sortingOrder = order;
    return o;
  }
  // A rectangle anchored at the parent's centre.
  static RectTransform* Rect(GameObject* o, glm::vec2 position, glm::vec2 size) {
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchoredPosition = position;
    // With both anchors on one point the rectangle has no stretched part, so sizeDelta is the size
    // itself. Moving an anchor afterwards, as the "anchors" case does, makes it an addition to the
    // stretched size.
    rt->sizeDelta = size;
    return rt;
  }
  // The image catches taps unless its raycastTarget is cleared. With the default position and
  // size, siblings cover each other exactly, which the tests of tap order rely on.
  static GameObject* MakeImage(const char* name, GameObject* parent, glm::vec2 position = {0, 0},
                               glm::vec2 size = {200, 200}) {
    GameObject* o = GameObject::Create(name, parent);
    Rect(o, position, size);
    o->AddComponent<Image>();
    return o;
  }
  Button* MakeButton(const char* name, GameObject* parent, glm::vec2 position = {0, 0}, glm::vec2 size = {200, 200}) {
    GameObject* o = MakeImage(name, parent, position, size);
    auto* button = o->AddComponent<Button>();
    // The listener keeps the pointer, not a copy of the text, so the name must live as long as the
    // button. Callers pass string literals.
    button->onClick.AddListener([this, name] { clicks.push_back(name); });
    return button;
  }
  // Taps the screen point through the frame.
  void Tap(glm::vec2 point) {
    // The tap waits in the queue until the next Tick handles it, so both calls are needed before
    // the clicks can be checked.
    engine.QueueTap(point);
    engine.Tick(1.0f / 60.0f);
  }
  void TapCentre(GameObject* o) {
    // ScreenCenter reads the rectangle left by the last layout. Without this call an object just
    // created or moved would be tapped at a stale place.
    UiSystem::ComputeLayout();
    Tap(UiSystem::ScreenCenter(o));
  }

  Engine engine;
  GameObject* canvas = nullptr;
  // Names of the clicked buttons in click order. It is not cleared within a test, so finding the
  // same single entry after a second tap proves that the second tap clicked nothing.
  std::vector<std::string> clicks;
};

// Compares the corners within a thousandth of a unit, because positions go through float sums and
// products.
void ExpectRect(const UiRect& r, glm::vec2 min, glm::vec2 max) {
  EXPECT_NEAR(r.min.x, min.x, 1e-3f);
  EXPECT_NEAR(r.min.y, min.y, 1e-3f);
  EXPECT_NEAR(r.max.x, max.x, 1e-3f);
  EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

// --- Grid layout -------------------------------------------------------------------------------

struct GridCase {
  // Also becomes the suffix of the test's name, so it must be unique in the suite and hold only
  // letters, digits and underscores.
  const char* name;
  GridLayoutGroup::Corner corner;
  GridLayoutGroup::Axis axis;
  TextAnchor alignment;
  GridLayoutGroup::Constraint constraint;
  int constraintCount;
  // Given as left, right, top, bottom: {20, 0, 10, 30} adds 20 to the width and 40 to the height
  // of the cell block.
  RectOffset padding;
  // Counts the inactive child as well, so with one inactive child the expected list is one entry
  // shorter than this.
  int children;
  int inactiveChild;  // -1: all active
  // Upper left corner of each active child, from the grid's upper left corner (x right, y down).
  std::vector<glm::vec2> expected;
};

// Joins the fixture's helpers with one GridCase per test run.
class GridLayoutTest : public UiTest, public ::testing::WithParamInterface<GridCase> {};

// A 400 x 300 grid in the middle of the canvas, cells 100 x 80, spacing 10 x 10.
TEST_P(GridLayoutTest, PlacesActiveChildrenInSiblingOrder) {
  const GridCase& c = GetParam();
  GameObject* gridObject = GameObject::Create("grid", canvas);
  Rect(gridObject, {0, 0}, {400, 300});
  auto* grid = gridObject->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 80};
  grid->spacing = {10, 10};
  grid->startCorner = c.corner;
  grid->startAxis = c.axis;
  grid->childAlignment = c.alignment;
  grid->constraint = c.constraint;
  grid->constraintCount = c.constraintCount;
  grid->padding = c.padding;
  std::vector<RectTransform*> active;
  for (int i = 0; i < c.children; ++i) {
    // The position and size are wrong on purpose: the test can pass only if the grid overwrites
    // both with its own cell place and cell size.
    GameObject* child = MakeImage(("cell" + std::to_string(i)).c_str(), gridObject, {-500, 700}, {30, 30});
    if (i == c.inactiveChild) child->SetActive(false);
    else active.push_back(child->GetComponent<RectTransform>());
  }

  UiSystem::ComputeLayout();

  // The canvas centre (540, 960) moved left by half the width, 200, and up by half the height,
  // 150.
  const glm::vec2 gridTopLeft{340, 1110};
  // Stops the test on a mismatch, since the loop below indexes both lists with the same number.
  ASSERT_EQ(active.size(), c.expected.size());
  for (size_t i = 0; i < active.size(); ++i) {
    SCOPED_TRACE("child " + std::to_string(i));
    // Canvas y runs up while the expected y runs down from the grid's top. The cell's top edge is
    // therefore max.y, and it is subtracted from the grid's top.
    const UiRect& r = active[i]->CanvasRect();
    EXPECT_NEAR(r.min.x - gridTopLeft.x, c.expected[i].x, 1e-3f);
    EXPECT_NEAR(gridTopLeft.y - r.max.y, c.expected[i].y, 1e-3f);
    EXPECT_NEAR(r.Size().x, 100.0f, 1e-3f);
    EXPECT_NEAR(r.Size().y, 80.0f, 1e-3f);
  }
}

using Corner = GridLayoutGroup::Corner;
using Axis = GridLayoutGroup::Axis;
using Constraint = GridLayoutGroup::Constraint;

// Neighbouring cells lie 110 apart across and 90 down, which is cell size plus spacing. The start
// corner sets only the filling order, while the alignment places the whole block. In
// LowerLeftColumns three rows take 260 of the 300 and the block sits at the top, so the first cell
// starts at y 180 with 40 left free below it. In OneRowLowerRight the block starts at 400 - 320 =
// 80 and 300 - 80 = 220.
INSTANTIATE_TEST_SUITE_P(
    Configurations, GridLayoutTest,
    ::testing::Values(
        // 3 columns fit in 400 (3 x 110 - 10); the inactive child takes no cell.
        GridCase{"UpperLeftRows", Corner::UPPER_LEFT, Axis::HORIZONTAL, TextAnchor::UPPER_LEFT, Constraint::FLEXIBLE, 0,
                 {}, 6, 1, {{0, 0}, {110, 0}, {220, 0}, {0, 90}, {110, 90}}},
        GridCase{"UpperRightRows", Corner::UPPER_RIGHT, Axis::HORIZONTAL, TextAnchor::UPPER_LEFT, Constraint::FLEXIBLE,
                 0, {}, 5, -1, {{220, 0}, {110, 0}, {0, 0}, {220, 90}, {110, 90}}},
        // Columns first: 3 rows fit in 300 (3 x 90 - 10), filled from the bottom.
        GridCase{"LowerLeftColumns", Corner::LOWER_LEFT, Axis::VERTICAL, TextAnchor::UPPER_LEFT, Constraint::FLEXIBLE,
                 0, {}, 5, -1, {{0, 180}, {0, 90}, {0, 0}, {110, 180}, {110, 90}}},
        // Block 210 x 170 centred in the padded area: x = 20 + (400 - 230) / 2, y = 10 + (300 - 210) / 2.
        GridCase{"TwoColumnsCentredWithPadding", Corner::UPPER_LEFT, Axis::HORIZONTAL, TextAnchor::MIDDLE_CENTER,
                 Constraint::FIXED_COLUMN_COUNT, 2, {20, 0, 10, 30}, 3, -1, {{105, 55}, {215, 55}, {105, 145}}},
        // One row of 320 x 80 pushed to the lower right corner.
        GridCase{"OneRowLowerRight", Corner::UPPER_LEFT, Axis::HORIZONTAL, TextAnchor::LOWER_RIGHT,
                 Constraint::FIXED_ROW_COUNT, 1, {}, 3, -1, {{80, 220}, {190, 220}, {300, 220}}},
        // Lower right corner, columns first, 2 fixed columns: cells 0 and 1 go up the right column.
        GridCase{"LowerRightColumnsFixedColumns", Corner::LOWER_RIGHT, Axis::VERTICAL, TextAnchor::UPPER_LEFT,
                 Constraint::FIXED_COLUMN_COUNT, 2, {}, 4, -1, {{110, 90}, {110, 0}, {0, 90}, {0, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, VerticalLayoutStacksChildrenWithTheirOwnSizes) {
  GameObject* column = GameObject::Create("column", canvas);
  Rect(column, {0, 0}, {400, 600});
  // Unlike the grid, this group keeps the size of its children and sets only where they go.
  auto* group = column->AddComponent<VerticalLayoutGroup>();
  group->spacing = 10;
  group->padding = {0, 0, 20, 0};
  group->childAlignment = TextAnchor::UPPER_CENTER;
  auto* a = MakeImage("a", column, {0, 0}, {100, 50})->GetComponent<RectTransform>();
  auto* b = MakeImage("b", column, {0, 0}, {300, 80})->GetComponent<RectTransform>();
  UiSystem::ComputeLayout();
  // The column spans x 340..740, y 660..1260; children go down from 1260 - 20.
  ExpectRect(a->CanvasRect(), {490, 1190}, {590, 1240});
  // The first child ends at 1190. The spacing of 10 puts the top of this one at 1180, and its own
  // height of 80 takes it down to 1100. Its width of 300 is centred on x 540.
  ExpectRect(b->CanvasRect(), {390, 1100}, {690, 1180});
}

TEST_F(UiTest, ScrollRectShowsTheEndsOfItsContent) {
  GameObject* view = GameObject::Create("scroll", canvas);
  Rect(view, {0, 0}, {400, 400});
  GameObject* viewport = GameObject::Create("viewport", view);
  viewport->AddComponent<RectTransform>()->Stretch();
  // The content is 600 taller than the viewport, so between its two ends it can travel 600 units.
  auto* content = Rect(GameObject::Create("content", viewport), {0, 0}, {400, 1000});
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = content;
  // The viewport spans y 760..1160.
  UiSystem::ComputeLayout();
  // Before any position is set the view shows the top of its content: the two top edges meet,
  // although the content was placed at the viewport's centre.
  EXPECT_NEAR(content->CanvasRect().max.y, 1160.0f, 1e-3f);
  // A vertical position of 0 is the bottom end, so the lower edges of content and viewport must
  // now meet.
  scroll->SetNormalizedPosition({0.0f, 0.0f});
  UiSystem::ComputeLayout();
  EXPECT_NEAR(content->CanvasRect().min.y, 760.0f, 1e-3f);
  UiSystem::ComputeLayout();  // applying it again moves nothing
  EXPECT_NEAR(content->CanvasRect().min.y, 760.0f, 1e-3f);
}

// A layout that nothing could have changed is reused, and one where something changed lays out
// again only the subtrees whose inputs changed; every kind of change must still show. Each case
// changes inputs after a layout, then the reused-or-partly-redone layout must equal a layout
// forced from scratch.
TEST_F(UiTest, ReusedLayoutMatchesAFullOneAfterEveryKindOfChange) {
  // A scroll bar's handle that comes before its bar in layout order, so the bar moves it after it
  // was laid out.
  GameObject* barArea = MakeImage("barArea", canvas, {450, 0}, {40, 800});
  auto* handle = Rect(GameObject::Create("handle", barArea), {0, 0}, {0, 0});
  GameObject* barObject = MakeImage("bar", canvas, {480, 0}, {40, 800});
  auto* bar = barObject->AddComponent<Scrollbar>();
  bar->direction = ScrollbarDirection::BOTTOM_TO_TOP;
  bar->handleRect = handle;
  GameObject* panel = MakeImage("panel", canvas, {0, 0}, {800, 800});
  auto* group = panel->AddComponent<CanvasGroup>();
  GameObject* gridObject = MakeImage("grid", panel, {0, 200}, {600, 300});
  auto* grid = gridObject->AddComponent<GridLayoutGroup>();
  std::vector<GameObject*> cells;
  for (const char* name : {"c1", "c2", "c3"}) cells.push_back(MakeImage(name, gridObject));
  GameObject* view = MakeImage("scroll", panel, {0, -200}, {400, 200});
  GameObject* viewport = GameObject::Create("viewport", view);
  viewport->AddComponent<RectTransform>()->Stretch();
  auto* content = Rect(GameObject::Create("content", viewport), {0, 0}, {400, 1000});
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = content;
  // Ties the scroll view to a bar in another branch of the tree, so a change in the list has to
  // reach rectangles outside its own subtree.
  scroll->verticalScrollbar = bar;
  GameObject* extra = MakeImage("extra", panel, {100, 100}, {50, 50});
  GameObject* inner = MakeImage("inner", extra, {10, 10}, {20, 20});
  auto* animator = extra->AddComponent<Animator>();
  animator->AddStandardStates();
  // Lives on a second canvas, so a change there shows whether canvases other than the first are
  // checked too.
  GameObject* other = MakeImage("other", MakeCanvas("otherCanvas", 1), {-300, 300}, {100, 100});

  struct Case {
    const char* name;
    std::function<void()> change;
  };
  // The cases run in this order on one tree and nothing is undone between them. "shown" needs
  // "hidden" before it, "animation goes on" continues the state started by "animated", and the
  // screen stays 800 wide for all that follow. Inserting or moving a case changes the starting
  // point of the later ones.
  const std::vector<Case> cases = {
      {"nothing", [] {}},
      {"position", [&] { panel->transform.localPosition.x = 40; }},
      {"scale", [&] { extra->transform.localScale = {2, 2, 1}; }},
      {"turn", [&] { extra->transform.localEulerAngles.z = 30; }},
      {"flip about y", [&] { extra->transform.localEulerAngles.y = 60; }},
      {"anchored position", [&] { extra->GetComponent<RectTransform>()->anchoredPosition = {-90, 10}; }},
      {"size", [&] { gridObject->GetComponent<RectTransform>()->sizeDelta = {300, 300}; }},
      {"anchors", [&] { extra->GetComponent<RectTransform>()->anchorMax = {1, 1}; }},
      {"pivot", [&] { extra->GetComponent<RectTransform>()->pivot = {0, 0}; }},
      {"group fades", [&] { group->alpha = 0.5f; }},
      {"group lets taps through", [&] { group->blocksRaycasts = false; }},
      {"grid cells", [&] { grid->cellSize = {150, 80}; }},
      {"grid spacing", [&] { grid->spacing = {12, 4}; }},
      {"cell moved by hand", [&] { cells[1]->GetComponent<RectTransform>()->anchoredPosition = {999, 999}; }},
      {"scrolled", [&] { scroll->normalizedPosition = {0, 0.25f}; }},
      {"sibling order", [&] { cells[0]->SetSiblingIndex(2); }},
      {"hidden", [&] { cells[1]->SetActive(false); }},
      {"shown", [&] { cells[1]->SetActive(true); }},
      {"screen", [&] { Screen::width = 800; }},
      {"new object", [&] { MakeImage("late", panel, {-100, -100}, {30, 30}); }},
      {"animated", [&] { animator->Play(AnimationClips::ENTRY), animator->Advance(0.1f); }},
      {"animation goes on", [&] { animator->Advance(0.1f); }},
      {"child of a moved parent", [&] {
         // Parent and child change in the same frame: the child has to take in its own new size as
         // well as the parent's move.
         extra->transform.localPosition.y = -30;
         inner->GetComponent<RectTransform>()->sizeDelta = {44, 12};
       }},
      {"two subtrees and another canvas", [&] {
         // Changes three separate places at once: a cell under the grid, a child of the extra
         // image, and an object on the other canvas. Finding one changed subtree must not end the
         // search for others.
         cells[2]->transform.localScale = {0.5f, 0.5f, 1};
         inner->transform.localEulerAngles.z = 45;
         other->GetComponent<RectTransform>()->anchoredPosition = {200, -200};
       }},
      {"scrolled to the end: the bar follows", [&] { scroll->normalizedPosition = {0, 1}; }},
      {"content grows while scrolled", [&] { content->sizeDelta = {400, 2000}; }},
      {"the bar by hand", [&] { bar->value = 0.5f, bar->size = 0.5f; }},
  };
  // Flattens what the layout produced for each active object into one list of floats, with the tap
  // blocking flag as 0 or 1. Two snapshots can be compared entry by entry because no object is
  // created, removed or reordered between them.
  auto snapshot = [&] {
    std::vector<float> out;
    engine.ForEachObject([&](GameObject& o) {
      if (auto* rt = o.GetComponent<RectTransform>(); rt && o.activeInHierarchy()) {
        UiRect r = rt->ScreenRect();
        out.insert(out.end(), {r.min.x, r.min.y, r.max.x, r.max.y, rt->Rotation(), rt->EffectiveOpacity(),
                               float(rt->BlocksRaycasts())});
      }
    });
    return out;
  };
  // Gives the first case a finished layout to reuse. Without it "nothing" would compare two
  // layouts that were both made from scratch.
  UiSystem::ComputeLayout();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    UiSystem::ComputeLayout();
    // Must be taken before the forced layout, which writes its results into the same rectangles.
    std::vector<float> reused = snapshot();
    Engine::HierarchyChanged();  // forces the next layout from scratch
    UiSystem::ComputeLayout();
    // The comparison is exact, with no tolerance: a partly redone layout has to arrive at the very
    // same floats as a full one.
    EXPECT_EQ(reused, snapshot());
  }
}

// A window waits shrunk to nothing until it opens, and the layout check skips what it holds. What
// changes inside it meanwhile must show on the frame it opens, whether it grows itself or its
// parent does; a scroll view whose bar lies outside its shut window keeps the bar following.
TEST_F(UiTest, AWindowShutToNothingOpensLaidOutAsIfFromScratch) {
  struct Opener {
    const char* name;
    // False shrinks the two windows themselves. True shrinks only their holder, so the windows
    // keep a scale of 1 and are nothing merely through their parent.
    bool byParent;
  };
  // Builds a scroll view under one parent and its bar under another, which lets the bar sit
  // outside the window that holds the list. The bar is reached afterwards through the returned
  // view's verticalScrollbar.
  auto makeList = [&](GameObject* parent, GameObject* barParent) {
    GameObject* view = MakeImage("list", parent, {0, -200}, {400, 200});
    GameObject* viewport = GameObject::Create("viewport", view);
    viewport->AddComponent<RectTransform>()->Stretch();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = Rect(GameObject::Create("content", viewport), {0, 0}, {400, 1000});
    GameObject* barObject = MakeImage("bar", barParent, {180, 0}, {40, 200});
    scroll->verticalScrollbar = barObject->AddComponent<Scrollbar>();
    scroll->verticalScrollbar->direction = ScrollbarDirection::BOTTOM_TO_TOP;
    scroll->verticalScrollbar->handleRect = Rect(GameObject::Create("handle", barObject), {0, 0}, {0, 0});
    return scroll;
  };
  for (const Opener opener : {Opener{"the windows grow", false}, Opener{"their parent grows", true}}) {
    SCOPED_TRACE(opener.name);
    GameObject* holder = MakeImage("holder", canvas, {0, 0}, {900, 1200});
    GameObject* window = MakeImage("window", holder, {0, 0}, {800, 1000});
    auto* group = window->AddComponent<CanvasGroup>();
    GameObject* gridObject = MakeImage("grid", window, {0, 300}, {600, 300});
    auto* grid = gridObject->AddComponent<GridLayoutGroup>();
    GameObject* cell = MakeImage("cell", gridObject);
    MakeImage("cell2", gridObject);
    GameObject* badge = MakeImage("badge", cell, {20, 20}, {30, 30});
    ScrollRect* innerList = makeList(window, window);
    // A second window whose list has its bar outside, on the canvas.
    GameObject* other = MakeImage("other", holder, {0, -400}, {500, 300});
    // This image and the bar's image inside it are the two items still drawn when the holder is
    // shut. When only the windows are shut the holder makes a third. The bar's handle is a bare
    // rectangle without a graphic, so it adds nothing to the count.
    GameObject* outside = MakeImage("outside", canvas, {400, 0}, {100, 300});
    ScrollRect* outerList = makeList(other, outside);
    for (GameObject* o : opener.byParent ? std::vector{holder} : std::vector{window, other})
      o->transform.localScale = glm::vec3(0.0f);
    // Sets the scale of whatever this pass opens by: 1 opens, 0 shuts again.
    auto open = [&](float scale) {
      for (GameObject* o : opener.byParent ? std::vector{holder} : std::vector{window, other})
        o->transform.localScale = glm::vec3(scale);
    };

    // Rectangles of everything, and for what is shown also its turn, opacity and tap blocking:
    // inside a shut window only where it sits (a point) says anything.
    auto snapshot = [&] {
      std::vector<float> out;
      engine.ForEachObject([&](GameObject& o) {
        if (auto* rt = o.GetComponent<RectTransform>(); rt && o.activeInHierarchy()) {
          UiRect r = rt->ScreenRect();
          out.insert(out.end(), {r.min.x, r.min.y, r.max.x, r.max.y});
          // Multiplying by a zero scale loses nothing about where a shut object sits, but its
          // turn, opacity and tap blocking may be left as they were, so they are compared only for
          // objects with some size.
          if (rt->EffectiveScale() != glm::vec2(0.0f))
            out.insert(out.end(), {rt->Rotation(), rt->EffectiveOpacity(), float(rt->BlocksRaycasts())});
        }
      });
      return out;
    };
    // Lays out the usual way, records the result, then forces a full layout and expects the same.
    // It leaves a complete layout behind, so what follows is measured against that one.
    auto expectAsFromScratch = [&] {
      UiSystem::ComputeLayout();
      std::vector<float> reused = snapshot();
      Engine::HierarchyChanged();
      UiSystem::ComputeLayout();
      EXPECT_EQ(reused, snapshot());
    };
    expectAsFromScratch();
    // Changes while shut, over several frames.
    grid->cellSize = {150, 80};
    cell->transform.localEulerAngles.z = 20;
    // Splits the changes over two frames while shut. What changed before this layout must still
    // show on opening, even though a layout has already run since.
    UiSystem::ComputeLayout();
    badge->GetComponent<RectTransform>()->sizeDelta = {60, 10};
    group->alpha = 0.5f;
    group->blocksRaycasts = false;
    innerList->normalizedPosition = {0, 0.25f};
    // This list is shut, but its bar is outside and visible, so the bar's handle has to follow the
    // new position right away.
    outerList->normalizedPosition = {0, 0.5f};
    expectAsFromScratch();
    // The holder while the windows alone are shut, the outside bar's frame.
    EXPECT_EQ(UiSystem::DrawList().size(), opener.byParent ? 2u : 3u) << "nothing in a shut window is drawn";

    // The frame it opens, from the check alone; then, open, a change inside shows at once.
    open(1.0f);
    // No HierarchyChanged comes before this layout, so the values checked below can only come from
    // the ordinary check noticing that the window has grown. They are the changes made while it
    // was shut: the badge's width of 60, the group's alpha of 0.5 and the 20 degrees inherited
    // from the cell.
    UiSystem::ComputeLayout();
    RectTransform* badgeRect = badge->GetComponent<RectTransform>();
    EXPECT_NEAR(badgeRect->CanvasRect().Size().x, 60.0f, 1e-3f);
    EXPECT_NEAR(badgeRect->EffectiveOpacity(), 0.5f, 1e-6f);
    EXPECT_NEAR(badgeRect->Rotation(), 20.0f, 1e-4f);
    EXPECT_FALSE(UiSystem::CanReceiveTap(cell)) << "the group lets taps through";
    badgeRect->sizeDelta = {70, 10};
    expectAsFromScratch();
    // Shuts for a single frame and opens again with nothing changed inside, so the contents must
    // return from a point to their full rectangles.
    open(0.0f);
    UiSystem::ComputeLayout();
    open(1.0f);
    expectAsFromScratch();

    // Shut again: the next frame finds it a point.
    open(0.0f);
    expectAsFromScratch();
    EXPECT_EQ(badge->GetComponent<RectTransform>()->CanvasRect().Size(), glm::vec2(0.0f));
    // Both trees go before the next pass, which builds its own on the same canvas. Images left
    // over from this pass would add to the next one's draw count.
    DestroyImmediate(holder);
    DestroyImmediate(outside);
  }
}

// --- Canvas and transforms ---------------------------------------------------------------------

struct ScreenCase {
  const char* name;
  int width, height;
  // The smaller of width / 1080 and height / 1920, so the whole reference stays visible.
  float scale;
  // Screen position of the canvas's upper left corner: half of what the scaled reference leaves
  // free in each direction.
  glm::vec2 offset;
};

// Joins the fixture's helpers with one screen size per test run.
class CanvasFitTest : public UiTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CanvasFitTest, ScalesTheReferenceToFitAndCentresIt) {
  const ScreenCase& c = GetParam();
  Screen::width = c.width;
  Screen::height = c.height;
  // Stretched over the canvas, so its screen rectangle is the area the scaled reference covers,
  // without the bars beside it.
  GameObject* background = GameObject::Create("background", canvas);
  background->AddComponent<RectTransform>()->Stretch();
  GameObject* corner = GameObject::Create("corner", canvas);
  auto* rt = corner->AddComponent<RectTransform>();
  // Canvas y runs up, so {0, 1} is the upper left corner. On the screen, where y runs down, that
  // corner must land exactly on the offset.
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
  rt->sizeDelta = {100, 100};

  UiSystem::ComputeLayout();

  EXPECT_NEAR(Canvas::ScaleFactor(), c.scale, 1e-4f);
  ExpectRect(background->GetComponent<RectTransform>()->ScreenRect(), c.offset,
             c.offset + glm::vec2(1080, 1920) * c.scale);
  ExpectRect(rt->ScreenRect(), c.offset, c.offset + glm::vec2(100, 100) * c.scale);
  // Going to the screen and back must return the same canvas point, which checks that the two
  // conversions undo each other's scale, offset and turned y axis.
  glm::vec2 back = Canvas::ScreenToCanvas(Canvas::CanvasToScreen({250, 1700}));
  EXPECT_NEAR(back.x, 250.0f, 1e-2f);
  EXPECT_NEAR(back.y, 1700.0f, 1e-2f);
}

// Worked for the 1000 x 1000 screen: the height limits the scale to 1000 / 1920, the reference
// becomes 562.5 wide, and half of the remaining 437.5 gives the offset of 218.75.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasFitTest,
                         ::testing::Values(ScreenCase{"Reference", 1080, 1920, 1.0f, {0, 0}},
                                           ScreenCase{"HalfSize", 540, 960, 0.5f, {0, 0}},
                                           ScreenCase{"WidePillarbox", 2160, 1920, 1.0f, {540, 0}},
                                           ScreenCase{"SquarePillarbox", 1000, 1000, 1000.0f / 1920, {218.75f, 0}},
                                           ScreenCase{"TallLetterbox", 1080, 2400, 1.0f, {0, 240}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, TransformScalesAboutThePivotSquashesAndMoves) {
  GameObject* o = MakeImage("bar", canvas, {100, 0}, {200, 100});
  auto* rt = o->GetComponent<RectTransform>();
  rt->pivot = {0, 0.5f};  // pivot at canvas (640, 960)
  o->transform.localScale = {2, 2, 1};
  o->transform.localEulerAngles = {0, 60, 0};  // cos 60 = squash 0.5
  o->transform.localPosition = {0, 50, 0};
  UiSystem::ComputeLayout();
  // Scaled by 2 the bar is 400 x 200, and the squash halves the width to 200. The pivot is on the
  // left edge, so x runs from 640 to 840. Vertically it is centred on 960 and then moved up by 50,
  // which gives 910 to 1110.
  ExpectRect(rt->CanvasRect(), {640, 910}, {840, 1110});
  EXPECT_NEAR(rt->EffectiveScale().x, 1.0f, 1e-4f);
  EXPECT_NEAR(rt->Squash(), 0.5f, 1e-4f);
  // Screen y runs down from the top: canvas y 1110 is screen y 810.
  ExpectRect(rt->ScreenRect(), {640, 810}, {840, 1010});
}

TEST_F(UiTest, ParentRotationCarriesChildrenAndTapsFollow) {
  GameObject* arm = GameObject::Create("arm", canvas);
  // With no size of its own the arm is just a point to turn about, at the canvas centre.
  Rect(arm, {0, 0}, {0, 0});
  arm->transform.localEulerAngles = {0, 0, 90};
  Button* tip = MakeButton("tip", arm, {300, 0}, {100, 40});
  UiSystem::ComputeLayout();
  auto* rt = tip->GetComponent<RectTransform>();
  // Turned a quarter counter-clockwise about the arm: 300 to the right becomes 300 up.
  EXPECT_NEAR(rt->CanvasRect().Center().x, 540.0f, 1e-3f);
  // CanvasRect keeps the untilted box around the moved centre, and the turn is reported apart from
  // it by Rotation. Hit testing has to combine the two.
  EXPECT_NEAR(rt->CanvasRect().Center().y, 1260.0f, 1e-3f);
  EXPECT_NEAR(rt->Rotation(), 90.0f, 1e-4f);
  glm::vec2 centre = UiSystem::ScreenCenter(tip->gameObject);
  Tap(centre + glm::vec2(40, 0));  // inside the unturned box, outside the turned one
  EXPECT_TRUE(clicks.empty());
  // The turned tip reaches 20 to either side and 50 up and down. This point, 40 above the centre,
  // is inside it but outside the unturned box, which reaches only 20 up. The tap before, 40 to the
  // side, was the reverse.
  Tap(centre + glm::vec2(0, -40));
  EXPECT_EQ(clicks, std::vector<std::string>{"tip"});
}

// --- Hit testing -------------------------------------------------------------------------------

TEST_F(UiTest, TopmostGraphicTakesTheTap) {
  MakeButton("back", canvas);
  MakeButton("front", canvas);
  // The canvas centre is where both buttons lie. Of two siblings the later one is on top, so
  // "front" gets the tap and "back" does not.
  TapCentre(canvas);
  EXPECT_EQ(clicks, std::vector<std::string>{"front"});
}

TEST_F(UiTest, ImageAboveAButtonBlocksItUnlessItLetsTapsThrough) {
  Button* button = MakeButton("button", canvas);
  GameObject* cover = MakeImage("cover", canvas, {0, 0}, {400, 400});
  cover->GetComponent<Image>()->color.a = 0.0f;  // invisible but still in the way
  TapCentre(button->gameObject);
  EXPECT_TRUE(clicks.empty());
  // Asks the same question without tapping: an object that something else covers at its centre
  // cannot receive a tap.
  EXPECT_FALSE(UiSystem::CanReceiveTap(button->gameObject));
  cover->GetComponent<Image>()->raycastTarget = false;
  TapCentre(button->gameObject);
  EXPECT_EQ(clicks, std::vector<std::string>{"button"});
}

TEST_F(UiTest, InactiveObjectIsNotHit) {
  MakeButton("back", canvas);
  Button* front = MakeButton("front", canvas);
  front->gameObject->SetActive(false);
  TapCentre(canvas);
  EXPECT_EQ(clicks, std::vector<std::string>{"back"});
  EXPECT_FALSE(UiSystem::CanReceiveTap(front->gameObject));
}

TEST_F(UiTest, ObjectShownAgainIsTappedWhereItIsNowNotWhereItWas) {
  GameObject* panel = MakeImage("panel", canvas, {-300, 0}, {300, 300});
  Button* button = MakeButton("button", panel, {0, 0}, {100, 100});
  engine.Tick(1.0f / 60.0f);
  // Kept from the frame before hiding, to be tapped again once the panel has moved. The button's
  // centre goes from x 240 to x 840 in the meantime.
  glm::vec2 before = UiSystem::ScreenCenter(button->gameObject);
  panel->SetActive(false);
  engine.Tick(1.0f / 60.0f);
  panel->GetComponent<RectTransform>()->anchoredPosition = {300, 0};  // moved while hidden
  panel->SetActive(true);
  TapCentre(button->gameObject);
  EXPECT_EQ(clicks, std::vector<std::string>{"button"});
  EXPECT_GT(UiSystem::ScreenCenter(button->gameObject).x, before.x);
  // Nothing lies at the old place any more, so the list of clicks must not grow.
  Tap(before);
  EXPECT_EQ(clicks, std::vector<std::string>{"button"});
}

TEST_F(UiTest, WindowClosedByExitStaysActiveButCatchesNoTaps) {
  MakeButton("menu", canvas);
  GameObject* window = MakeImage("window", canvas, {0, 0}, {600, 600});
  MakeButton("close", window);
  auto* animator = window->AddComponent<Animator>();
  animator->AddStandardStates();
  UiSystem::ComputeLayout();
  EXPECT_TRUE(UiSystem::CanReceiveTap(window));

  animator->Play("Exit");
  // One long frame carries the closing animation to its end, where the scale is zero.
  engine.Tick(0.3f);

  EXPECT_TRUE(window->activeInHierarchy());
  EXPECT_EQ(window->GetComponent<RectTransform>()->EffectiveScale(), glm::vec2(0.0f));
  EXPECT_FALSE(UiSystem::CanReceiveTap(window));
  // The window is still active and later in the hierarchy, but as a point it covers nothing, so
  // the tap reaches the menu button under it.
  TapCentre(canvas);
  EXPECT_EQ(clicks, std::vector<std::string>{"menu"});
  for (const UiDrawItem& item : UiSystem::DrawList()) EXPECT_EQ(item.object->name, "menu");
}

TEST_F(UiTest, NonInteractableButtonSwallowsTheTap) {
  MakeButton("back", canvas);
  Button* front = MakeButton("front", canvas);
  // The button stops clicking, but its image still catches the tap, so "back" under it gets
  // nothing.
  front->interactable = false;
  TapCentre(canvas);
  EXPECT_TRUE(clicks.empty());
  front->interactable = true;
  TapCentre(canvas);
  EXPECT_EQ(clicks, std::vector<std::string>{"front"});
}

TEST_F(UiTest, AGroupThatIsNotInteractableHoldsItsButtonsWithoutGreyingThem) {
  MakeButton("back", canvas);
  GameObject* window = MakeImage("window", canvas, {0, 0}, {600, 600});
  Button* front = MakeButton("front", window);
  auto* group = window->AddComponent<CanvasGroup>();
  group->interactable = false;
  TapCentre(canvas);
  EXPECT_TRUE(clicks.empty()) << "swallowed, not passed to the button below";
  EXPECT_FALSE(UiSystem::CanReceiveTap(front->gameObject));
  EXPECT_FALSE(front->IsInteractable());
  // The group stops the button without the disabled tint. Clearing the button's own interactable
  // flag does apply that tint, as the last test of the draw list shows.
  EXPECT_EQ(front->CurrentTint().a, front->colors.normalColor.a);
  group->interactable = true;
  TapCentre(canvas);
  EXPECT_EQ(clicks, std::vector<std::string>{"front"});
}

TEST_F(UiTest, TapOnAChildGraphicReachesTheAncestorButton) {
  Button* button = MakeButton("play", canvas, {0, 0}, {400, 200});
  // The icon lies two levels below the button, with a plain image between them, so the click has
  // to climb past an object that has no button.
  GameObject* icon = MakeImage("icon", MakeImage("frame", button->gameObject, {0, 0}, {300, 150}), {-100, 0}, {80, 80});
  GameObject* label = GameObject::Create("label", button->gameObject);
  Rect(label, {0, 0}, {400, 200});
  label->AddComponent<Text>()->text = "PLAY";  // labels let taps through
  UiSystem::ComputeLayout();

  // The hit test names the graphic itself, not the button that will handle the click. The label is
  // above the icon and covers it, yet it is not the one hit.
  EXPECT_EQ(UiSystem::HitTest(UiSystem::ScreenCenter(icon)), icon);
  TapCentre(icon);
  EXPECT_EQ(clicks, std::vector<std::string>{"play"});
  // At the button's centre the frame image is on top. A hit on a descendant still counts as the
  // button receiving the tap.
  EXPECT_TRUE(UiSystem::CanReceiveTap(button->gameObject));
  EXPECT_TRUE(UiSystem::CanReceiveTap(icon));
}

TEST_F(UiTest, HigherCanvasCatchesTapsAboveLowerOnes) {
  GameObject* overlay = MakeCanvas("overlay", 5);  // created after, drawn above
  MakeButton("popup", overlay);
  GameObject* under = MakeCanvas("under", -1);
  MakeButton("hidden", under);
  // Created last but on the canvas with order 0, so it loses to the popup on order 5: the sorting
  // order outweighs the order of creation.
  MakeButton("game", canvas);
  TapCentre(canvas);
  EXPECT_EQ(clicks, std::vector<std::string>{"popup"});
}

TEST_F(UiTest, ToggleFlipsAndHidesItsCheckMarkWhileOff) {
  GameObject* o = MakeImage("sound", canvas);
  auto* toggle = o->AddComponent<Toggle>();
  GameObject* check = MakeImage("check", o, {0, 0}, {50, 50});
  // The check mark is drawn only while the toggle is on. It also lies over the toggle's centre, so
  // the first tap hits it and reaches the toggle as its ancestor.
  toggle->graphic = check->GetComponent<Graphic>();
  std::vector<bool> changes;
  toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
  TapCentre(o);
  // The toggle starts on, so the first tap switches it off and the listener is told the new value.
  EXPECT_FALSE(toggle->isOn);
  EXPECT_EQ(changes, std::vector<bool>{false});
  for (const UiDrawItem& item : UiSystem::DrawList()) EXPECT_NE(item.object, check);
  TapCentre(o);
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

// --- Draw list ---------------------------------------------------------------------------------

TEST_F(UiTest, DrawListFollowsCanvasOrderThenHierarchy) {
  // Ties this canvas with "c", so the result also shows that canvases of equal order keep their
  // creation order. "b" stays at 0 and comes first. Inside a canvas a parent comes before its
  // children, and those before the parent's next sibling, hence a1, a2, a3.
  canvas->GetComponent<Canvas>()->sortingOrder = 1;
  GameObject* a1 = MakeImage("a1", canvas);
  MakeImage("a2", a1);
  MakeImage("a3", canvas);
  MakeImage("b1", MakeCanvas("b", 0));
  MakeImage("c1", MakeCanvas("c", 1));
  UiSystem::ComputeLayout();
  std::vector<std::string> order;
  for (const UiDrawItem& item : UiSystem::DrawList()) order.push_back(item.object->name);
  EXPECT_EQ(order, (std::vector<std::string>{"b1", "a1", "a2", "a3", "c1"}));
}

// The draw list walks the last layout's record of objects, their graphics and rectangles; a walk
// of the hierarchy itself must give the same list after every kind of change between frames.
TEST_F(UiTest, DrawListFromTheLastLayoutMatchesAWalkFromScratch) {
  GameObject* panel = MakeImage("panel", canvas, {0, 0}, {600, 600});
  GameObject* both = MakeImage("both", panel, {50, 0}, {200, 100});
  // A second graphic on the same object, so the list has to carry two items for it and keep the
  // right one when either is disabled.
  Text* label = both->AddComponent<Text>();
  label->text = "two graphics";
  GameObject* plain = MakeImage("plain", panel, {-50, 0});
  GameObject* other = MakeImage("other", MakeCanvas("top", 2));
  // Copies the compared fields into tuples, which have ready-made equality. The pointers show that
  // the same graphic, rectangle, object and canvas come in the same order.
  auto drawn = [](const std::vector<UiDrawItem>& items) {
    std::vector<std::tuple<const Graphic*, const RectTransform*, const GameObject*, const Canvas*, float, float, float>> out;
    for (const UiDrawItem& i : items)
      out.emplace_back(i.graphic, i.rect, i.object, i.canvas, i.screenRect.min.x, i.color.a, i.opacity);
    return out;
  };
  // The changes build on each other, as in the layout test: "the first disabled" turns the label
  // back on, and "a graphic added" shows the object shut just before.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"nothing", [] {}},
      {"a second graphic disabled", [&] { label->SetEnabled(false); }},
      {"the first disabled", [&] { label->SetEnabled(true); both->GetComponent<Image>()->SetEnabled(false); }},
      {"moved and faded", [&] { plain->transform.localPosition.x = 120; plain->GetComponent<Image>()->color.a = 0.5f; }},
      {"an object shut", [&] { both->SetActive(false); }},
      {"a graphic added", [&] { both->SetActive(true); plain->AddComponent<Text>()->text = "new"; }},
      {"a canvas moved up", [&] { other->GetParent()->GetComponent<Canvas>()->sortingOrder = -1; }},
  };
  for (const auto& [what, change] : changes) {
    change();
    UiSystem::ComputeLayout();
    // Copied before the hierarchy is marked as changed, since from then on DrawList takes the
    // other path. No layout runs in between, so both lists read the same rectangles.
    auto fromLayout = drawn(UiSystem::DrawList());
    Engine::HierarchyChanged();  // the record no longer matches: the walk starts from the roots
    EXPECT_EQ(fromLayout, drawn(UiSystem::DrawList())) << what;
  }
}

TEST_F(UiTest, DrawListCarriesOpacityTintAndMirroring) {
  GameObject* panel = MakeImage("panel", canvas, {0, 0}, {600, 600});
  panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
  GameObject* card = MakeImage("card", panel);
  card->AddComponent<CanvasGroup>()->alpha = 0.5f;
  // Half a turn about y gives a cosine of -1: the full width, but mirrored. That is why only flipX
  // is set and the rectangle keeps its size.
  card->transform.localEulerAngles = {0, 180, 0};  // turned over
  card->GetComponent<Image>()->color = {1, 0, 0, 0.8f};
  card->AddComponent<Button>()->interactable = false;
  UiSystem::ComputeLayout();
  std::vector<UiDrawItem> items = UiSystem::DrawList();
  // Stops the test if the count is wrong, because the second item is read next. The panel comes
  // first as the parent, then the card.
  ASSERT_EQ(items.size(), 2u);
  const UiDrawItem& item = items[1];
  EXPECT_EQ(item.object, card);
  // Group alphas multiply down the hierarchy: 0.5 of the panel times 0.5 of the card.
  EXPECT_FLOAT_EQ(item.opacity, 0.25f);
  EXPECT_TRUE(item.flipX);
  EXPECT_FALSE(item.flipY);
  // A default block holds the same tints as the card's button, whose colors were left alone, so
  // the test does not repeat the numbers.
  ColorBlock tints;
  EXPECT_FLOAT_EQ(item.color.r, tints.disabledColor.r);
  EXPECT_FLOAT_EQ(item.color.g, 0.0f);
  // The item's colour already has everything multiplied in: the image's own alpha of 0.8, the
  // disabled tint and the group opacity of 0.25.
  EXPECT_FLOAT_EQ(item.color.a, 0.8f * tints.disabledColor.a * 0.25f);
  ExpectRect(item.screenRect, {440, 860}, {640, 1060});
}
}  // namespace
