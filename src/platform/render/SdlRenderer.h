#pragma once
// Draws a list of draw commands with one SDL_Renderer: the window's (hardware where there is one)
// or an offscreen software surface's. The whole output is first cleared to barColor, the colour of
// the bars that letterbox or pillarbox the 9:16 picture; the commands then draw clipped to the
// picture (Canvas::ScreenOffset / ScaleFactor for the output size, which must equal Screen::width
// x Screen::height). Opaque pictures and colours are drawn without blending, which is what costs
// in software. A frame whose commands equal the last drawn ones is not drawn at all.
#include <vector>

#include <SDL.h>

#include "platform/render/DrawCommand.h"
#include "platform/render/SliceCache.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/TextureCache.h"

class SdlRenderer {
public:
  explicit SdlRenderer(SDL_Renderer* renderer);
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Draws the commands unless they equal the last drawn ones and nothing invalidated the output
  // since; returns whether it drew (the caller presents or reads the output only then).
  bool Draw(const std::vector<DrawCommand>& commands);
  // Draws the commands whatever was drawn before.
  void DrawAlways(const std::vector<DrawCommand>& commands);
  // The output no longer shows the last frame (resized, exposed, target lost): the next Draw draws.
  void Invalidate() {
    valid_ = false;
    slices_.Clear();  // a lost target may have taken the pre-rendered panels with it
  }

  SDL_Renderer* Sdl() const { return renderer_; }
  TextureCache& Textures() { return textures_; }
  SliceCache& Slices() { return slices_; }
  // Sliced panels pre-rendered once at their size (on) or drawn as nine copies every frame.
  void SetSliceCaching(bool on) { sliceCaching_ = on; }
  TextRenderer& Texts() { return texts_; }

  Color barColor{0.114f, 0.137f, 0.251f, 1.0f};  // the palette's ink

private:
  void DrawOne(const DrawCommand& c, const SDL_Rect& picture);
  void DrawFill(const DrawCommand& c);
  void DrawImage(const DrawCommand& c);
  void DrawSliced(const DrawCommand& c, const TextureCache::Entry& entry);
  // The command's tint and alpha on the texture, blending only where it must.
  void Modulate(const DrawCommand& c, SDL_Texture* texture, bool opaque);
  void DrawPie(const DrawCommand& c);
  void DrawText(const DrawCommand& c);
  // One picture part: source pixels to a destination part of the command's rectangle.
  void CopyPart(const DrawCommand& c, SDL_Texture* texture, const SDL_Rect& source, const UiRect& dest);

  SDL_Renderer* renderer_;
  TextureCache textures_;
  SliceCache slices_;
  TextRenderer texts_;
  bool sliceCaching_ = true;
  std::vector<DrawCommand> last_;
  bool valid_ = false;
  int lastWidth_ = 0, lastHeight_ = 0;
};
