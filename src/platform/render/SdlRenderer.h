#pragma once
// Draws a list of draw commands with one SDL_Renderer: the window's (hardware where there is one)
// or an offscreen software surface's. The whole output is first cleared to the bars' colour
// (FrameLook), the bars that letterbox or pillarbox the 9:16 picture; the commands then draw clipped to the
// picture (Canvas::ScreenOffset / ScaleFactor for the output size, which must equal Screen::width
// x Screen::height). Opaque pictures and colours are drawn without blending, which is what costs
// in software. Draw redraws only the part of the output that changed since the last frame
// (ChangedArea), so the output must keep its pixels from one frame to the next: a software
// surface does; a window's back buffer does not, so a window draws into a target texture of its
// own. A frame that changes no pixel is not drawn at all.
#include <vector>

#include <SDL.h>

#include "platform/render/ChangedArea.h"
#include "platform/render/DrawCommand.h"
#include "platform/render/SliceCache.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/TextureCache.h"

class SdlRenderer {
public:
  explicit SdlRenderer(SDL_Renderer* renderer);
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Draws the part of the output where the commands differ from those on it (all of it after
  // Invalidate); returns whether it drew anything (the caller presents or reads the output only
  // then). Drawn() is the part it drew.
  bool Draw(const std::vector<DrawCommand>& commands);
  // Draws the whole output from the commands, whatever was drawn before; the next Draw draws all.
  void DrawAlways(const std::vector<DrawCommand>& commands);
  // The part of the output (pixels, origin top left) the last Draw drew; empty when it drew nothing.
  const SDL_Rect& Drawn() const { return drawn_; }
  // The output no longer shows the last frame (resized, exposed, target lost): the next Draw draws all.
  void Invalidate() {
    changes_.Forget();
    slices_.Clear();  // a lost target may have taken the pre-rendered panels with it
  }
  ChangedArea& Changes() { return changes_; }

  SDL_Renderer* Sdl() const { return renderer_; }
  TextureCache& Textures() { return textures_; }
  SliceCache& Slices() { return slices_; }
  // Sliced panels pre-rendered once at their size (on) or drawn as nine copies every frame.
  void SetSliceCaching(bool on) { sliceCaching_ = on; }
  TextRenderer& Texts() { return texts_; }

private:
  // The commands drawn over the area, which is first cleared to the bars' colour.
  void DrawArea(const std::vector<DrawCommand>& commands, const SDL_Rect& area, bool whole);
  void DrawOne(const DrawCommand& c, const SDL_Rect& picture);
  void DrawFill(const DrawCommand& c);
  void DrawImage(const DrawCommand& c);
  void DrawSliced(const DrawCommand& c, const TextureCache::Entry& entry);
  // The command's tint and alpha on the texture, blending only where it must.
  void Modulate(const DrawCommand& c, SDL_Texture* texture, bool opaque);
  void DrawPie(const DrawCommand& c);
  void DrawText(const DrawCommand& c);
  // One picture part: source pixels to a destination part of the command's rectangle. With
  // stretchWhole, a stretched copy that the clip cuts is stretched whole first (CopyStretched).
  void CopyPart(const DrawCommand& c, SDL_Texture* texture, const SDL_Rect& source, const UiRect& dest,
                const std::shared_ptr<Texture2D>& picture = nullptr, bool stretchWhole = false);
  // source stretched to dest's size (kept in the slice cache when it comes from picture), then
  // copied one to one with the texture's tint, alpha and blending.
  void CopyStretched(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& dest,
                     const std::shared_ptr<Texture2D>& picture);

  SDL_Renderer* renderer_;
  TextureCache textures_;
  SliceCache slices_;
  TextRenderer texts_;
  bool sliceCaching_ = true;
  bool stretchExactly_ = false;  // software: stretched copies cut by a clip are stretched whole first
  SDL_Rect clip_{0, 0, 0, 0};    // the clip of the command being drawn
  ChangedArea changes_;
  SDL_Rect drawn_{0, 0, 0, 0};
};
