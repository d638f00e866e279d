/*
 * Paints short looping clips one frame at a time, as distance shapes filled into a raster. Paint
 * turns the frame index into a loop position t, and Reel works out positions, angles and colours
 * from t and the raster's size. Nothing is kept between frames, so they can be painted in any
 * order.
 */
#include "VideoPainter.h"

#include <cmath>
#include <numbers>

#include "Lettering.h"

using namespace sdf;

namespace {
constexpr float TAU = 2.0f * std::numbers::pi_v<float>;
const Colour NIGHT = Colour::Hex(0x2B2F5A), NIGHT_LIGHT = Colour::Hex(0x434A86), GOLD = Colour::Hex(0xF7C23B);
const Colour CREAM = Colour::Hex(0xFFF6E3), INK = Colour::Hex(0x1D2340), TEAL = Colour::Hex(0x1FB5A8);
const Colour ORANGE = Colour::Hex(0xF5A623);

// The reel: a crest bounces in, spins once and the studio's name slides under it, on a night sky
// whose stars twinkle. t runs 0..1 over the loop.
void Reel(Raster& r, float t) {
  float aspect = float(r.Width()) / float(r.Height());
  r.Fill([](Vec2) { return -1.0f; }, [](Vec2 p) { return NIGHT_LIGHT.Mix(NIGHT, std::clamp(p.y * 0.5f + 0.5f, 0.0f, 1.0f)); });
  // fmod scatters the stars identically in every frame, and only their glow changes. At 480 x 270,
  // star 5 gets x = 3.655 - 3.556 - 1.778 = -1.678.
  for (int i = 0; i < 14; ++i) {
    Vec2 at{std::fmod(i * 0.731f, 2.0f * aspect) - aspect, std::fmod(i * 0.417f, 1.6f) - 0.95f};
    float glow = 0.35f + 0.35f * std::sin(TAU * (t * 2 + i * 0.13f));
    r.FillFlat([at](Vec2 p) { return Circle(p - at, 0.018f); }, CREAM.WithAlpha(glow), 0.02f, Bounds::Around(at, 0.06f));
  }
  // abs turns the two sine cycles into four hops, highest at t = 1/8, 3/8, 5/8 and 7/8.
  float bounce = std::abs(std::sin(TAU * t * 2)) * 0.18f;
  Vec2 centre{std::sin(TAU * t) * 0.5f, -0.18f - bounce};
  float spin = TAU * t;
  auto crest = [centre, spin](Vec2 p) {
    Vec2 q = Rotate(p - centre, spin);
    return Polygon(q, RegularVertices(6, 0.42f, TAU / 12));
  };
  auto star = [centre, spin](Vec2 p) { return Polygon(Rotate(p - centre, -spin), StarVertices(5, 0.24f, 0.1f)); };
  // Has to enclose the shadow, the widest shape: 0.42 + 0.04 growth + 0.05 shift = 0.51, plus its
  // soft edge.
  Bounds near = Bounds::Around(centre, 0.6f);
  r.FillFlat([&](Vec2 p) { return crest(p - Vec2{0, 0.05f}) - 0.04f; }, {0, 0, 0, 0.3f}, 0.05f, near);
  r.FillFlat([&](Vec2 p) { return crest(p) - 0.05f; }, INK, 0, near);
  r.FillFlat(crest, t < 0.5f ? TEAL : ORANGE, 0, near);
  r.FillFlat(star, GOLD, 0, near);
  float slide = std::clamp(std::sin(TAU * t) * 1.4f, -1.0f, 1.0f);
  Lettering::Draw(r, "EMBLEMIX STUDIO", {slide * 0.25f, 0.64f}, r.Height() / 9, INK, 3);
  Lettering::Draw(r, "EMBLEMIX STUDIO", {slide * 0.25f, 0.62f}, r.Height() / 9, CREAM);
}
}  // namespace

const std::vector<VideoClip>& VideoPainter::Clips() {
  static const std::vector<VideoClip> clips = {{"studio_reel", 24, 12, 480, 270}};
  return clips;
}

void VideoPainter::Paint(const VideoClip& clip, int index, Raster& raster) {
  // Dividing by the frame count keeps t below 1: frame 23 of 24 gives 0.958, while t = 1 would
  // repeat frame 0.
  if (clip.code == "studio_reel") Reel(raster, float(index) / float(clip.frames));
}

std::string VideoPainter::Description(const VideoClip& clip) {
  return "frames " + std::to_string(clip.frames) + "\nfps " + std::to_string(clip.fps) + "\n";
}
