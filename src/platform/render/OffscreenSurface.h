#pragma once
// A picture drawn without any window: an SDL software renderer on a surface in memory, with the
// same drawing code as the window. It is what headless captures (`shot FILE`, render textures,
// tests, benchmarks) draw into. DrawScene lays the scene out for the surface's own size first and
// puts the layout back for the screen afterwards, so capturing never disturbs the frame.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/render/SdlRenderer.h"
#include "platform/resources/Texture2D.h"

class OffscreenSurface {
public:
  OffscreenSurface(int width, int height);
  ~OffscreenSurface();
  OffscreenSurface(const OffscreenSurface&) = delete;
  OffscreenSurface& operator=(const OffscreenSurface&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  // False when SDL could not make the surface (then nothing draws and every read is empty).
  bool IsValid() const { return renderer_ != nullptr; }

  // Draws the current scene at this size, always.
  void DrawScene();
  // Draws commands already laid out for this size (Screen::width x height must match).
  void Draw(const std::vector<DrawCommand>& commands);
  // RGBA pixels, top row first, of a rectangle of the picture (clipped to it).
  std::vector<uint8_t> ReadPixels(int x, int y, int width, int height) const;
  // The whole picture as an opaque texture.
  Texture2D ToTexture() const;
  // Draws the scene and writes it as a PNG file; false with the reason in error.
  bool WriteScenePng(const std::string& file, std::string& error);

  SdlRenderer& Renderer() { return *renderer_; }

private:
  int width_, height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
};
