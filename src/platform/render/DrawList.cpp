#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {
// Rectangles that do not meet collapse to zero size instead of going negative: x 0 to 10 against
// 20 to 30 gives 20 to 20, and Build drops commands with such a clip.
UiRect Intersect(const UiRect& a, const UiRect& b) {
  UiRect r{glm::max(a.min, b.min), glm::min(a.max, b.max)};
  r.max = glm::max(r.max, r.min);
  return r;
}

// Viewports of the scroll views in the scene, by object, with their screen rectangles: a few at
// most, so a list.
using Viewports = std::vector<std::pair<const GameObject*, UiRect>>;
void FindViewports(Viewports& out) {
  out.clear();
  Engine::Current().ForEachObjectOfType<ScrollRect>([&](ScrollRect* view) {
    RectTransform* content = view->IsEnabled() ? view->content.Get() : nullptr;
    GameObject* port = content ? content->gameObject->GetParent() : nullptr;
    if (!port) return;
    auto* rt = port->GetComponent<RectTransform>();
    if (!rt || !rt->IsLaidOut()) return;
    auto same = std::find_if(out.begin(), out.end(), [&](const auto& v) { return v.first == port; });
    if (same != out.end()) same->second = rt->ScreenRect();
    else out.emplace_back(port, rt->ScreenRect());
  });
}

// Mirrors a part of the graphic's rectangle the way the graphic itself is mirrored.
UiRect MirrorPart(UiRect part, const UiRect& whole, bool flipX, bool flipY) {
  // Reflects about the middle of whole: in 0 to 100, a part from 0 to 30 becomes 70 to 100.
  // Minimum and maximum trade places so the rectangle stays the right way round.
  if (flipX) part = {{whole.min.x + whole.max.x - part.max.x, part.min.y}, {whole.min.x + whole.max.x - part.min.x, part.max.y}};
  if (flipY) part = {{part.min.x, whole.min.y + whole.max.y - part.max.y}, {part.max.x, whole.min.y + whole.max.y - part.min.y}};
  return part;
}

// Shrinks dest to the picture's aspect, centred.
UiRect FitAspect(const UiRect& dest, glm::vec2 pictureSize) {
  glm::vec2 size = dest.Size();
  if (pictureSize.x <= 0 || pictureSize.y <= 0 || size.x <= 0 || size.y <= 0) return dest;
  // The smaller ratio wins so that both sides fit: a 100 x 50 picture in 200 x 200 has ratios 2
  // and 4 and becomes 200 x 100.
  float scale = std::min(size.x / pictureSize.x, size.y / pictureSize.y);
  return UiRect::FromCenter(dest.Center(), pictureSize * scale);
}

// A horizontal or vertical fill: the kept part of source and dest (unmirrored).
void CropFill(const Image& image, float fill, DrawCommand& c) {
  UiRect& d = c.dest;
  UiRect& s = c.source;
  if (image.fillMethod == FillMethod::HORIZONTAL) {
    float dw = d.Size().x * fill, sw = s.Size().x * fill;
    if (image.fillOrigin == Image::ORIGIN_RIGHT) {
      d.min.x = d.max.x - dw;
      s.min.x = s.max.x - sw;
    } else {
      d.max.x = d.min.x + dw;
      s.max.x = s.min.x + sw;
    }
  } else {
    float dh = d.Size().y * fill, sh = s.Size().y * fill;
    if (image.fillOrigin == Image::ORIGIN_TOP) {
      d.max.y = d.min.y + dh;
      s.max.y = s.min.y + sh;
    } else {  // from the bottom, which is the larger y on screen and in the picture
      d.min.y = d.max.y - dh;
      s.min.y = s.max.y - sh;
    }
  }
}

bool AddImage(const Image& image, const RectTransform& rt, DrawCommand& c) {
  float fill = image.VisibleFill();
  if (fill <= 0.0f) return false;
  const Texture2D* texture = image.sprite ? image.sprite->texture.get() : nullptr;
  if (image.sprite && (!texture || !texture->IsValid())) return false;  // the texture logged why
  if (texture) {
    c.kind = DrawCommand::Kind::IMAGE;
    c.texture = image.sprite->texture;
    c.textureVersion = texture->Version();
    c.source = {{0.0f, 0.0f}, {float(texture->Width()), float(texture->Height())}};
    if (image.preserveAspect) c.dest = FitAspect(c.dest, c.source.Size());
  }
  if (texture && image.type == ImageType::SLICED) {
    glm::vec4 b = image.sprite->border;
    if (b != glm::vec4(0.0f)) {
      c.border = b;
      // The lower bound of 1e-3 rules out a division by zero. A multiplier of 2 makes the border
      // half as wide on screen.
      float perPixel = Canvas::ScaleFactor() / std::max(image.pixelsPerUnitMultiplier, 1e-3f);
      c.borderScale = glm::abs(rt.EffectiveScale()) * perPixel;
      return true;  // a sliced picture ignores the fill
    }
  }
  if (fill >= 1.0f || image.fillMethod == FillMethod::NONE) return true;
  if (image.fillMethod == FillMethod::RADIAL_360) {
    c.kind = DrawCommand::Kind::PIE;
    c.fillAmount = fill;
    c.fillOrigin = image.fillOrigin;
    c.clockwise = image.fillClockwise;
    return true;
  }
  // Kept before cropping, because the mirrored part has to land on the far side of the full image,
  // not within its own cropped rectangle.
  UiRect whole = c.dest;
  CropFill(image, fill, c);
  c.dest = MirrorPart(c.dest, whole, c.flipX, c.flipY);
  return true;
}

bool AddRawImage(const RawImage& raw, DrawCommand& c) {
  // c is still a FILL here, so a missing texture draws a plain rectangle in the item's colour.
  if (!raw.texture) return true;
  if (!raw.texture->IsValid()) return false;
  float w = float(raw.texture->Width()), h = float(raw.texture->Height());
  // Because y is turned over below, uv 0 to 0.25 of a 100 pixel high picture selects rows 75 to
  // 100.
  glm::vec2 uvMin = glm::clamp(raw.uvRect.min, 0.0f, 1.0f), uvMax = glm::clamp(raw.uvRect.max, 0.0f, 1.0f);
  if (uvMax.x <= uvMin.x || uvMax.y <= uvMin.y) return false;
  c.kind = DrawCommand::Kind::IMAGE;
  c.texture = raw.texture;
  c.textureVersion = raw.texture->Version();
  // uvRect counts from the bottom; picture rows count from the top.
  c.source = {{uvMin.x * w, (1.0f - uvMax.y) * h}, {uvMax.x * w, (1.0f - uvMin.y) * h}};
  return true;
}

bool AddText(const Text& label, const RectTransform& rt, DrawCommand& c) {
  if (label.text.empty() || label.fontSize <= 0) return false;
  glm::vec2 scale = glm::abs(rt.EffectiveScale());
  if (scale.x <= 0.0f || scale.y <= 0.0f) return false;
  c.kind = DrawCommand::Kind::TEXT;
  c.text = label.text;
  // Laid out at the size the label has without animation, so a label that scales in or out
  // reuses the same rendered text on every frame of the tween.
  c.fontPixels = std::max(1, int(std::lround(float(label.fontSize) * Canvas::ScaleFactor())));
  c.wrapWidth = std::max(1, int(std::lround(c.dest.Size().x / scale.x)));
  c.alignment = label.alignment;
  c.bold = label.bold;
  c.textScale = scale;
  // Every label shrinks to fit its rectangle, down to its smallest readable size.
  c.minFontPixels = std::max(1, int(std::lround(float(label.SmallestSize()) * Canvas::ScaleFactor())));
  c.fitHeight = std::max(1, int(std::lround(c.dest.Size().y / scale.y)));
  if (label.outlineWidth > 0) {
    c.outlinePixels = std::max(1, int(std::lround(label.outlineWidth * Canvas::ScaleFactor())));
    c.outlineColor = label.outlineColor;
  }
  return true;
}
}  // namespace

std::vector<DrawCommand> DrawList::Build() {
  std::vector<DrawCommand> commands;
  Build(commands);
  return commands;
}

void DrawList::Build(std::vector<DrawCommand>& commands) {
  // Kept from frame to frame: the lists, and the commands' own strings, keep their storage.
  thread_local std::vector<UiDrawItem> items;
  thread_local Viewports viewports;
  UiSystem::DrawList(items);
  FindViewports(viewports);
  size_t count = 0;
  for (const UiDrawItem& item : items) {
    const RectTransform* rt = item.rect;
    if (!rt) continue;
    if (count == commands.size()) commands.emplace_back();
    DrawCommand& c = commands[count];
    c = DrawCommand();
    c.dest = item.screenRect;
    c.pivot = item.screenRect.Center();
    c.rotation = item.rotation;
    c.flipX = item.flipX;
    c.flipY = item.flipY;
    c.color = item.color;
    c.object = item.object;
    if (!viewports.empty())
      for (const GameObject* o = item.object->GetParent(); o; o = o->GetParent())
        for (const auto& [port, rect] : viewports)
          if (port == o) {
            c.clip = c.clipped ? Intersect(c.clip, rect) : rect;
            c.clipped = true;
          }
    bool keep = false;
    switch (item.graphic->GraphicKind()) {
      case Graphic::Kind::IMAGE: keep = AddImage(static_cast<const Image&>(*item.graphic), *rt, c); break;
      case Graphic::Kind::RAW_IMAGE: keep = AddRawImage(static_cast<const RawImage&>(*item.graphic), c); break;
      case Graphic::Kind::TEXT: keep = AddText(static_cast<const Text&>(*item.graphic), *rt, c); break;
      case Graphic::Kind::OTHER: break;
    }
    if (!keep || (c.clipped && (c.clip.Size().x <= 0 || c.clip.Size().y <= 0))) continue;
    ++count;
  }
  commands.resize(count);
}

namespace {
// The rounded ring as a 9-slice picture: the outer band's colour outside the inner one's, each
// RING_BAND / 2 picture pixels wide, round corners of the given inner radius (picture pixels),
// anti-aliased.
constexpr float RING_BAND = 8.0f;

std::shared_ptr<Texture2D> RoundRing(float innerRadius, Color outerBand, Color innerBand) {
  static std::shared_ptr<Texture2D> cached;
  static float cachedRadius = -1.0f;
  static Color cachedOuter, cachedInner;
  if (cached && cachedRadius == innerRadius && cachedOuter == outerBand && cachedInner == innerBand) return cached;
  float outer = innerRadius + RING_BAND;
  int border = int(std::ceil(outer));
  int size = 2 * border + 2;
  auto texture = std::make_shared<Texture2D>(size, size);
  float half = float(size) * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Distance to the outer rounded square (negative inside).
      glm::vec2 q = glm::abs(glm::vec2(float(x) + 0.5f - half, float(y) + 0.5f - half)) - glm::vec2(half - outer);
      float d = glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - outer;
      float alpha = std::clamp(0.5f - d, 0.0f, 1.0f) * std::clamp(d + RING_BAND + 0.5f, 0.0f, 1.0f);
      float ink = std::clamp(d + RING_BAND * 0.5f + 0.5f, 0.0f, 1.0f);  // 1 in the outer band
      glm::vec3 colour = glm::mix(glm::vec3(innerBand), glm::vec3(outerBand), ink);
      texture->SetPixel(x, y, uint8_t(colour.r * 255), uint8_t(colour.g * 255), uint8_t(colour.b * 255),
                        uint8_t(std::lround(alpha * 255)));
    }
  texture->Apply();
  cached = texture;
  cachedRadius = innerRadius;
  cachedOuter = outerBand;
  cachedInner = innerBand;
  return cached;
}
}  // namespace

void DrawList::AddRing(std::vector<DrawCommand>& commands, const UiRect& rect, float thickness, float radius,
                       Color outerBand, Color innerBand) {
  float half = std::max(1.0f, std::round(thickness * 0.5f));
  if (radius > 0.0f) {
    // Picture pixels per screen pixel, so the bands keep their width at any size.
    float perScreen = RING_BAND / (2.0f * half);
    DrawCommand c;
    c.kind = DrawCommand::Kind::IMAGE;
    c.texture = RoundRing(std::round(radius * perScreen), outerBand, innerBand);
    c.textureVersion = c.texture->Version();
    c.source = {{0.0f, 0.0f}, {float(c.texture->Width()), float(c.texture->Height())}};
    c.dest = {rect.min - glm::vec2(2.0f * half), rect.max + glm::vec2(2.0f * half)};
    c.pivot = c.dest.Center();
    float border = float(c.texture->Width() / 2 - 1);
    c.border = glm::vec4(border);
    c.borderScale = glm::vec2(1.0f / perScreen);
    commands.push_back(c);
    return;
  }
  auto band = [&](float inset, float width, Color color) {
    UiRect o{rect.min - glm::vec2(inset), rect.max + glm::vec2(inset)};
    UiRect sides[] = {
        {{o.min.x, o.min.y}, {o.max.x, o.min.y + width}},
        {{o.min.x, o.max.y - width}, {o.max.x, o.max.y}},
        {{o.min.x, o.min.y + width}, {o.min.x + width, o.max.y - width}},
        {{o.max.x - width, o.min.y + width}, {o.max.x, o.max.y - width}},
    };
    for (const UiRect& side : sides) {
      DrawCommand c;
      c.dest = side;
      c.pivot = side.Center();
      c.color = color;
      commands.push_back(c);
    }
  };
  band(2.0f * half, half, outerBand);
  band(half, half, innerBand);
}
