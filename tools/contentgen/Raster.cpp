/*
 * Converts between pixel and unit coordinates, stamps masks and saves the picture. Painting goes
 * through Blend, which keeps colours premultiplied; SavePng divides the alpha out again on the way
 * to bytes.
 */
#include "Raster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

Raster::Raster(int width, int height) : width_(width), height_(height), pixels_(size_t(width) * size_t(height) * 4, 0.0f) {}

// Takes a pixel index and adds half a pixel to reach its centre. PixelOf returns a continuous
// position instead, so on a 128 px square index 0 becomes -0.992 and comes back as 0.5.
Vec2 Raster::UnitOf(float px, float py) const {
  float s = PixelSize();
  return {(px + 0.5f - float(width_) * 0.5f) * s, (py + 0.5f - float(height_) * 0.5f) * s};
}

Vec2 Raster::PixelOf(Vec2 unit) const {
  float s = PixelSize();
  return {unit.x / s + float(width_) * 0.5f, unit.y / s + float(height_) * 0.5f};
}

void Raster::Stamp(const Mask& mask, int left, int top, Colour colour) {
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x) {
      float cover = mask.At(x, y);
      // Blend ignores pixels outside the picture, so a mask may hang over any side and left or top
      // may be negative.
      if (cover > 0) Blend(left + x, top + y, colour, cover);
    }
}

bool Raster::SavePng(const std::string& path) const {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    std::fprintf(stderr, "contentgen: no surface for %s: %s\n", path.c_str(), SDL_GetError());
    return false;
  }
  auto toByte = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  for (int y = 0; y < height_; ++y) {
    auto* row = static_cast<Uint8*>(surface->pixels) + size_t(y) * size_t(surface->pitch);
    for (int x = 0; x < width_; ++x) {
      const float* px = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
      float a = px[3];
      // Straight alpha on disk; fully transparent pixels are stored as zero so files compare.
      float inv = a > 0 ? 1.0f / a : 0.0f;
      // White at half coverage is held as 0.5 with alpha 0.5; dividing restores 1.0, stored as 255
      // with alpha 128.
      row[x * 4 + 0] = toByte(px[0] * inv);
      row[x * 4 + 1] = toByte(px[1] * inv);
      row[x * 4 + 2] = toByte(px[2] * inv);
      row[x * 4 + 3] = toByte(a);
    }
  }
  bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) std::fprintf(stderr, "contentgen: cannot write %s: %s\n", path.c_str(), IMG_GetError());
  SDL_FreeSurface(surface);
  return ok;
}
