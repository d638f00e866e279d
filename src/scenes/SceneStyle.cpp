#include "scenes/SceneStyle.h"

#include <optional>
#include <sstream>

#include "platform/render/FrameLook.h"
#include "platform/resources/Resources.h"
#include "platform/ui/OverlayLook.h"
#include "platform/ui/Text.h"

namespace {
Color Hex(const std::string& text, Color fallback) {
  if (text.size() != 7 || text[0] != '#') return fallback;
  try {
    return ScenePalette::FromRgb(std::uint32_t(std::stoul(text.substr(1), nullptr, 16)));
  } catch (const std::exception&) {
    return fallback;
  }
}
}  // namespace

ScenePalette ScenePalette::Load() {
  ScenePalette p;
  std::optional<std::string> text = Resources::LoadText("UI/palette");
  if (!text) return p;
  std::istringstream lines(*text);
  std::string name, value;
  while (lines >> name >> value) {
    Color* slot = name == "ink"           ? &p.ink
                  : name == "night"       ? &p.night
                  : name == "night_light" ? &p.nightLight
                  : name == "cream"       ? &p.cream
                  : name == "panel"       ? &p.panel
                  : name == "panel_edge"  ? &p.panelEdge
                  : name == "primary"     ? &p.primary
                  : name == "secondary"   ? &p.secondary
                  : name == "danger"      ? &p.danger
                  : name == "gold"        ? &p.gold
                  : name == "sky"         ? &p.sky
                  : name == "leaf"        ? &p.leaf
                  : name == "secondary_text" ? &p.secondaryText
                                          : nullptr;
    if (slot) *slot = Hex(value, *slot);
  }
  return p;
}

void DressEngine(const ScenePalette& palette) {
  OverlayLook& look = OverlayLook::Current();
  look.card = palette.panel;
  look.ink = palette.ink;
  look.caption = palette.cream;
  look.primary = palette.primary;
  look.secondary = palette.secondary;
  look.shade = palette.night;
  look.shade.a = 0.72f;
  FrameLook& frame = FrameLook::Current();
  frame.bars = palette.ink;
  frame.ringOuter = palette.ink;
  frame.ringInner = palette.gold;
}

Text* Outlined(Text* label, const ScenePalette& palette, float width) {
  label->outlineWidth = width;
  label->outlineColor = palette.ink;
  return label;
}

SpritePtr UiArt(const std::string& name, float border) {
  SpritePtr sprite = Resources::LoadSprite("UI/" + name);
  if (sprite && border > 0.0f) sprite->border = glm::vec4(border);
  return sprite;
}
