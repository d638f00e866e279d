/*
 * Captures the scene into a target and copies part of it into a texture. ReadPixels clips the
 * request against the source, redraws the active target or a temporary screen-sized surface, and
 * then skips pixels that fall outside the texture.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/input/Input.h"
#include "platform/render/OffscreenSurface.h"

RenderTexture* RenderTexture::active = nullptr;

RenderTexture::RenderTexture(int width, int height, int) : width_(std::max(width, 1)), height_(std::max(height, 1)) {}

RenderTexture::~RenderTexture() {
  // Keeps active from pointing at a destroyed object.
  if (active == this) active = nullptr;
}

void RenderTexture::Render() {
  // Made on first use and kept, so later renders draw into the same surface.
  if (!surface_) surface_ = std::make_unique<OffscreenSurface>(width_, height_);
  surface_->DrawScene();
}

bool RenderTexture::ReadPixels(Texture2D& texture, int x, int y, int width, int height, int destX, int destY) {
  int targetW = active ? active->width_ : Screen::width, targetH = active ? active->height_ : Screen::height;
  int readX = std::max(x, 0), readY = std::max(y, 0);
  // x = -5 with width 20 gives readX 0 and readW 15; offX below shifts the copy right by the same
  // 5.
  int readW = std::min(x + width, targetW) - readX, readH = std::min(y + height, targetH) - readY;
  int tw = texture.Width(), th = texture.Height();
  if (readW <= 0 || readH <= 0 || tw <= 0 || th <= 0) return false;
  std::vector<uint8_t> read;
  if (active) {
    active->Render();
    read = active->surface_->ReadPixels(readX, readY, readW, readH);
  } else {
    OffscreenSurface screen(targetW, targetH);
    screen.DrawScene();
    read = screen.ReadPixels(readX, readY, readW, readH);
  }
  // An invalid surface returns no bytes, which ends here before the texture is touched.
  if (read.size() != size_t(readW) * size_t(readH) * 4) return false;
  // Works on a copy of the whole picture that is set back at the end, so pixels outside the
  // rectangle keep their values.
  std::vector<uint8_t> pixels = texture.Pixels();
  int offX = destX + (readX - x), offY = destY + (readY - y);
  for (int row = 0; row < readH; ++row) {
    int ty = offY + row;
    if (ty < 0 || ty >= th) continue;
    for (int col = 0; col < readW; ++col) {
      int tx = offX + col;
      if (tx < 0 || tx >= tw) continue;
      const uint8_t* from = read.data() + (size_t(row) * size_t(readW) + size_t(col)) * 4;
      uint8_t* to = pixels.data() + (size_t(ty) * size_t(tw) + size_t(tx)) * 4;
      std::memcpy(to, from, 3);
      to[3] = 255;
    }
  }
  texture.SetPixels(tw, th, std::move(pixels));
  return true;
}
