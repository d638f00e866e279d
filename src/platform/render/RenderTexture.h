#pragma once
// A render target of its own size that the scene can be captured into, and the capture itself:
// ReadPixels copies a rectangle of the active target (a RenderTexture, or the screen when none is
// active) into a Texture2D, the way a share picture is made. Reading draws the current scene into
// the target at that moment, so a capture taken at the end of a frame shows that frame. Captures
// are RGB: every pixel read is opaque. Main thread only.
#include <memory>

#include "platform/resources/Texture2D.h"

class OffscreenSurface;

class RenderTexture {
public:
  // depth (bits of the depth buffer) is kept for callers that name it; nothing here uses depth.
  RenderTexture(int width, int height, int depth = 24);
  ~RenderTexture();

  int width() const { return width_; }
  int height() const { return height_; }

  // The target ReadPixels reads; null: the screen (Screen::width x Screen::height).
  static RenderTexture* active;

  // Draws the current scene into this target now.
  void Render();
  // Copies the rectangle (x, y, width, height; pixels, origin top left) of the active target into
  // texture with its top left at (destX, destY); parts outside either are left out. The texture
  // keeps its size; call texture.Apply() afterwards so that renderers pick the change up.
  // False when nothing could be read.
  static bool ReadPixels(Texture2D& texture, int x, int y, int width, int height, int destX, int destY);

private:
  int width_, height_;
  std::unique_ptr<OffscreenSurface> surface_;
};
