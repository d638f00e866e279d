/*
 * Problems() lays out the UI, builds the draw list and walks it in order, a later command painting
 * over an earlier one. For each text command it works out the block the letters fill, then finds
 * the colours behind it by replaying the earlier commands through ColourAt() and Over(). Visible
 * blocks are kept with their command indices, so a second pass can compare them in pairs and look
 * for a cover drawn in between.
 */
#include "support/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/DrawCommand.h"
#include "platform/render/DrawList.h"
#include "platform/render/FontMeasure.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/UiSystem.h"

namespace {
// Undoes the sRGB curve, because the luminance weights apply to linear light: 0.5 becomes about
// 0.21.
double Linear(float channel) {
  double c = std::clamp(double(channel), 0.0, 1.0);
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(const Color& c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }

bool Inside(glm::vec2 p, const UiRect& r) { return p.x >= r.min.x && p.x < r.max.x && p.y >= r.min.y && p.y < r.max.y; }

UiRect Intersect(const UiRect& a, const UiRect& b) {
  UiRect r{glm::max(a.min, b.min), glm::min(a.max, b.max)};
  // Rectangles that do not meet collapse to zero size; otherwise two negative sides would multiply
  // into a positive Area().
  r.max = glm::max(r.max, r.min);
  return r;
}
float Area(const UiRect& r) { return r.Size().x * r.Size().y; }

// A point of the screen in a command's own unturned frame.
glm::vec2 Unturn(glm::vec2 p, const DrawCommand& c) {
  if (c.rotation == 0.0f) return p;
  float a = glm::radians(c.rotation);  // counter-clockwise on screen, y down
  glm::vec2 d = p - c.pivot;
  // At 90 degrees, a point one to the right of the pivot came from one below it.
  return c.pivot + glm::vec2{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
}

// One axis of a 9-slice: where in the picture a point of the destination reads from.
float SliceAxis(float p, float d0, float d1, float s0, float s1, float lo, float hi, float scale) {
  float dLo = lo * scale, dHi = hi * scale, span = d1 - d0;
  // Borders too wide for the destination shrink in proportion: 20 + 20 in a span of 30 become 15
  // each.
  if (dLo + dHi > span && dLo + dHi > 0.0f) {
    float k = span / (dLo + dHi);
    dLo *= k;
    dHi *= k;
  }
  if (p < d0 + dLo) return s0 + (p - d0) / std::max(scale, 1e-3f);
  if (p > d1 - dHi) return s1 - (d1 - p) / std::max(scale, 1e-3f);
  float middle = std::max(span - dLo - dHi, 1e-3f);
  // With destination 0 to 100, source 0 to 40, borders of 10 and scale 1, point 50 reads from 10 +
  // 40 / 80 * 20 = 20.
  return s0 + lo + (p - d0 - dLo) / middle * (s1 - s0 - lo - hi);
}

// The colour (alpha included) a picture or fill puts at point p, or none (alpha 0).
Color ColourAt(const DrawCommand& c, glm::vec2 screen) {
  // The clip is tested with the screen point, before unturning, because it does not turn with the
  // command.
  if (c.clipped && !Inside(screen, c.clip)) return Color(0.0f);
  glm::vec2 p = Unturn(screen, c);
  if (!Inside(p, c.dest)) return Color(0.0f);
  if (c.kind == DrawCommand::Kind::FILL || !c.texture || !c.texture->IsValid()) return c.color;
  if (c.flipX) p.x = c.dest.min.x + c.dest.max.x - p.x;
  if (c.flipY) p.y = c.dest.min.y + c.dest.max.y - p.y;
  glm::vec2 s;
  if (c.border != glm::vec4(0.0f)) {
    s.x = SliceAxis(p.x, c.dest.min.x, c.dest.max.x, c.source.min.x, c.source.max.x, c.border.x, c.border.z, c.borderScale.x);
    // The border holds left, bottom, right, top; y runs down, so the low end takes w and the high
    // end takes y.
    s.y = SliceAxis(p.y, c.dest.min.y, c.dest.max.y, c.source.min.y, c.source.max.y, c.border.w, c.border.y, c.borderScale.y);
  } else {
    glm::vec2 t = (p - c.dest.min) / glm::max(c.dest.Size(), glm::vec2(1e-3f));
    s = c.source.min + t * c.source.Size();
  }
  const Texture2D& tex = *c.texture;
  int x = std::clamp(int(s.x), 0, tex.Width() - 1), y = std::clamp(int(s.y), 0, tex.Height() - 1);
  const uint8_t* px = &tex.Pixels()[(size_t(y) * size_t(tex.Width()) + size_t(x)) * 4];
  return c.color * Color(px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f);
}

Color Over(const Color& below, const Color& above) {
  // Relies on an opaque colour below, which Backdrop() ensures by starting from opaque black.
  Color out = below * (1.0f - above.a) + above * above.a;
  out.a = 1.0f;
  return out;
}

// What lies under point p before command `upTo` (pictures and fills; labels are not counted).
Color Backdrop(const std::vector<DrawCommand>& commands, size_t upTo, glm::vec2 p) {
  Color colour{0.0f, 0.0f, 0.0f, 1.0f};
  for (size_t k = 0; k < upTo; ++k)
    if (commands[k].kind != DrawCommand::Kind::TEXT)
      if (Color c = ColourAt(commands[k], p); c.a > 0.0f) colour = Over(colour, c);
  return colour;
}

struct Placed {
  size_t index;
  UiRect ink;  // where the text's block shows
};

std::string Describe(const DrawCommand& c) {
  std::string path = c.object ? c.object->Path() : "?";
  return path + " '" + c.text + "'";
}
}  // namespace

namespace LayoutCheck {
double Contrast(const Color& a, const Color& b) {
  double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<std::string> Problems(double minContrast) {
  UiSystem::ComputeLayout();
  std::vector<DrawCommand> commands = DrawList::Build();
  static FontMeasure measure;
  std::vector<std::string> problems;
  std::vector<Placed> labels;
  for (size_t i = 0; i < commands.size(); ++i) {
    const DrawCommand& c = commands[i];
    if (c.kind != DrawCommand::Kind::TEXT) continue;
    TextFit fit = c.FitText(measure);
    glm::vec2 box{float(c.wrapWidth), float(c.fitHeight)};
    glm::vec2 size = fit.size * c.textScale;
    // The alignment counts row by row, three to a row: value 5 gives row 1, column 2, so the text
    // sits at half the spare height and the full spare width.
    int row = int(c.alignment) / 3, col = int(c.alignment) % 3;
    glm::vec2 room = c.dest.Size() - size;
    glm::vec2 at{c.dest.min.x + room.x * 0.5f * float(col), c.dest.min.y + room.y * 0.5f * float(row)};
    UiRect ink = Intersect({at, at + size}, c.dest);
    if (c.clipped) ink = Intersect(ink, c.clip);
    if (Area(ink) <= 0.0f) continue;  // scrolled out of sight
    std::ostringstream why;
    if (!fit.fits) {
      why << "clipped: " << Describe(c) << " needs " << int(fit.size.x) << "x" << int(fit.size.y) << " at "
          << fit.pixels << " px in " << int(box.x) << "x" << int(box.y);
      problems.push_back(why.str());
    }
    // Sampled across the block, a little inside it, where the letters are.
    Color text = c.color;
    double worst = 1e9;
    for (int sy = 0; sy < 3; ++sy)
      for (int sx = 0; sx < 7; ++sx) {
        // Seven columns by three rows, at 1/14 to 13/14 of the width and 1/4 to 3/4 of the height.
        glm::vec2 t{(0.5f + float(sx)) / 7.0f, 0.25f + 0.25f * float(sy)};
        glm::vec2 p = ink.min + t * ink.Size();
        Color under = Backdrop(commands, i, p);
        // An outline of two pixels or more surrounds the letters, so it replaces the backdrop and
        // counts as opaque.
        Color behind = c.outlinePixels >= 2 ? Color(c.outlineColor.r, c.outlineColor.g, c.outlineColor.b, 1.0f) : under;
        // Translucent text is blended first, so a faded label scores the contrast it really shows.
        Color shown = Over(behind, text);
        worst = std::min(worst, Contrast(shown, behind));
      }
    if (worst < minContrast) {
      std::ostringstream low;
      low.precision(2);
      low << std::fixed << "contrast: " << Describe(c) << " " << worst << ":1";
      problems.push_back(low.str());
    }
    labels.push_back({i, ink});
  }
  for (size_t a = 0; a < labels.size(); ++a)
    for (size_t b = a + 1; b < labels.size(); ++b) {
      UiRect both = Intersect(labels[a].ink, labels[b].ink);
      // Contact under two pixels on either axis is not reported.
      if (both.Size().x < 2.0f || both.Size().y < 2.0f) continue;
      // A window drawn over another hides the labels under it.
      bool covered = false;
      for (size_t k = labels[a].index + 1; k < labels[b].index && !covered; ++k) {
        const DrawCommand& cover = commands[k];
        if (cover.kind == DrawCommand::Kind::TEXT) continue;
        // One command must be nearly opaque at both corners and the centre. The far corner is
        // moved in by a pixel because Inside() leaves out the max edge.
        covered = ColourAt(cover, both.min).a > 0.9f && ColourAt(cover, both.max - glm::vec2(1.0f)).a > 0.9f &&
                  ColourAt(cover, both.Center()).a > 0.9f;
      }
      if (!covered)
        problems.push_back("overlap: " + Describe(commands[labels[a].index]) + " / " + Describe(commands[labels[b].index]));
    }
  return problems;
}
}  // namespace LayoutCheck
