/*
 * Paints emblems and sponsor icons as stacked layers, each described by a signed distance that is
 * negative inside the shape and turned into soft-edged coverage. The answer, riddle and solved
 * pictures share PaintEmblem and differ in the colours, the placement and the riddle flag they
 * pass. Outline gives the silhouette in its own frame, Placement maps between that frame and the
 * picture, and OutlineField stores the sampled distances for the full-picture pass. Later layers
 * cover earlier ones, so the order of the calls is part of the design.
 */
#include "EmblemPainter.h"

#include <cmath>
#include <vector>

#include "Lettering.h"

using namespace sdf;

namespace {
// An emblem outline in its own frame (about -1..1), with polygons built once.
class Outline {
public:
  // Circle, badge and seal leave the vertex list empty because Distance computes them from
  // formulas.
  explicit Outline(EmblemShape shape) : shape_(shape) {
    switch (shape) {
      case EmblemShape::SHIELD: {
        // The y axis points down, so negative values are the top edge. The last vertex here is
        // where the right flank starts.
        vertices_ = {{-0.80f, -0.88f}, {-0.40f, -0.82f}, {0.0f, -0.77f}, {0.40f, -0.82f}, {0.80f, -0.88f}, {0.80f, -0.05f}};
        // Right flank curving down to the point, then mirrored up the left.
        const int steps = 14;
        // A quadratic curve from (0.80, -0.05) to the tip (0, 0.95), pulled towards (0.80, 0.62);
        // halfway it passes (0.60, 0.535). It starts at step 1 because step 0 is already in the
        // list.
        for (int i = 1; i <= steps; ++i) {
          float t = float(i) / steps, u = 1 - t;
          vertices_.push_back({u * u * 0.80f + 2 * u * t * 0.80f, u * u * -0.05f + 2 * u * t * 0.62f + t * t * 0.95f});
        }
        // Starts one step before the end so that the tip is not added twice, and runs down to 0 to
        // place the left shoulder.
        for (int i = steps - 1; i >= 0; --i) {
          float t = float(i) / steps, u = 1 - t;
          vertices_.push_back({-(u * u * 0.80f + 2 * u * t * 0.80f), u * u * -0.05f + 2 * u * t * 0.62f + t * t * 0.95f});
        }
        break;
      }
      case EmblemShape::HEXAGON: vertices_ = RegularVertices(6, 0.90f); break;
      case EmblemShape::STAR: vertices_ = StarVertices(5, 1.0f, 0.58f); break;
      case EmblemShape::DIAMOND: vertices_ = {{0, -0.96f}, {0.84f, 0}, {0, 0.96f}, {-0.84f, 0}}; break;
      case EmblemShape::OCTAGON: vertices_ = RegularVertices(8, 0.94f, PI / 8); break;
      default: break;
    }
  }

  // Subtracting a constant from a polygon's distance grows it by that amount and rounds its
  // corners, so the painted shape is slightly larger than its vertices.
  float Distance(Vec2 p) const {
    switch (shape_) {
      case EmblemShape::CIRCLE: return Circle(p, 0.90f);
      case EmblemShape::BADGE: return RoundBox(p, {0.82f, 0.86f}, 0.24f);
      case EmblemShape::SEAL: {
        // The cosine makes 18 lobes, with the rim swinging between radius 0.825 and 0.915.
        float angle = std::atan2(p.y, p.x);
        // A scalloped rim; its distance is only nearly exact, which is plenty for one-pixel edges.
        return (Length(p) - (0.87f + 0.045f * std::cos(18 * angle))) * 0.85f;
      }
      case EmblemShape::STAR: return Polygon(p - Vec2{0, 0.06f}, vertices_) - 0.035f;
      case EmblemShape::SHIELD: return Polygon(p, vertices_) - 0.02f;
      default: return Polygon(p, vertices_) - 0.04f;
    }
  }
  // Room for the medallion and whether the top and bottom have room for ornaments and plaque.
  float MedallionRadius() const { return shape_ == EmblemShape::STAR ? 0.36f : 0.40f; }
  bool HasTopRoom() const { return shape_ != EmblemShape::STAR; }
  bool HasBottomRoom() const { return shape_ != EmblemShape::STAR; }

private:
  EmblemShape shape_;
  std::vector<Vec2> vertices_;
};

// Negative where the secondary colour goes, in the emblem's own frame. The caller multiplies by
// the scale and clips to the body, so patterns may run on without end.
float PatternDistance(EmblemPattern pattern, Vec2 p) {
  switch (pattern) {
    case EmblemPattern::STRIPES: return std::abs(Repeat(p.x, 0.36f)) - 0.09f;
    // The factor 0.7071 is one over the square root of two; it turns x - y into a true length, so
    // slanted edges are as sharp as upright ones.
    case EmblemPattern::DIAGONAL: return std::abs(Repeat((p.x - p.y) * 0.7071f, 0.34f)) - 0.085f;
    // Negative for positive x, so the right half takes the secondary colour.
    case EmblemPattern::HALVES: return -p.x;
    case EmblemPattern::RINGS: return std::abs(Repeat(Length(p), 0.22f)) - 0.05f;
    case EmblemPattern::CHEVRON: return std::abs(Repeat(p.y + 0.7f * std::abs(p.x), 0.42f)) - 0.085f;
    case EmblemPattern::QUARTERS: {
      float edge = std::min(std::abs(p.x), std::abs(p.y));
      // The product is negative in the upper right and lower left quarters, which take the
      // secondary colour; the size is the distance to the nearer axis.
      return p.x * p.y < 0 ? -edge : edge;
    }
    case EmblemPattern::SASH: return std::abs((p.x - p.y) * 0.7071f) - 0.18f;
    case EmblemPattern::DOTS: return Length({Repeat(p.x, 0.27f), Repeat(p.y, 0.27f)}) - 0.065f;
    // Far outside everything, so no pixel is covered.
    default: return 1e9f;
  }
}

// Where the emblem sits in the picture: local = (p - offset) / scale.
struct Placement {
  float scale = 0.92f;
  Vec2 offset{0, 0};
  // Distances measured after this call are in the emblem's frame and must be multiplied by scale
  // before they are compared with pixel sizes; that is why the layers below end in "* s".
  Vec2 Local(Vec2 p) const { return (p - offset) / scale; }
  Vec2 World(Vec2 local) const { return local * scale + offset; }
};

// The outline's distance at every pixel, computed once since most layers are made from it. It is
// evaluated on a grid of every other pixel and interpolated: distances vary almost linearly, and
// the polygon outlines are the costliest part of painting.
class OutlineField {
public:
  // Keeps a reference to the raster, which must outlive this object. The two extra grid columns
  // and rows give At a right and lower neighbour even at the last pixel, for odd sizes too.
  OutlineField(const Raster& raster, const Outline& outline, Placement at)
      : raster_(raster), gridWidth_(raster.Width() / 2 + 2), gridHeight_(raster.Height() / 2 + 2),
        grid_(size_t(gridWidth_) * size_t(gridHeight_)) {
    for (int gy = 0; gy < gridHeight_; ++gy)
      for (int gx = 0; gx < gridWidth_; ++gx)
        grid_[size_t(gy) * size_t(gridWidth_) + size_t(gx)] = outline.Distance(at.Local(raster.UnitOf(float(gx * 2), float(gy * 2)))) * at.scale;
  }
  // The distance at the centre of pixel (x, y), which may lie outside the picture.
  float At(int x, int y) const {
    // PaintEmblem asks for rows above the picture when it looks up the shadow; those get the value
    // of the nearest edge pixel.
    x = std::clamp(x, 0, raster_.Width() - 1);
    y = std::clamp(y, 0, raster_.Height() - 1);
    // Even pixels fall on a sample and odd ones midway: x = 7 gives gx = 3 and fx = 0.5, the mean
    // of the samples at 6 and 8.
    int gx = x / 2, gy = y / 2;
    float fx = float(x % 2) * 0.5f, fy = float(y % 2) * 0.5f;
    const float* row = &grid_[size_t(gy) * size_t(gridWidth_) + size_t(gx)];
    float top = row[0] + (row[1] - row[0]) * fx;
    float bottom = row[gridWidth_] + (row[gridWidth_ + 1] - row[gridWidth_]) * fx;
    return top + (bottom - top) * fy;
  }
  // The distance at a pixel centre handed out by Raster::Fill.
  float operator()(Vec2 p) const {
    Vec2 px = raster_.PixelOf(p);
    return At(int(std::floor(px.x)), int(std::floor(px.y)));
  }

private:
  const Raster& raster_;
  // These must stay declared before grid_, because members are initialised in declaration order
  // and its size is computed from them.
  int gridWidth_, gridHeight_;
  std::vector<float> grid_;
};

// Trim is darkened further after greying, which helps the rim stand apart from a body that has
// lost its hue.
EmblemColours Slate(EmblemColours c) {
  return {c.primary.Slate(), c.secondary.Slate(), c.accent.Slate(), c.trim.Slate().Darker(0.2f), c.medallion.Slate(), c.ink.Slate()};
}

// Converts picture units to whole pixels, with a floor of 6 so that lettering limits do not shrink
// to nothing: at a pixel size of 0.01, 0.5 gives 50 and 0.03 gives 6.
int PixelsFor(const Raster& raster, float units) { return std::max(6, int(std::lround(units / raster.PixelSize()))); }

// The riddle flag only swaps the monogram for "?" and leaves the year out; greying is up to the
// caller, who passes the colours in.
void PaintEmblem(Raster& raster, const EmblemDesign& design, const EmblemColours& c, Placement at, bool riddle) {
  Outline outline(design.shape);
  OutlineField shape(raster, outline, at);
  float s = at.scale;
  // Shadow, trim, body, field pattern, inner line and gloss in one pass over the picture: these
  // layers cover the whole emblem, and one pass reads the outline once per pixel.
  float px = raster.PixelSize(), inverseEdge = 1.0f / px;
  // Shadow coverage fades from 1 to 0 over shadowEdge, centred on the outline, so it reaches zero
  // half that width outside; shadowReach is that limit.
  float shadowEdge = 0.07f * s, shadowReach = shadowEdge * 0.5f;
  // Rounded to whole pixels so that the shadow can reuse the stored outline, read a few rows
  // higher up.
  int shadowDrop = int(std::lround(0.035f * s / px));
  Colour shadowColour{0, 0, 0, 0.38f}, gloss{1, 1, 1, 0.10f};
  // Full coverage half a pixel inside the edge, none half a pixel outside, and 0.5 exactly on it.
  auto cover = [inverseEdge](float d) { return std::clamp(0.5f - d * inverseEdge, 0.0f, 1.0f); };
  for (int y = 0; y < raster.Height(); ++y)
    for (int x = 0; x < raster.Width(); ++x) {
      float d = shape.At(x, y), dropped = shape.At(x, y - shadowDrop);
      // Both tests are needed: a pixel below the emblem can lie outside the outline and still be
      // in its shadow.
      if (dropped > shadowReach && d > px) continue;  // outside everything
      raster.Blend(x, y, shadowColour, std::clamp(0.5f - dropped / shadowEdge, 0.0f, 1.0f));
      if (d > px) continue;
      raster.Blend(x, y, c.trim, cover(d));
      // Adding to the distance moves the edge inwards, so the body starts 0.075 inside the outline
      // and the band left uncovered shows as trim.
      float inner = d + 0.075f * s;
      if (inner > px) continue;
      Vec2 local = at.Local(raster.UnitOf(float(x), float(y)));
      // Runs from 0 at the top to 1 at the bottom, so the body is lightest at the top and darkest
      // at the bottom.
      float t = std::clamp((local.y + 1) * 0.5f, 0.0f, 1.0f);
      raster.Blend(x, y, c.primary.Lighter(0.14f * (1 - t)).Darker(0.14f * t), cover(inner));
      if (design.pattern != EmblemPattern::PLAIN)
        raster.Blend(x, y, c.secondary, cover(Intersect(inner, PatternDistance(design.pattern, local) * s)));
      // This line sits 0.12 inside the outline, which is 0.045 inside the body's own edge. It
      // comes after the pattern so that stripes do not cross it.
      raster.Blend(x, y, c.accent, cover(Ring(d + 0.12f * s, 0.012f * s)));
      // The circle is centred above the emblem and reaches down only to y = -0.30, so just the
      // upper part of the body catches the light.
      raster.Blend(x, y, gloss, cover(Intersect(inner, Circle(local - Vec2{-0.25f, -1.45f}, 1.15f) * s)));
    }

  // Medallion with the monogram.
  float r = outline.MedallionRadius();
  Vec2 centre = at.World({0, -0.02f});
  // The margin of 0.12 has to hold the medallion's shadow, which is both lowered and blurred;
  // widen it if either grows.
  Bounds around = Bounds::Around(centre, (r + 0.12f) * s);
  raster.FillFlat([&](Vec2 p) { return Circle(at.Local(p) - Vec2{0, -0.02f + 0.025f}, r) * s; }, {0, 0, 0, 0.35f}, 0.05f * s, around);
  raster.FillFlat([&](Vec2 p) { return Circle(at.Local(p) - Vec2{0, -0.02f}, r) * s; }, c.medallion, 0, around);
  raster.FillFlat([&](Vec2 p) { return Ring(Circle(at.Local(p) - Vec2{0, -0.02f}, r - 0.035f), 0.012f) * s; }, c.accent, 0, around);
  raster.FillFlat([&](Vec2 p) { return Ring(Circle(at.Local(p) - Vec2{0, -0.02f}, r), 0.014f) * s; }, c.trim, 0, around);
  std::string letters = riddle ? "?" : design.monogram;
  float letterHeight = letters.size() > 2 ? 0.40f : 0.50f;
  // Letter height follows the medallion: the star's radius of 0.36 gives 0.9 of the usual height.
  // The width limit of 1.45 radii stays well within the diameter of 2.
  int size = Lettering::FitSize(letters, PixelsFor(raster, letterHeight * s * r / 0.40f), PixelsFor(raster, 1.45f * r * s));
  // A faint copy in the trim colour, shifted down and right, goes first so that the letters on top
  // look raised.
  Lettering::Draw(raster, letters, centre + Vec2{0.012f, 0.016f} * s, size, c.trim.WithAlpha(0.45f));
  Lettering::Draw(raster, letters, centre, size, c.ink);

  // Ornaments: small stars in an arc above the medallion.
  if (outline.HasTopRoom())
    for (int i = 0; i < design.ornaments; ++i) {
      // Centres the row whatever the count: two stars sit at -0.085 and 0.085, three at -0.17, 0
      // and 0.17. The outer ones hang slightly lower, which makes the arc.
      float x = (float(i) - float(design.ornaments - 1) * 0.5f) * 0.17f;
      Vec2 star{x, -0.60f + std::abs(x) * 0.25f};
      std::vector<Vec2> points = StarVertices(5, 0.065f, 0.028f);
      raster.FillFlat([&](Vec2 p) { return Polygon(at.Local(p) - star, points) * s; }, c.accent, 0, Bounds::Around(at.World(star), 0.09f * s));
    }

  // Year plaque below the medallion.
  if (outline.HasBottomRoom()) {
    Vec2 plaque{0, 0.56f};
    // The plaque is painted for riddles too, but stays empty there.
    raster.FillFlat([&](Vec2 p) { return RoundBox(at.Local(p) - plaque, {0.23f, 0.075f}, 0.05f) * s; }, c.trim, 0, Bounds::Around(at.World(plaque), 0.3f * s));
    raster.FillFlat([&](Vec2 p) { return Ring(RoundBox(at.Local(p) - plaque, {0.20f, 0.05f}, 0.03f), 0.006f) * s; }, c.accent.WithAlpha(0.7f), 0, Bounds::Around(at.World(plaque), 0.3f * s));
    if (!riddle) {
      // The year may take 0.34 of the plaque's width of 0.46, which keeps it clear of the inner
      // line.
      int yearSize = Lettering::FitSize(design.year, PixelsFor(raster, 0.10f * s), PixelsFor(raster, 0.34f * s));
      Lettering::Draw(raster, design.year, at.World(plaque), yearSize, c.accent);
    }
  }

}
}  // namespace

void EmblemPainter::PaintAnswer(Raster& raster, const EmblemDesign& design) { PaintEmblem(raster, design, design.Colours(), {}, false); }

// Greying comes after Colours() has chosen accent, medallion and ink, so those choices still rest
// on the real colours.
void EmblemPainter::PaintRiddle(Raster& raster, const EmblemDesign& design) { PaintEmblem(raster, design, Slate(design.Colours()), {}, true); }

void EmblemPainter::PaintSolved(Raster& raster, const EmblemDesign& design, const std::string& name) {
  EmblemColours c = design.Colours();
  // A warm glow behind the emblem marks the win.
  raster.FillFlat([](Vec2 p) { return Circle(p - Vec2{0, -0.15f}, 0.55f); }, c.accent.WithAlpha(0.45f), 0.6f, Bounds::Around({0, -0.15f}, 0.9f));
  // Shrinking and lifting clears space for the ribbon: the diamond's lower vertex at 0.96 lands at
  // 0.96 * 0.74 - 0.17 = 0.54, above the band's top edge at 0.62.
  PaintEmblem(raster, design, c, {0.74f, {0, -0.17f}}, false);

  // Ribbon: folded tails behind a band.
  Colour band = c.trim.Luma() > 0.5f ? c.trim.Darker(0.4f) : c.trim;
  for (float side : {-1.0f, 1.0f}) {
    // The tail starts at 0.70 while the band ends at 0.80, so the overlap is hidden once the band
    // is painted. The point at 0.90 cuts the notch into the outer end.
    std::vector<Vec2> tail = {{side * 0.70f, 0.68f}, {side * 0.98f, 0.68f}, {side * 0.90f, 0.79f}, {side * 0.98f, 0.90f}, {side * 0.70f, 0.90f}};
    Bounds tailBounds{side < 0 ? -1.0f : 0.68f, 0.66f, side < 0 ? -0.68f : 1.0f, 0.92f};
    raster.FillFlat([&](Vec2 p) { return Polygon(p, tail); }, band.Darker(0.3f), 0, tailBounds);
    // A darker triangle between the band's lower edge at 0.84 and the tail's at 0.90 reads as
    // cloth folded behind; it must follow the tail it lies on.
    std::vector<Vec2> fold = {{side * 0.70f, 0.84f}, {side * 0.80f, 0.84f}, {side * 0.80f, 0.90f}};
    raster.FillFlat([&](Vec2 p) { return Polygon(p, fold); }, band.Darker(0.55f), 0, tailBounds);
  }
  Bounds ribbon{-0.9f, 0.55f, 0.9f, 0.95f};
  raster.FillFlat([](Vec2 p) { return RoundBox(p - Vec2{0, 0.74f + 0.02f}, {0.82f, 0.11f}, 0.02f); }, {0, 0, 0, 0.35f}, 0.05f, ribbon);
  raster.FillFlat([](Vec2 p) { return RoundBox(p - Vec2{0, 0.73f}, {0.80f, 0.11f}, 0.02f); }, band, 0, ribbon);
  raster.FillFlat([](Vec2 p) { return Ring(RoundBox(p - Vec2{0, 0.73f}, {0.76f, 0.08f}, 0.01f), 0.006f); }, c.accent, 0, ribbon);
  // The limit of 1.40 keeps the name inside the band's inner line, which is 1.52 wide.
  int size = Lettering::FitSize(name, PixelsFor(raster, 0.12f), PixelsFor(raster, 1.40f));
  Lettering::Draw(raster, name, {0, 0.73f}, size, Colour::Hex(0xFFFFFF));
}

// Everything is derived from the name alone, so a sponsor gets the same icon wherever it appears.
void EmblemPainter::PaintSponsor(Raster& raster, const std::string& name) {
  uint64_t seed = EmblemDesign::Hash(name);
  Colour base = EmblemDesign::NamedColour(int(seed % uint64_t(EmblemDesign::ColourCount())));
  // Initials, frame and bar are cream, so a pale base is darkened to keep them visible.
  if (base.Luma() > 0.7f) base = base.Darker(0.45f);
  Colour cream = Colour::Hex(0xF7F1E1);
  raster.FillFlat([](Vec2 p) { return RoundBox(p - Vec2{0, 0.04f}, {0.86f, 0.86f}, 0.30f); }, {0, 0, 0, 0.35f}, 0.08f);
  raster.Fill([](Vec2 p) { return RoundBox(p, {0.86f, 0.86f}, 0.30f); },
              [base](Vec2 p) { return base.Lighter(0.25f * (1 - (p.y + 1) * 0.5f)).Darker(0.2f * (p.y + 1) * 0.5f); });
  raster.FillFlat([](Vec2 p) { return Ring(RoundBox(p, {0.74f, 0.74f}, 0.20f), 0.02f); }, cream.WithAlpha(0.55f));
  // A bar under the initials, its length set by the name, so icons of one colour still differ.
  float bar = 0.22f + float(seed >> 20 & 7) * 0.04f;
  raster.FillFlat([bar](Vec2 p) { return RoundBox(p - Vec2{0, 0.50f}, {bar, 0.045f}, 0.045f); }, cream.WithAlpha(0.8f));
  std::string initials = EmblemDesign::Initials(name);
  int size = Lettering::FitSize(initials, PixelsFor(raster, 0.66f), PixelsFor(raster, 1.20f));
  // Set slightly above the centre to leave room for the bar at 0.50.
  Lettering::Draw(raster, initials, {0, -0.06f}, size, cream);
}
