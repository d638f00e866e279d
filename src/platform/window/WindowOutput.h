#pragma once
// Where the window's frames are drawn and how they reach the screen. Every frame draws only the
// part that changed (SdlRenderer), so the output keeps the last frame's pixels:
// - SURFACE: the window's own framebuffer in memory (SDL's native one, not a texture behind a GL
//   context), drawn by SDL's software renderer; a frame shows by sending only the changed
//   rectangle to the display. The choice where there is no GPU: a software GL (llvmpipe) costs
//   a tenth of a second to start and most of a core to show a frame.
// - ACCELERATED: SDL's renderer for the window (hardware where there is one; the only choice on
//   video drivers without a framebuffer of their own) drawing into a target texture of its size,
//   copied whole to the back buffer and presented (a back buffer holds nothing defined after a
//   present, so it cannot be drawn in part).
// A frame that changes no pixel is neither drawn nor presented.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/render/DrawCommand.h"
#include "platform/render/SdlRenderer.h"

class WindowOutput {
public:
  enum class Mode { AUTO, SURFACE, ACCELERATED };

  // The output of an open window; AUTO takes ACCELERATED where there is a GPU that is not a
  // software rasteriser or where SDL_RENDER_DRIVER names a renderer, else SURFACE. Null (with the
  // reason in error) when neither can be made.
  static std::unique_ptr<WindowOutput> Open(SDL_Window* window, Mode mode, std::string& error);
  ~WindowOutput();
  WindowOutput(const WindowOutput&) = delete;
  WindowOutput& operator=(const WindowOutput&) = delete;

  // Draws where the commands change the picture and presents that; returns whether it presented.
  bool Show(const std::vector<DrawCommand>& commands);
  // The window changed size: the output follows (false when it could not, said in the log).
  bool Resized();
  // The screen lost what was shown (exposed, targets reset): the next Show draws and shows all.
  void Invalidate();
  // The system showed the window again and asks for its picture: the last frame is shown again.
  void Exposed();
  // Everything SDL held for drawing was lost (the GPU device reset): made again, caches too.
  bool Reopen();

  Mode GetMode() const { return mode_; }
  // The output in pixels (the window's drawable size).
  void Size(int& w, int& h) const;
  // The picture last shown, as RGBA pixels, top row first (empty when it cannot be read).
  std::vector<uint8_t> ReadPixels() const;
  // Frames presented so far.
  int Presents() const { return presents_; }
  SdlRenderer& Renderer() { return *renderer_; }
  // What draws: "software" (SURFACE) or the name of SDL's renderer ("opengl").
  std::string Name() const;

private:
  explicit WindowOutput(SDL_Window* window) : window_(window) {}
  bool OpenSurface(std::string& error);
  bool OpenAccelerated(std::string& error);
  bool MakeTarget();
  void Release();

  SDL_Window* window_;
  Mode mode_ = Mode::SURFACE;
  SDL_Renderer* sdl_ = nullptr;
  SDL_Texture* target_ = nullptr;  // ACCELERATED: the frame kept between presents
  std::unique_ptr<SdlRenderer> renderer_;
  int presents_ = 0;
};
