#pragma once
// An RGBA picture being painted: premultiplied float pixels, drawn into by distance functions
// (coverage from the distance gives anti-aliased edges) and by text masks, then written as a PNG
// with straight alpha through SDL2_image. Coordinates for shapes are the unit space: the picture's
// centre is (0, 0) and its height spans -1..1 (the width spans -aspect..aspect), y downwards.
#include <algorithm>
#include <string>
#include <vector>

#include "Colour.h"
#include "Sdf.h"

// A unit-space rectangle; painting outside it is skipped (it must hold the whole shape).
struct Bounds {
  float left = -1e9f, top = -1e9f, right = 1e9f, bottom = 1e9f;
  static Bounds Around(Vec2 centre, float radius) {
    return {centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius};
  }
};

// A coverage mask (0..1) of some pixels, e.g. rendered text.
struct Mask {
  int width = 0, height = 0;
  std::vector<float> coverage;
  float At(int x, int y) const { return coverage[size_t(y) * size_t(width) + size_t(x)]; }
};

class Raster {
public:
  Raster(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Size of one pixel in unit space.
  float PixelSize() const { return 2.0f / float(height_); }
  // Unit-space position of a pixel's centre, and the pixel under a unit-space position.
  Vec2 UnitOf(float px, float py) const;
  Vec2 PixelOf(Vec2 unit) const;

  // Paints colour(p) wherever distance(p) < 0, edges anti-aliased over one pixel, or over
  // `softness` unit lengths when that is wider (soft shadows and glows).
  template <class Distance, class Paint>
  void Fill(const Distance& distance, const Paint& colour, float softness = 0, Bounds bounds = {}) {
    float edge = std::max(PixelSize(), softness), inverseEdge = 1.0f / edge;
    Vec2 from = PixelOf({bounds.left - edge, bounds.top - edge});
    Vec2 to = PixelOf({bounds.right + edge, bounds.bottom + edge});
    int x0 = int(std::clamp(from.x, 0.0f, float(width_))), y0 = int(std::clamp(from.y, 0.0f, float(height_)));
    int x1 = int(std::clamp(to.x + 1, 0.0f, float(width_))), y1 = int(std::clamp(to.y + 1, 0.0f, float(height_)));
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        Vec2 p = UnitOf(float(x), float(y));
        float d = distance(p);
        float cover = std::clamp(0.5f - d * inverseEdge, 0.0f, 1.0f);
        if (cover > 0) Blend(x, y, colour(p), cover);
      }
    }
  }
  // Fill with one flat colour.
  template <class Distance>
  void FillFlat(const Distance& distance, Colour colour, float softness = 0, Bounds bounds = {}) {
    Fill(distance, [colour](Vec2) { return colour; }, softness, bounds);
  }
  // Paints the mask in the colour with its top-left corner at the pixel (left, top).
  void Stamp(const Mask& mask, int left, int top, Colour colour);
  // Source-over of one colour at one pixel, scaled by coverage 0..1.
  void Blend(int x, int y, Colour c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float* px = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    float keep = 1.0f - a;
    px[0] = c.r * a + px[0] * keep;
    px[1] = c.g * a + px[1] * keep;
    px[2] = c.b * a + px[2] * keep;
    px[3] = a + px[3] * keep;
  }

  // Writes an RGBA PNG; false (with a message on stderr) when it cannot.
  bool SavePng(const std::string& path) const;

private:
  int width_, height_;
  std::vector<float> pixels_;  // premultiplied r, g, b, a
};
