/*
 * Paints the buttons, panels, icons, badges and logos of the interface from distance functions and
 * palette colours, at sizes set by the raster passed in. Paint looks a file name up in the
 * Painters table and runs the matching function, which lays flat or shaded layers on the raster
 * from back to front, so the order of the Fill calls decides what covers what. Most icons share
 * Glyph for shadow, outline and body; buttons and panels share Background. Items lists the same
 * file names with their pixel sizes, and the two tables have to be kept in step by hand.
 */
#include "UiPainter.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "Lettering.h"
#include "scenes/PaletteTable.h"

using namespace sdf;

namespace {
// An unknown name gives opaque magenta instead of an error, so a misspelt palette entry shows up
// in the picture while the rest is still painted.
Colour Pal(const char* name) {
  if (const PaletteSwatch* swatch = FindPaletteSwatch(name)) return Colour::Hex(swatch->rgb);
  return {1, 0, 1, 1};
}

// In unit space, so it scales with the picture: at 128 px one pixel is 2/128 = 0.0156 units and
// the outline is 4.8 px wide.
const float OUTLINE = 0.075f;

// A glyph with the house outline: ink around, colour inside, a soft shadow below.
template <class Distance>
void Glyph(Raster& r, const Distance& d, Colour fill) {
  // Subtracting 0.06 from the point moves the shape down. With the outline and half the softness,
  // the shadow ends 0.06 + 0.075 + 0.03 = 0.165 below the shape, so a glyph whose bottom lies
  // beyond about 0.83 gets its shadow cropped.
  r.FillFlat([&](Vec2 p) { return d(p - Vec2{0, 0.06f}) - OUTLINE; }, {0, 0, 0, 0.25f}, 0.06f);
  r.FillFlat([&](Vec2 p) { return d(p) - OUTLINE; }, Pal("ink"));
  // The shading follows the height in the picture, not in the glyph: y = -0.5 is lightened by 9%,
  // y = 0.5 darkened by 6%, and the centre line keeps the plain fill.
  r.Fill(d, [fill](Vec2 p) { return fill.Lighter(0.18f * std::clamp(-p.y, 0.0f, 1.0f)).Darker(0.12f * std::clamp(p.y, 0.0f, 1.0f)); });
}
// A white highlight blob clipped to the glyph.
template <class Distance>
void Shine(Raster& r, const Distance& d, Vec2 at, float radius) {
  // Has to come after Glyph, whose opaque fill would cover it. The intersection with the shape
  // keeps the blob off the ink when it overlaps the edge.
  r.FillFlat([&](Vec2 p) { return Intersect(d(p), Circle(p - at, radius)); }, {1, 1, 1, 0.45f});
}

// A 9-slice background: face with a darker lip under it, corners of `radiusPx` pixels. The 4 px
// margin, the 8 px lip and the radius together must stay within the slice border.
void Background(Raster& r, Colour face, float radiusPx, bool lip) {
  // Margins, lip and radius are fixed in pixels, because slice borders are too. On a 96 px button,
  // measured from the centre, the face runs from -44 to 36 px and the lip from -36 to 44, so 8 px
  // of lip show below the face and 4 px stay free above and below.
  float px = r.PixelSize(), radius = radiusPx * px;
  float aspect = float(r.Width()) / float(r.Height());
  Vec2 half{aspect - 4 * px, 1 - 4 * px};
  float lipDepth = lip ? 8 * px : 0;
  Vec2 faceHalf{half.x, half.y - lipDepth / 2};
  Vec2 faceCentre{0, -lipDepth / 2};
  if (lip) r.FillFlat([&](Vec2 p) { return RoundBox(p - Vec2{0, lipDepth / 2}, faceHalf, radius); }, face.Darker(0.35f));
  r.FillFlat([&](Vec2 p) { return RoundBox(p - faceCentre, faceHalf, radius); }, lip ? face.Darker(0.45f) : Pal("panel_edge"));
  // The radius shrinks by the same 3 px as the box, which keeps the corners concentric and the rim
  // equally wide all round. It needs a radiusPx of at least 3.
  r.Fill([&](Vec2 p) { return RoundBox(p - faceCentre, faceHalf - Vec2{3 * px, 3 * px}, radius - 3 * px); },
         [&](Vec2 p) { return face.Lighter(0.12f * std::clamp(-p.y, 0.0f, 1.0f)); });
  // The band is a pill 10 px high, centred 14 px below the top of the face, so it lies 13 to 23 px
  // from the picture's top. That is inside the 36 px border of the buttons, and stretching the
  // middle does not thicken it.
  if (lip)  // a glossy top band
    r.FillFlat([&](Vec2 p) { return RoundBox(p - faceCentre - Vec2{0, -faceHalf.y + 14 * px}, {faceHalf.x - 12 * px, 5 * px}, 5 * px); },
               {1, 1, 1, 0.28f});
}

void Shadow(Raster& r) {
  float px = r.PixelSize();
  // A softness of 40 px fades from full at 20 px inside the box's edge to nothing at 20 px
  // outside. With the edge 28 px in, the fade runs from 8 to 48 px from the picture's border,
  // which leaves the picture's rim clear and fits the 56 px slice. The box ignores the aspect, so
  // the raster should be square.
  r.FillFlat([&](Vec2 p) { return RoundBox(p, {1 - 28 * px, 1 - 28 * px}, 20 * px); }, {0, 0, 0, 0.55f}, 40 * px);
}

// Dividing the point enlarges the heart, and multiplying the result back keeps it a true distance,
// so the outline is not scaled too. The tip lands at 0.10 + 0.5 * 1.02 = 0.61.
float HeartShape(Vec2 p) { return Heart((p - Vec2{0, 0.10f}) / 1.02f) * 1.02f; }
void IconHeart(Raster& r) {
  Glyph(r, HeartShape, Pal("danger"));
  Shine(r, HeartShape, {-0.36f, -0.36f}, 0.15f);
}

void IconCoin(Raster& r) {
  auto coin = [](Vec2 p) { return Circle(p, 0.78f); };
  Glyph(r, coin, Pal("gold"));
  r.FillFlat([](Vec2 p) { return Ring(Circle(p, 0.58f), 0.035f); }, Pal("gold").Darker(0.3f));
  // The vertices are made once here and captured by reference, since the distance function runs
  // for every pixel. Subtracting 0.02 below grows the star slightly and rounds its points.
  std::vector<Vec2> star = StarVertices(5, 0.38f, 0.17f);
  r.FillFlat([&](Vec2 p) { return Polygon(p - Vec2{0, 0.03f}, star) - 0.02f; }, Pal("gold").Darker(0.28f));
  Shine(r, coin, {-0.4f, -0.45f}, 0.16f);
}

void IconBomb(Raster& r) {
  // Turning the point by -45 degrees turns the neck the other way, so its top faces the upper
  // right, where the fuse starts.
  auto body = [](Vec2 p) { return Union(Circle(p - Vec2{-0.08f, 0.16f}, 0.62f), RoundBox(Rotate(p - Vec2{0.3f, -0.34f}, -PI / 4), {0.16f, 0.12f}, 0.03f)); };
  // The fuse goes first: its lower end lies inside the neck, and the body painted afterwards hides
  // it. The spark comes last, to cover the upper end.
  r.FillFlat([](Vec2 p) { return Capsule(p, {0.36f, -0.42f}, {0.55f, -0.66f}, 0.045f + OUTLINE); }, Pal("ink"));
  r.FillFlat([](Vec2 p) { return Capsule(p, {0.36f, -0.42f}, {0.55f, -0.66f}, 0.045f); }, Colour::Hex(0xB98A5A));
  Glyph(r, body, Pal("night_light").Darker(0.4f));
  Shine(r, body, {-0.36f, -0.12f}, 0.16f);
  std::vector<Vec2> spark = StarVertices(8, 0.26f, 0.11f);
  r.FillFlat([&](Vec2 p) { return Polygon(p - Vec2{0.62f, -0.72f}, spark) - OUTLINE * 0.6f; }, Pal("ink"));
  r.FillFlat([&](Vec2 p) { return Polygon(p - Vec2{0.62f, -0.72f}, spark); }, Pal("primary"));
  r.FillFlat([](Vec2 p) { return Circle(p - Vec2{0.62f, -0.72f}, 0.08f); }, Pal("cream"));
}

void IconMagnifier(Raster& r) {
  Vec2 c{-0.16f, -0.16f};
  auto handle = [](Vec2 p) { return Capsule(p, {0.24f, 0.24f}, {0.66f, 0.66f}, 0.12f); };
  Glyph(r, handle, Colour::Hex(0xB98A5A));
  auto rim = [c](Vec2 p) { return Ring(Circle(p - c, 0.48f), 0.09f); };
  // This disc hides the upper end of the handle, 0.57 from the lens centre against a radius of
  // 0.645. The glass then lets 15% of the ink through, and the rim's own outline covers the glass
  // beyond 0.315, so its edge at 0.40 never shows.
  r.FillFlat([c](Vec2 p) { return Circle(p - c, 0.48f + 0.09f + OUTLINE); }, Pal("ink"));
  r.FillFlat([c](Vec2 p) { return Circle(p - c, 0.40f); }, Pal("sky").WithAlpha(0.85f));
  Glyph(r, rim, Pal("cream").Darker(0.15f));
  r.FillFlat([c](Vec2 p) { return Intersect(Ring(Circle(p - c, 0.27f), 0.05f), Wedge(p - c, -PI / 2, -PI / 8)); }, {1, 1, 1, 0.8f});
}

float NoteShape(Vec2 p) {
  // Dividing x by 1.25 makes an ellipse with radii 0.20 and 0.16. The result is no longer an exact
  // distance along x, so the outline at the ends of the head is 0.075 * 1.25, about 0.094 wide.
  auto head = [](Vec2 q, Vec2 at) { Vec2 d = Rotate(q - at, -0.35f); return Circle({d.x / 1.25f, d.y}, 0.16f); };
  float heads = Union(head(p, {-0.38f, 0.46f}), head(p, {0.42f, 0.32f}));
  float stems = Union(Capsule(p, {-0.22f, 0.42f}, {-0.22f, -0.46f}, 0.055f), Capsule(p, {0.58f, 0.28f}, {0.58f, -0.62f}, 0.055f));
  std::vector<Vec2> beam = {{-0.27f, -0.40f}, {0.63f, -0.72f}, {0.63f, -0.50f}, {-0.27f, -0.18f}};
  return Union(Union(heads, stems), Polygon(p, beam));
}

float SpeakerShape(Vec2 p) {
  std::vector<Vec2> cone = {{-0.42f, -0.20f}, {-0.02f, -0.52f}, {-0.02f, 0.52f}, {-0.42f, 0.20f}};
  // Box and cone overlap between x = -0.45 and -0.39, so their union has no seam. Subtracting 0.03
  // rounds the corners of the cone.
  return Union(RoundBox(p - Vec2{-0.55f, 0}, {0.16f, 0.20f}, 0.04f), Polygon(p, cone) - 0.03f);
}
float WavesShape(Vec2 p) {
  Vec2 q = p - Vec2{-0.05f, 0};
  float arcs = Union(Ring(Circle(q, 0.32f), 0.055f), Ring(Circle(q, 0.56f), 0.055f));
  // Angles run clockwise from straight up, so 45 to 135 degrees is the quarter facing right. The
  // gap between the arcs is 0.13, less than two outlines of 0.075, so in Glyph the ink fills it.
  return Intersect(arcs, Wedge(q, PI / 4, 3 * PI / 4));
}

// "Off" icons: the glyph dimmed under a red bar.
void Strike(Raster& r) {
  // Must follow Glyph so that the bar lies across the icon. Both capsules share their end points,
  // and the wider one leaves an ink border all round the red.
  r.FillFlat([](Vec2 p) { return Capsule(p, {-0.7f, -0.7f}, {0.7f, 0.7f}, 0.09f + OUTLINE); }, Pal("ink"));
  r.FillFlat([](Vec2 p) { return Capsule(p, {-0.7f, -0.7f}, {0.7f, 0.7f}, 0.09f); }, Pal("danger"));
}
void IconMusic(Raster& r, bool on) {
  Glyph(r, NoteShape, on ? Pal("primary") : Pal("panel_edge").Darker(0.25f));
  if (!on) Strike(r);
}
void IconSound(Raster& r, bool on) {
  // Joined into one distance before Glyph, so that shadow and ink are drawn once round the whole.
  // Two Glyph calls would lay the second part's ink and shadow over the first.
  auto all = [](Vec2 p) { return Union(SpeakerShape(p), WavesShape(p)); };
  Glyph(r, all, on ? Pal("secondary") : Pal("panel_edge").Darker(0.25f));
  if (!on) Strike(r);
}

void IconBack(Raster& r) {
  auto arrow = [](Vec2 p) {
    float shaft = Capsule(p, {0.6f, 0}, {-0.5f, 0}, 0.13f);
    float head = Union(Capsule(p, {-0.55f, 0}, {-0.1f, -0.45f}, 0.13f), Capsule(p, {-0.55f, 0}, {-0.1f, 0.45f}, 0.13f));
    return Union(shaft, head);
  };
  Glyph(r, arrow, Pal("cream"));
}

void IconShare(Raster& r) {
  auto nodes = [](Vec2 p) {
    float dots = Union(Union(Circle(p - Vec2{0.42f, -0.48f}, 0.21f), Circle(p - Vec2{-0.42f, 0}, 0.21f)), Circle(p - Vec2{0.42f, 0.48f}, 0.21f));
    float links = Union(Capsule(p, {-0.42f, 0}, {0.42f, -0.48f}, 0.065f), Capsule(p, {-0.42f, 0}, {0.42f, 0.48f}, 0.065f));
    return Union(dots, links);
  };
  Glyph(r, nodes, Pal("secondary"));
}

void IconStar(Raster& r) {
  std::vector<Vec2> star = StarVertices(5, 0.84f, 0.40f);
  // A five-pointed star reaches 0.84 up but only 0.84 * cos 36° = 0.68 down. Moving it down by
  // 0.06 gives -0.78 to 0.74, close to centred in height.
  auto shape = [&](Vec2 p) { return Polygon(p - Vec2{0, 0.06f}, star) - 0.05f; };
  Glyph(r, shape, Pal("gold"));
  Shine(r, shape, {-0.18f, -0.36f}, 0.13f);
}

void IconGift(Raster& r) {
  auto bow = [](Vec2 p) {
    // Side -1 and 1 mirror both the offset and the tilt. Dividing x by 1.4 widens the loop, and
    // with it the band at its left and right ends.
    auto loop = [&](float side) { Vec2 q = Rotate(p - Vec2{side * 0.24f, -0.55f}, side * 0.5f); return Ring(Circle({q.x / 1.4f, q.y}, 0.13f), 0.05f); };
    return Union(loop(-1), loop(1));
  };
  auto box = [](Vec2 p) { return Union(RoundBox(p - Vec2{0, 0.28f}, {0.58f, 0.44f}, 0.06f), RoundBox(p - Vec2{0, -0.26f}, {0.7f, 0.16f}, 0.05f)); };
  // The bow is painted before the box so that the lid covers its lower part, and without Glyph, so
  // it casts no shadow.
  r.FillFlat([&](Vec2 p) { return bow(p) - OUTLINE; }, Pal("ink"));
  r.FillFlat(bow, Pal("gold"));
  Glyph(r, box, Pal("danger"));
  r.FillFlat([&](Vec2 p) { return Intersect(box(p), std::abs(p.x) - 0.12f); }, Pal("gold"));
  r.FillFlat([&](Vec2 p) { return Intersect(RoundBox(p - Vec2{0, -0.26f}, {0.7f, 0.16f}, 0.05f), 0.0f - (p.y + 0.36f)); }, {1, 1, 1, 0.25f});
}

void IconWheel(Raster& r) {
  auto disc = [](Vec2 p) { return Circle(p - Vec2{0, 0.06f}, 0.78f); };
  Glyph(r, disc, Pal("cream"));
  const char* colours[] = {"danger", "primary", "secondary", "sky"};
  for (int i = 0; i < 8; ++i) {
    // Each slice gives up 0.01 radians on both sides, and the cream disc shows through as a thin
    // line between neighbours. Slice 0 starts straight up; with four colours for eight slices,
    // opposite ones match.
    float a0 = float(i) * PI / 4 + 0.01f, a1 = float(i + 1) * PI / 4 - 0.01f;
    Colour c = Pal(colours[i % 4]);
    r.FillFlat([&](Vec2 p) { return Intersect(Circle(p - Vec2{0, 0.06f}, 0.66f), Wedge(p - Vec2{0, 0.06f}, a0, a1)); }, c);
  }
  r.FillFlat([](Vec2 p) { return Circle(p - Vec2{0, 0.06f}, 0.14f + OUTLINE * 0.6f); }, Pal("ink"));
  r.FillFlat([](Vec2 p) { return Circle(p - Vec2{0, 0.06f}, 0.14f); }, Pal("gold"));
  // The tip at y = -0.62 reaches over the rim, whose top is at -0.72, and stops just above the
  // slices, which begin at -0.60.
  std::vector<Vec2> pointer = {{-0.16f, -0.92f}, {0.16f, -0.92f}, {0, -0.62f}};
  r.FillFlat([&](Vec2 p) { return Polygon(p, pointer) - OUTLINE * 0.7f; }, Pal("ink"));
  r.FillFlat([&](Vec2 p) { return Polygon(p, pointer); }, Pal("danger"));
}

// A language badge: two colours split by a line through the centre, the code in the middle.
void Badge(Raster& r, Colour a, Colour b, Vec2 splitNormal, const std::string& code) {
  auto shape = [](Vec2 p) { return RoundBox(p, {0.86f, 0.62f}, 0.2f); };
  r.FillFlat([&](Vec2 p) { return shape(p - Vec2{0, 0.06f}) - OUTLINE; }, {0, 0, 0, 0.25f}, 0.06f);
  r.FillFlat([&](Vec2 p) { return shape(p) - OUTLINE; }, Pal("ink"));
  r.FillFlat(shape, a);
  // The dot product is negative on the side away from the normal, so b takes that side: with {0,
  // 1} it is the upper half. The normal must have length 1 for an evenly smoothed split, as {0.6,
  // 0.8} does.
  r.FillFlat([&](Vec2 p) { return Intersect(shape(p), Dot(p, splitNormal)); }, b);
  int size = Lettering::FitSize(code, int(0.62f / r.PixelSize()), int(1.3f / r.PixelSize()));
  // At 128 px this gives 3 px. The thick ink text goes down first and the plain text over it; as
  // both are centred on their ink, an even border remains.
  int outline = std::max(2, r.Width() / 40);
  Lettering::Draw(r, code, {0, 0}, size, Pal("ink"), outline);
  Lettering::Draw(r, code, {0, 0}, size, Pal("cream"));
}

// Title text with the house outline and a drop shadow.
void Title(Raster& r, const std::string& text, Vec2 at, float maxWidth, float maxHeight, Colour fill) {
  // The fit is measured without the outline, so the painted text can exceed maxWidth by the
  // outline on either side. The outline follows the fitted size, 5 px at size 60, and stays at 2
  // px for small text.
  int size = Lettering::FitSize(text, int(maxHeight / r.PixelSize()), int(maxWidth / r.PixelSize()));
  int outline = std::max(2, size / 12);
  Lettering::Draw(r, text, at + Vec2{0, 0.05f}, size, {0, 0, 0, 0.35f}, outline);
  Lettering::Draw(r, text, at, size, Pal("ink"), outline);
  Lettering::Draw(r, text, at, size, fill);
}

void LogoGame(Raster& r) {
  float aspect = float(r.Width()) / float(r.Height());
  auto banner = [aspect](Vec2 p) { return RoundBox(p, {aspect - 0.22f, 0.66f}, 0.34f); };
  r.FillFlat([&](Vec2 p) { return banner(p - Vec2{0, 0.07f}); }, {0, 0, 0, 0.35f}, 0.08f);
  r.FillFlat(banner, Pal("ink"));
  // Adding to the distance shrinks the shape: 0.05 leaves an ink rim of that width, and 0.11 below
  // leaves a gold band of 0.06 inside it.
  r.FillFlat([&](Vec2 p) { return banner(p) + 0.05f; }, Pal("gold"));
  r.Fill([&](Vec2 p) { return banner(p) + 0.11f; }, [](Vec2 p) { return Pal("night_light").Mix(Pal("night"), std::clamp((p.y + 0.6f) / 1.2f, 0.0f, 1.0f)); });
  std::vector<Vec2> star = StarVertices(5, 0.30f, 0.13f);
  for (float side : {-1.0f, 1.0f}) {
    Vec2 at{side * (aspect - 0.62f), -0.02f};
    r.FillFlat([&](Vec2 p) { return Polygon(p - at, star) - OUTLINE * 0.6f; }, Pal("ink"));
    r.FillFlat([&](Vec2 p) { return Polygon(p - at, star); }, Pal("gold"));
  }
  // At 1024 x 384 the aspect is 2.67, so the title may take 2.83 units, or 1.42 each side of the
  // centre. The stars reach in to about 1.75, which leaves a gap for the outline.
  Title(r, "EMBLEMIX", {0, 0}, 2 * aspect - 2.5f, 0.95f, Pal("cream"));
}

void LogoStudio(Raster& r) {
  // The emblem's parts are placed from this point, so moving it moves them together; the two text
  // lines below have their own fixed positions and would not follow.
  Vec2 c{0, -0.28f};
  r.FillFlat([c](Vec2 p) { return Circle(p - c - Vec2{0, 0.04f}, 0.62f); }, {0, 0, 0, 0.35f}, 0.06f);
  r.FillFlat([c](Vec2 p) { return Circle(p - c, 0.62f); }, Pal("gold"));
  r.FillFlat([c](Vec2 p) { return Circle(p - c, 0.54f); }, Pal("night"));
  r.FillFlat([c](Vec2 p) { return Ring(Circle(p - c, 0.47f), 0.012f); }, Pal("gold"));
  std::vector<Vec2> star = StarVertices(5, 0.11f, 0.05f);
  r.FillFlat([&](Vec2 p) { return Polygon(p - c - Vec2{0, -0.33f}, star); }, Pal("gold"));
  int size = Lettering::FitSize("E", int(0.55f / r.PixelSize()), int(0.7f / r.PixelSize()));
  Lettering::Draw(r, "E", c + Vec2{0, 0.05f}, size, Pal("cream"));
  int title = Lettering::FitSize("EMBLEMIX", int(0.30f / r.PixelSize()), int(1.7f / r.PixelSize()));
  Lettering::Draw(r, "EMBLEMIX", {0.012f, 0.6f}, title, {0, 0, 0, 0.25f});
  Lettering::Draw(r, "EMBLEMIX", {0, 0.58f}, title, Pal("night"));
  int small = Lettering::FitSize("S T U D I O", int(0.16f / r.PixelSize()), int(1.1f / r.PixelSize()));
  Lettering::Draw(r, "S T U D I O", {0, 0.84f}, small, Pal("primary").Darker(0.1f));
}

// The game's own icon: an orange shield with a bold E on a night-blue tile. Big shapes and two
// strong contrasts only, so it still reads at 16 px in a task bar.
void IconGame(Raster& r) {
  r.Fill([](Vec2 p) { return RoundBox(p, {0.96f, 0.96f}, 0.34f); },
         [](Vec2 p) { return Pal("night_light").Mix(Pal("night"), std::clamp((p.y + 1) * 0.5f, 0.0f, 1.0f)); });
  const std::vector<Vec2> shield = {{-0.62f, -0.66f}, {0.62f, -0.66f}, {0.62f, 0.02f}, {0, 0.78f}, {-0.62f, 0.02f}};
  // Growing the polygon by 0.09 gives a cream border with rounded corners, while the orange shield
  // on top keeps its sharp ones.
  r.FillFlat([&](Vec2 p) { return Polygon(p, shield) - 0.09f; }, Pal("cream"));
  r.Fill([&](Vec2 p) { return Polygon(p, shield); },
         [](Vec2 p) { return Pal("primary").Lighter(0.15f * std::clamp(-p.y, 0.0f, 1.0f)); });
  // Limits are unit lengths turned into pixels, so one function serves each size. On a 16 px
  // raster 0.78 / 0.125 gives 6, the smallest size FitSize returns.
  int size = Lettering::FitSize("E", int(0.78f / r.PixelSize()), int(0.86f / r.PixelSize()));
  Lettering::Draw(r, "E", {0, -0.04f}, size, Pal("ink"));
}

using PaintFn = std::function<void(Raster&)>;
// Built on first use and constant afterwards; C++ makes that first initialisation safe between
// threads. A new picture needs an entry here and one in Items under the same name.
const std::map<std::string, PaintFn>& Painters() {
  static const std::map<std::string, PaintFn> painters = {
      {"button_primary.png", [](Raster& r) { Background(r, Pal("primary"), 24, true); }},
      {"button_secondary.png", [](Raster& r) { Background(r, Pal("secondary"), 24, true); }},
      {"button_danger.png", [](Raster& r) { Background(r, Pal("danger"), 24, true); }},
      {"button_disabled.png", [](Raster& r) { Background(r, Pal("panel_edge").Darker(0.1f), 24, true); }},
      {"panel.png", [](Raster& r) { Background(r, Pal("panel"), 40, false); }},
      {"panel_dark.png", [](Raster& r) { Background(r, Pal("night"), 40, false); }},
      {"shadow.png", Shadow},
      {"icon_heart.png", IconHeart},
      {"icon_coin.png", IconCoin},
      {"icon_bomb.png", IconBomb},
      {"icon_magnifier.png", IconMagnifier},
      {"icon_music_on.png", [](Raster& r) { IconMusic(r, true); }},
      {"icon_music_off.png", [](Raster& r) { IconMusic(r, false); }},
      {"icon_sound_on.png", [](Raster& r) { IconSound(r, true); }},
      {"icon_sound_off.png", [](Raster& r) { IconSound(r, false); }},
      {"icon_back.png", IconBack},
      {"icon_share.png", IconShare},
      {"icon_star.png", IconStar},
      {"icon_gift.png", IconGift},
      {"icon_wheel.png", IconWheel},
      {"badge_es.png", [](Raster& r) { Badge(r, Colour::Hex(0xC8202F), Colour::Hex(0xF2B705), {0, 1}, "ES"); }},
      {"badge_en.png", [](Raster& r) { Badge(r, Colour::Hex(0x1B2A6E), Colour::Hex(0xC8202F), {0.6f, 0.8f}, "EN"); }},
      {"logo_studio.png", LogoStudio},
      {"logo_game.png", LogoGame},
      {"icon_game.png", IconGame},
  };
  return painters;
}
}  // namespace

const std::vector<UiItem>& UiPainter::Items() {
  // The last number has to cover the fixed pixel parts: 4 + 8 + 24 = 36 for buttons, 4 + 40 = 44
  // within 48 for panels. Changing a radius, the lip or the margin means checking it again.
  static const std::vector<UiItem> items = {
      {"button_primary.png", 96, 96, 36},   {"button_secondary.png", 96, 96, 36}, {"button_danger.png", 96, 96, 36},
      {"button_disabled.png", 96, 96, 36},  {"panel.png", 128, 128, 48},          {"panel_dark.png", 128, 128, 48},
      {"shadow.png", 128, 128, 56},         {"icon_heart.png", 128, 128, 0},      {"icon_coin.png", 128, 128, 0},
      {"icon_bomb.png", 128, 128, 0},       {"icon_magnifier.png", 128, 128, 0},  {"icon_music_on.png", 128, 128, 0},
      {"icon_music_off.png", 128, 128, 0},  {"icon_sound_on.png", 128, 128, 0},   {"icon_sound_off.png", 128, 128, 0},
      {"icon_back.png", 128, 128, 0},       {"icon_share.png", 128, 128, 0},      {"icon_star.png", 128, 128, 0},
      {"icon_gift.png", 128, 128, 0},       {"icon_wheel.png", 128, 128, 0},      {"badge_es.png", 128, 128, 0},
      {"badge_en.png", 128, 128, 0},        {"logo_studio.png", 512, 512, 0},     {"logo_game.png", 1024, 384, 0},
      {"icon_game.png", 512, 512, 0},
  };
  return items;
}

const std::vector<int>& UiPainter::IconSizes() {
  static const std::vector<int> sizes = {16, 22, 24, 32, 48, 64, 128, 256, 512};
  return sizes;
}

// Reaches the icon without a name lookup, for rasters of other sizes than the 512 px listed in
// Items.
void UiPainter::PaintGameIcon(Raster& raster) { IconGame(raster); }

bool UiPainter::Paint(const std::string& file, Raster& raster) {
  // The name must match exactly, extension included. An unknown one returns false with the raster
  // untouched. The raster's size is not compared with Items.
  auto it = Painters().find(file);
  if (it == Painters().end()) return false;
  it->second(raster);
  return true;
}

std::string UiPainter::PaletteText() {
  std::string text;
  char line[64];
  for (const PaletteSwatch& s : PALETTE_TABLE) {
    // Six padded digits keep leading zeros, so 0x00FF7F becomes #00FF7F. Besides the name a line
    // needs 10 bytes with its terminator, so names up to 54 characters fit; a longer one would be
    // cut and lose its colour or newline.
    std::snprintf(line, sizeof line, "%s #%06X\n", s.name, unsigned(s.rgb));
    text += line;
  }
  return text;
}
