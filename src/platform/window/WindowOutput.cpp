#include "platform/window/WindowOutput.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/core/Debug.h"

namespace {
// A GPU shows up as a render node of the kernel's graphics drivers.
bool HasGpu() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
}

// The GL renderer's own name, when the SDL renderer draws through GL.
std::string GlRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return "";
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

bool IsSoftwareRasteriser(const std::string& glRenderer) {
  for (const char* word : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "SwiftShader"})
    if (glRenderer.find(word) != std::string::npos) return true;
  return false;
}
}  // namespace

std::unique_ptr<WindowOutput> WindowOutput::Open(SDL_Window* window, Mode mode, std::string& error) {
  std::unique_ptr<WindowOutput> out(new WindowOutput(window));
  // A renderer named in SDL_RENDER_DRIVER is taken as it is.
  const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  bool chosen = mode == Mode::ACCELERATED || (named && *named);
  if (mode == Mode::AUTO) mode = chosen || HasGpu() ? Mode::ACCELERATED : Mode::SURFACE;
  if (mode == Mode::ACCELERATED && out->OpenAccelerated(error)) {
    std::string gl = chosen ? "" : GlRendererName(out->sdl_);
    if (!IsSoftwareRasteriser(gl)) return out;
    Debug::Log("The GPU renderer is " + gl + ", a software one: drawing into the window's own surface instead.");
    out->Release();
  }
  if (out->OpenSurface(error)) return out;
  // Some video drivers (Wayland) have no framebuffer of their own: SDL's renderer then.
  if (out->OpenAccelerated(error)) return out;
  return nullptr;
}

WindowOutput::~WindowOutput() { Release(); }

void WindowOutput::Release() {
  renderer_.reset();
  if (target_) SDL_DestroyTexture(target_);
  target_ = nullptr;
  if (sdl_) SDL_DestroyRenderer(sdl_);
  sdl_ = nullptr;
}

bool WindowOutput::OpenSurface(std::string& error) {
  // SDL would otherwise back the window's surface with a GL texture, the very cost avoided here.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  sdl_ = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!sdl_) {
    error = SDL_GetError();
    return false;
  }
  mode_ = Mode::SURFACE;
  renderer_ = std::make_unique<SdlRenderer>(sdl_);
  return true;
}

bool WindowOutput::OpenAccelerated(std::string& error) {
  sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
  if (!sdl_ || !MakeTarget()) {
    error = SDL_GetError();
    Release();
    return false;
  }
  mode_ = Mode::ACCELERATED;
  renderer_ = std::make_unique<SdlRenderer>(sdl_);
  return true;
}

bool WindowOutput::MakeTarget() {
  if (target_) SDL_DestroyTexture(target_);
  SDL_SetRenderTarget(sdl_, nullptr);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl_, &w, &h);
  target_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, std::max(w, 1), std::max(h, 1));
  if (target_) SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);  // the frame is opaque
  return target_ != nullptr;
}

void WindowOutput::Size(int& w, int& h) const {
  // The window's surface may count points where the drawable counts pixels: what is drawn on counts.
  if (mode_ == Mode::ACCELERATED) SDL_SetRenderTarget(sdl_, nullptr);
  SDL_GetRendererOutputSize(sdl_, &w, &h);
}

std::vector<uint8_t> WindowOutput::ReadPixels() const {
  int w = 0, h = 0;
  Size(w, h);
  std::vector<uint8_t> out(size_t(std::max(w, 0)) * size_t(std::max(h, 0)) * 4);
  if (out.empty()) return out;
  bool read = false;
  if (mode_ == Mode::SURFACE) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    read = surface && surface->w == w && surface->h == h &&
           SDL_ConvertPixels(w, h, surface->format->format, surface->pixels, surface->pitch, SDL_PIXELFORMAT_RGBA32,
                             out.data(), w * 4) == 0;
  } else if (target_) {
    SDL_SetRenderTarget(sdl_, target_);
    read = SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4) == 0;
    SDL_SetRenderTarget(sdl_, nullptr);
  }
  if (!read) out.clear();
  // Shown pixels are opaque whatever the surface keeps in its spare byte.
  for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;
  return out;
}

std::string WindowOutput::Name() const {
  if (mode_ == Mode::SURFACE) return "software";
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(sdl_, &info) == 0 ? info.name : "unknown";
}

bool WindowOutput::Resized() {
  if (mode_ == Mode::ACCELERATED && renderer_) {
    renderer_->Invalidate();
    if (MakeTarget()) return true;
    Debug::LogError(std::string("The window's picture cannot follow its size: ") + SDL_GetError());
    return false;
  }
  // The window's surface is made anew at the new size, and the software renderer with it.
  return Reopen();
}

bool WindowOutput::Reopen() {
  Mode mode = mode_;
  Release();
  std::string error;
  if (mode == Mode::ACCELERATED ? OpenAccelerated(error) : OpenSurface(error)) return true;
  Debug::LogError("The window's picture cannot be made again: " + error);
  return false;
}

void WindowOutput::Invalidate() {
  if (renderer_) renderer_->Invalidate();
}

void WindowOutput::Exposed() {
  if (!renderer_ || presents_ == 0) return;  // nothing shown yet: the first Show shows all
  if (mode_ == Mode::SURFACE) {
    SDL_UpdateWindowSurface(window_);
  } else if (target_) {
    SDL_RenderCopy(sdl_, target_, nullptr, nullptr);
    SDL_RenderPresent(sdl_);
  }
}

bool WindowOutput::Show(const std::vector<DrawCommand>& commands) {
  if (!renderer_ || (mode_ == Mode::ACCELERATED && !target_)) return false;
  if (mode_ == Mode::SURFACE) {
    if (!renderer_->Draw(commands)) return false;
    SDL_RenderFlush(sdl_);
    const SDL_Rect& drawn = renderer_->Drawn();
    SDL_UpdateWindowSurfaceRects(window_, &drawn, 1);
  } else {
    SDL_SetRenderTarget(sdl_, target_);
    bool drew = renderer_->Draw(commands);
    SDL_SetRenderTarget(sdl_, nullptr);
    if (!drew) return false;
    SDL_RenderCopy(sdl_, target_, nullptr, nullptr);
    SDL_RenderPresent(sdl_);
  }
  ++presents_;
  return true;
}
