#pragma once
// Pictures made in memory for the renderer tests.
#include <cstdint>
#include <memory>

#include "platform/resources/Texture2D.h"

// An opaque picture whose every pixel differs from its neighbours, so that any other sampling of
// it when stretched shows.
inline std::shared_ptr<Texture2D> GradientPicture(int w, int h) {
  auto t = std::make_shared<Texture2D>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t->SetPixel(x, y, uint8_t(x * 255 / w), uint8_t(y * 255 / h), uint8_t((x * 7 + y * 13) % 256));
  return t;
}
