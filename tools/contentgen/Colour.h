#pragma once
// A colour with straight (not premultiplied) alpha, channels 0..1, and the few operations the
// painters need to derive shades from a palette entry.
#include <algorithm>
#include <cstdint>

struct Colour {
  float r = 0, g = 0, b = 0, a = 1;

  // From 0xRRGGBB, opaque.
  static constexpr Colour Hex(uint32_t rgb, float alpha = 1) {
    return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f, alpha};
  }
  // The mix of two colours, t = 0 gives this one.
  Colour Mix(Colour o, float t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
  }
  Colour Lighter(float t) const { return Mix({1, 1, 1, a}, t); }
  Colour Darker(float t) const { return Mix({0, 0, 0, a}, t); }
  Colour WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Perceived brightness, 0..1.
  float Luma() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  // The grey of the same brightness, tinted slate so that hidden emblems read as one family.
  Colour Slate() const {
    float l = 0.18f + Luma() * 0.7f;
    return {l * 0.94f, l * 0.97f, std::min(1.0f, l * 1.06f), a};
  }
};
