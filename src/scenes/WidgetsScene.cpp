/*
 * Builds a fixed showcase canvas in one pass. Background, ShadowedPanel, Icon and StyledButton
 * wrap the UI builder and pair each picture with a flat colour from the palette defaults; on top
 * of them sits one function per section of the screen. RegisterWidgetsScene gives the engine a
 * function that makes the canvas and calls the sections in turn. The sections share two things: a
 * tap count held by shared_ptr and the counter label, both captured by the handlers of the top bar
 * and the buttons. Everything else is placed by hand-written coordinates, so moving one section
 * does not move its neighbours.
 */
#include "scenes/WidgetsScene.h"

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/SceneStyle.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace {
// The generated art's palette, as its defaults (no file is read while the program starts).
const ScenePalette kStyle;
// The palette of the generated art (UI/palette.txt).
constexpr Color kDisabled{0.80f, 0.74f, 0.63f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// A sliced background in the art's look, or a flat one in `flat` when the art is missing.
Image* Background(GameObject* parent, const std::string& name, const UiLayout& layout, const std::string& art,
                  float border, Color flat) {
  // The colour tints the sprite, so a loaded picture gets white to keep its own colours; `flat` is
  // used when UiArt returned null and the panel has nothing else to show.
  SpritePtr sprite = UiArt(art, border);
  Image* image = UiBuilder::Panel(parent, name, layout, sprite ? kWhite : flat, sprite);
  image->type = ImageType::SLICED;
  return image;
}

// A panel with its soft drop shadow under it.
Image* ShadowedPanel(GameObject* parent, const std::string& name, const UiLayout& layout, const std::string& art,
                     Color flat) {
  // The shadow is built before the panel so that it lies under it. Growing it by 24 adds 12 on
  // each side, and the shift of 12 down then leaves it level with the panel's top edge and 24
  // below its bottom edge. When the shadow picture is missing the panel is built without one.
  if (SpritePtr shadow = UiArt("shadow", 56.0f)) {
    UiLayout under = layout;
    under.position += glm::vec2(0.0f, -12.0f);
    under.size += glm::vec2(24.0f, 24.0f);
    Image* s = UiBuilder::Panel(parent, name + "Shadow", under, kWhite, shadow);
    s->type = ImageType::SLICED;
    s->raycastTarget = false;
  }
  Image* panel = Background(parent, name, layout, art, 48.0f, flat);
  // The panel is a backdrop, so it lets taps through; widgets built on it take their own.
  panel->raycastTarget = false;
  return panel;
}

// An unsliced picture that keeps its proportions inside `layout` and takes no taps, so it can lie
// on a button or toggle without stealing its input. It falls back to a flat colour in the same way
// as Background.
Image* Icon(GameObject* parent, const std::string& name, const std::string& art, const UiLayout& layout, Color flat) {
  SpritePtr sprite = UiArt(art);
  Image* image = UiBuilder::Panel(parent, name, layout, sprite ? kWhite : flat, sprite);
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

::Button* StyledButton(GameObject* parent, const std::string& name, const std::string& caption, const UiLayout& layout,
                       const std::string& art, Color flat, std::function<void()> onClick) {
  ButtonStyle style;
  // Art and fill are both handed over here, with no test for missing art: unlike in Background,
  // the choice between them is left to the builder.
  style.art = UiArt(art, 36.0f);
  style.fill = flat;
  style.fontSize = 44;
  style.outline = 0.0f;
  style.inset = 8.0f;
  style.lift = 6.0f;  // the art has a lip under the face; the caption sits on the face
  return UiBuilder::StyledButton(parent, name, layout, std::move(onClick), caption, style);
}

// The hearts and coins are fixed text; only the back button acts, and it counts a tap instead of
// leaving the scene. The bar's children are placed from the bar's own centre.
void TopBar(GameObject* canvas, const std::shared_ptr<int>& taps, Ref<Text> counter) {
  Image* bar = Background(canvas, "topBar", UiLayout::TopStrip(170.0f), "panel_dark", 48.0f, kStyle.night);
  GameObject* top = bar->gameObject;
  UiBuilder::Label(top, "title", "EMBLEMIX", UiLayout::Centered({0, 0}, {420, 120}), 64, TextAnchor::MIDDLE_CENTER, kStyle.cream)
      ->bold = true;
  ::Button* back = UiBuilder::Button(top, "backButton", UiLayout::Centered({-460, 0}, {110, 110}), nullptr, "",
                                     kWhite, UiArt("icon_back"));
  // The proportions belong to the Image on the button's object, not to the Button, so they are set
  // through GetComponent.
  back->gameObject->GetComponent<Image>()->preserveAspect = true;
  // The handler outlives this function, so it copies the shared_ptr, which keeps the count alive,
  // and a Ref to the label, which is tested before each use. The text is rewritten whole from the
  // count and must keep the wording of the label's initial text.
  back->onClick.AddListener([taps, counter] {
    ++*taps;
    if (counter) counter->text = "Toques: " + std::to_string(*taps) + " · Taps: " + std::to_string(*taps);
  });
  Icon(top, "heartIcon", "icon_heart", UiLayout::Centered({250, 0}, {80, 80}), kStyle.danger);
  UiBuilder::Label(top, "heartCount", "3", UiLayout::Centered({315, 0}, {60, 80}), 48, TextAnchor::MIDDLE_LEFT, kStyle.cream);
  Icon(top, "coinIcon", "icon_coin", UiLayout::Centered({390, 0}, {80, 80}), kStyle.primary);
  UiBuilder::Label(top, "coinCount", "250", UiLayout::Centered({475, 0}, {100, 80}), 48, TextAnchor::MIDDLE_LEFT, kStyle.cream);
}

// Two rows of buttons: three ordinary ones at y 580, and at y 430 one held in the pressed look
// beside a disabled one. All five are given the same handler.
void Buttons(GameObject* canvas, const std::shared_ptr<int>& taps, Ref<Text> counter) {
  UiBuilder::Label(canvas, "buttonsTitle", "Botones · Buttons", UiLayout::Centered({0, 700}, {960, 70}), 44,
                   TextAnchor::MIDDLE_LEFT, kStyle.ink)->bold = true;
  // Each button receives its own copy of this closure, but the copies point at one int, so taps on
  // different buttons, and on the back button of the top bar, add up in one total.
  auto count = [taps, counter] {
    ++*taps;
    if (counter) counter->text = "Toques: " + std::to_string(*taps) + " · Taps: " + std::to_string(*taps);
  };
  StyledButton(canvas, "playButton", "Jugar", UiLayout::Centered({-320, 580}, {300, 130}), "button_primary", kStyle.primary, count);
  StyledButton(canvas, "shopButton", "Tienda", UiLayout::Centered({0, 580}, {300, 130}), "button_secondary", kStyle.secondary, count);
  StyledButton(canvas, "exitButton", "Salir", UiLayout::Centered({320, 580}, {300, 130}), "button_danger", kStyle.danger, count);
  // The pressed look, held: the tint a button shows for a moment after a tap.
  ::Button* pressed =
      StyledButton(canvas, "pressedButton", "Pulsado", UiLayout::Centered({-160, 430}, {300, 130}), "button_primary", kStyle.primary, count);
  // Only the resting tint changes, so this button still takes taps and counts them.
  pressed->colors.normalColor = pressed->colors.pressedColor;
  ::Button* disabled = StyledButton(canvas, "disabledButton", "Inactivo", UiLayout::Centered({160, 430}, {300, 130}),
                                    "button_disabled", kDisabled, count);
  // It carries the counting handler like the others; this flag is what makes it inactive.
  disabled->interactable = false;
}

// Two mirrored rows on one panel. The Spanish badge spans x -445 to -355 and its text -330 to 430,
// left-aligned; the English row swaps the sides and aligns right. Each keeps a gap of 25 between
// badge and text, so a wider badge needs the label moved too.
void Labels(GameObject* canvas) {
  GameObject* panel = ShadowedPanel(canvas, "labelsPanel", UiLayout::Centered({0, 180}, {960, 300}), "panel", kStyle.panel)->gameObject;
  Icon(panel, "badgeEs", "badge_es", UiLayout::Centered({-400, 70}, {90, 90}), kStyle.danger);
  UiBuilder::Label(panel, "spanishLabel", "¿Cuál es este emblema? ¡Acierta y gana monedas! Año, niño, canción.",
                   UiLayout::Centered({50, 70}, {760, 120}), 38, TextAnchor::MIDDLE_LEFT, kStyle.ink);
  Icon(panel, "badgeEn", "badge_en", UiLayout::Centered({400, -70}, {90, 90}), kStyle.night);
  UiBuilder::Label(panel, "englishLabel", "Which emblem is this? Guess right and win coins!",
                   UiLayout::Centered({-50, -70}, {760, 120}), 38, TextAnchor::MIDDLE_RIGHT, kStyle.ink);
}

// Shows one picture per fill method or origin, each over a faint full copy of itself so that the
// part left out by the fill can still be seen.
void Fills(GameObject* canvas) {
  UiBuilder::Label(canvas, "fillsTitle", "Rellenos · Fills", UiLayout::Centered({0, -20}, {960, 70}), 44,
                   TextAnchor::MIDDLE_LEFT, kStyle.ink)->bold = true;
  struct Case {
    const char* name;
    const char* art;
    FillMethod method;
    int origin;
    float amount;
    const char* caption;
  };
  // The caption is written by hand beside the amount (0.7 goes with "70%"), so the two have to be
  // changed together.
  const Case cases[] = {
      {"fillHorizontal", "icon_coin", FillMethod::HORIZONTAL, Image::ORIGIN_LEFT, 0.5f, "50%"},
      {"fillVertical", "icon_heart", FillMethod::VERTICAL, Image::ORIGIN_BOTTOM, 0.7f, "70%"},
      {"fillRadial", "icon_star", FillMethod::RADIAL_360, Image::ORIGIN_360_TOP, 0.25f, "25%"},
      {"fillRadialWide", "icon_wheel", FillMethod::RADIAL_360, Image::ORIGIN_360_BOTTOM, 0.75f, "75%"},
  };
  // Four columns 240 apart, at -360, -120, 120 and 360, centred on the canvas. A fifth case would
  // need a new start and step to stay centred.
  float x = -360.0f;
  for (const Case& c : cases) {
    // The ghost is built first, at the same place and size, so it lies behind the filled picture.
    Image* ghost = Icon(canvas, std::string(c.name) + "Ghost", c.art, UiLayout::Centered({x, -140}, {150, 150}), kDisabled);
    ghost->color.a = 0.25f;
    Image* image = Icon(canvas, c.name, c.art, UiLayout::Centered({x, -140}, {150, 150}), kStyle.primary);
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillAmount = c.amount;
    UiBuilder::Label(canvas, std::string(c.name) + "Label", c.caption, UiLayout::Centered({x, -245}, {200, 50}), 34,
                     TextAnchor::MIDDLE_CENTER, kStyle.ink);
    x += 240.0f;
  }
}

// Two toggles with opposite starting states, so both looks show at once, and a separate scroll bar
// on the same line.
void Toggles(GameObject* canvas) {
  struct Case {
    const char* name;
    const char* off;
    const char* on;
    float x;
    bool isOn;
  };
  const Case cases[] = {{"musicToggle", "icon_music_off", "icon_music_on", -430, true},
                        {"soundToggle", "icon_sound_off", "icon_sound_on", -300, false}};
  for (const Case& c : cases) {
    Image* face = Background(canvas, c.name, UiLayout::Centered({c.x, -340}, {120, 120}), "panel", 48.0f, kStyle.panel);
    face->pixelsPerUnitMultiplier = 2.0f;
    auto* toggle = face->gameObject->AddComponent<Toggle>();
    // The off picture shows only while the on picture (the toggle's graphic) is hidden.
    Image* off = Icon(face->gameObject, std::string(c.name) + "Off", c.off, UiLayout::Fill(14.0f), kDisabled);
    Image* on = Icon(face->gameObject, std::string(c.name) + "On", c.on, UiLayout::Fill(14.0f), kStyle.secondary);
    // The toggle is handed only the on picture; the off picture is unknown to it and has to be
    // switched by the code below.
    toggle->graphic = on;
    toggle->isOn = c.isOn;
    // The starting state is set by hand, because the listener that keeps the off picture in step
    // is added only after isOn has been assigned.
    off->SetEnabled(!c.isOn);
    Ref<Image> offRef = off;
    toggle->onValueChanged.AddListener([offRef](bool isOn) {
      if (offRef) offRef->SetEnabled(!isOn);
    });
  }
  // A scroll bar on its own, a third of the way.
  Image* track = Background(canvas, "scrollbar", UiLayout::Centered({170, -340}, {600, 44}), "panel_dark", 48.0f, kStyle.night);
  track->pixelsPerUnitMultiplier = 2.0f;
  auto* bar = track->gameObject->AddComponent<Scrollbar>();
  Image* handle = Background(track->gameObject, "scrollbarHandle", UiLayout::Fill(), "button_primary", 36.0f, kStyle.primary);
  handle->pixelsPerUnitMultiplier = 2.0f;
  // The bar moves and sizes this rectangle; a size of 0.25 makes the handle a quarter of the
  // track.
  bar->handleRect = handle->rectTransform();
  bar->size = 0.25f;
  bar->value = 0.33f;
}

// Nests frame, scroll view, viewport and content, with the rows in the content. The scroll bar
// hangs on the frame rather than in the view, so it stays put while the rows move.
void ScrollList(GameObject* canvas) {
  GameObject* frame = ShadowedPanel(canvas, "listPanel", UiLayout::Centered({-250, -640}, {460, 440}), "panel", kStyle.panel)->gameObject;
  GameObject* view = UiBuilder::Node(frame, "scrollList", UiLayout::Fill(24.0f));
  // Taking 40 off the width and moving the view 20 to the left keeps its left edge in place and
  // frees a strip on the right for the scroll bar. The view is then 460 - 48 - 40 = 372 wide, just
  // enough for rows of 370.
  view->GetComponent<RectTransform>()->sizeDelta.x -= 40.0f;
  view->GetComponent<RectTransform>()->anchoredPosition.x = -20.0f;
  GameObject* viewport = UiBuilder::Node(view, "Viewport", UiLayout::Fill());
  // Twelve rows of 70 and eleven gaps of 10 make 950. The row count, row height and spacing are
  // repeated below and must change together with this sum.
  UiLayout contentLayout = UiLayout::TopStrip(12 * 70.0f + 11 * 10.0f);
  GameObject* content = UiBuilder::Node(viewport, "Content", contentLayout);
  auto* column = content->AddComponent<VerticalLayoutGroup>();
  column->spacing = 10.0f;
  for (int i = 1; i <= 12; ++i) {
    // The centred position is a placeholder, as the column layout places the rows; the size gives
    // the height of 70 that the content's length was worked out from.
    Image* row = UiBuilder::Panel(content, "row" + std::to_string(i), UiLayout::Centered({0, 0}, {370, 70}),
                                  i % 2 ? Color{1.0f, 0.93f, 0.78f, 1.0f} : kStyle.cream);
    row->raycastTarget = false;
    UiBuilder::Label(row->gameObject, "rowLabel", "Nivel " + std::to_string(i) + " · Level " + std::to_string(i),
                     UiLayout::Fill(12.0f), 32, TextAnchor::MIDDLE_LEFT, kStyle.ink);
  }
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = content->GetComponent<RectTransform>();
  scroll->normalizedPosition = {0.0f, 0.8f};
  UiLayout barLayout;
  // Both anchors sit on the frame's right edge and span its full height, so the width is an
  // absolute 20 while the height is the frame's less 48, here 392, which matches the view's margin
  // of 24 at top and bottom.
  barLayout.anchorMin = {1.0f, 0.0f};
  barLayout.anchorMax = {1.0f, 1.0f};
  barLayout.position = {-28.0f, 0.0f};
  barLayout.size = {20.0f, -48.0f};
  Image* track = UiBuilder::Panel(frame, "listScrollbar", barLayout, Color{0.89f, 0.83f, 0.71f, 1.0f});
  auto* bar = track->gameObject->AddComponent<Scrollbar>();
  bar->direction = ScrollbarDirection::BOTTOM_TO_TOP;
  bar->handleRect = UiBuilder::Panel(track->gameObject, "handle", UiLayout::Fill(), kStyle.secondary)->rectTransform();
  scroll->verticalScrollbar = bar;
}

// Twelve icons in rows of four. The columns take 4 * 90 + 3 * 12 = 396 of the 420 left inside the
// margins, so larger cells or a fifth column would not fit.
void IconGrid(GameObject* canvas) {
  GameObject* frame = ShadowedPanel(canvas, "gridPanel", UiLayout::Centered({250, -640}, {460, 440}), "panel", kStyle.panel)->gameObject;
  GameObject* grid = UiBuilder::Node(frame, "iconGrid", UiLayout::Fill(20.0f));
  auto* layout = grid->AddComponent<GridLayoutGroup>();
  layout->cellSize = {90.0f, 90.0f};
  layout->spacing = {12.0f, 12.0f};
  layout->constraint = GridLayoutGroup::Constraint::FIXED_COLUMN_COUNT;
  layout->constraintCount = 4;
  layout->childAlignment = TextAnchor::MIDDLE_CENTER;
  const char* icons[] = {"icon_heart", "icon_coin", "icon_bomb", "icon_magnifier", "icon_music_on", "icon_sound_on",
                         "badge_es", "badge_en", "icon_back", "icon_share", "icon_star", "icon_gift"};
  const Color flats[] = {kStyle.danger, kStyle.primary, kStyle.ink, kStyle.secondary};
  int i = 0;
  // The four fallback colours repeat along the list, so neighbours in a row differ even without
  // art; the fifth icon gets the first colour again. Each object is named after its picture.
  for (const char* icon : icons) Icon(grid, icon, icon, UiLayout::Centered({0, 0}, {90, 90}), flats[i++ % 4]);
}
}  // namespace

// Nothing is built here: the function runs when the engine builds the scene. The tap count is
// created inside it, so every build starts from zero.
void RegisterWidgetsScene(Engine& engine, int index) {
  engine.RegisterScene(index, "widgets", [] {
    GameObject* canvas = UiBuilder::Canvas("widgets");
    UiBuilder::Panel(canvas, "background", UiLayout::Fill(), kStyle.cream)->raycastTarget = false;
    auto taps = std::make_shared<int>(0);
    // The counter exists before the top bar and the buttons because their handlers take a
    // reference to it.
    Text* counter = UiBuilder::Label(canvas, "counter", "Toques: 0 · Taps: 0", UiLayout::BottomStrip(90.0f, 20.0f), 40,
                                     TextAnchor::MIDDLE_CENTER, kStyle.ink);
    TopBar(canvas, taps, counter);
    Buttons(canvas, taps, counter);
    Labels(canvas);
    Fills(canvas);
    Toggles(canvas);
    ScrollList(canvas);
    IconGrid(canvas);
  });
}
