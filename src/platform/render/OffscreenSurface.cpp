/*
 * Draws into memory through a chain built in the constructor: a surface, an SDL software renderer
 * on it, and an SdlRenderer on that. If a link fails, renderer_ stays null and the drawing methods
 * check it. A capture runs DrawScene, then ReadPixels converts the surface, ToTexture makes it
 * opaque and WriteScenePng encodes and saves it. DrawScene changes the shared Screen size while it
 * works, so other code must not read that size meanwhile.
 */
#include "platform/render/OffscreenSurface.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/media/MediaLibraries.h"
#include "platform/input/Input.h"
#include "platform/render/DrawList.h"
#include "platform/render/File.h"
#include "platform/ui/UiSystem.h"

OffscreenSurface::OffscreenSurface(int width, int height) : width_(std::max(width, 1)), height_(std::max(height, 1)) {
  // ARGB8888 is the software renderer's own format: blits into it need no conversion.
  if (!MediaLibraries::Open(MediaLibrary::Sdl)) {
    Debug::LogError("OffscreenSurface: cannot draw without SDL2");
    return;
  }
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
  if (sdl_) renderer_ = std::make_unique<SdlRenderer>(sdl_);
  else Debug::LogError(std::string("OffscreenSurface: cannot make a software surface: ") + SDL_GetError());
}

OffscreenSurface::~OffscreenSurface() {
  // Torn down in reverse order: the wrapper uses sdl_, and sdl_ draws into surface_, so each user
  // goes before what it uses.
  renderer_.reset();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenSurface::Draw(const std::vector<DrawCommand>& commands) {
  // DrawAlways repaints the whole picture instead of only what changed since the last draw.
  if (renderer_) renderer_->DrawAlways(commands);
}

void OffscreenSurface::DrawScene() {
  if (!renderer_) return;
  int screenWidth = Screen::width, screenHeight = Screen::height;
  bool resized = screenWidth != width_ || screenHeight != height_;
  if (resized) {
    Screen::width = width_;
    Screen::height = height_;
  }
  // Must follow the size change and precede Build, which reads the positions of the last layout.
  UiSystem::ComputeLayout();
  Draw(DrawList::Build());
  if (resized) {
    Screen::width = screenWidth;
    Screen::height = screenHeight;
    // A second layout is needed because restoring the size alone would leave the rectangles
    // computed for this surface.
    UiSystem::ComputeLayout();
  }
}

std::vector<uint8_t> OffscreenSurface::ReadPixels(int x, int y, int width, int height) const {
  SDL_Rect want{x, y, width, height}, all{0, 0, width_, height_}, r;
  // The result can be smaller than asked: x = -5 and width 20 on a surface 100 wide give columns 0
  // to 14, so rows are 15 pixels long. No overlap gives an empty vector.
  if (!surface_ || !SDL_IntersectRect(&want, &all, &r)) return {};
  std::vector<uint8_t> out(size_t(r.w) * size_t(r.h) * 4);
  // Rows are stepped by pitch, since SDL may pad them beyond 4 bytes per pixel.
  const auto* first = static_cast<const uint8_t*>(surface_->pixels) + size_t(r.y) * size_t(surface_->pitch) + size_t(r.x) * 4;
  SDL_ConvertPixels(r.w, r.h, surface_->format->format, first, surface_->pitch, SDL_PIXELFORMAT_RGBA32, out.data(), r.w * 4);
  return out;
}

Texture2D OffscreenSurface::ToTexture() const {
  Texture2D texture(width_, height_);
  std::vector<uint8_t> pixels = ReadPixels(0, 0, width_, height_);
  // Alpha is the fourth byte of each RGBA pixel, hence the start at 3.
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  if (!pixels.empty()) texture.SetPixels(width_, height_, std::move(pixels));
  return texture;
}

bool OffscreenSurface::WriteScenePng(const std::string& file, std::string& error) {
  if (!renderer_) {
    error = "no software surface could be made";
    return false;
  }
  DrawScene();
  std::vector<uint8_t> png = ToTexture().EncodeToPNG();
  if (png.empty()) {
    error = "the picture could not be encoded as PNG";
    return false;
  }
  return File::WriteAllBytes(file, png, &error);
}
