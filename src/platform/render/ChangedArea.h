#pragma once
// Which part of the output a new list of draw commands changes against the list on screen, so
// that a frame where the timer bar lost a pixel redraws that strip and not the whole screen.
// Commands are matched by position: the runs both lists share at their start and at their end,
// then one by one in between when the changed middles are as long, else the whole middles. What
// differs is the union of the pixels the old and the new commands cover. The list kept as on
// screen takes the old command wherever the new one draws the same pixels, so changes smaller
// than a pixel add up until they show. It says nothing about how the output keeps its pixels.
#include <vector>

#include <SDL.h>

#include "platform/render/DrawCommand.h"

class ChangedArea {
public:
  // The output pixels a command may touch (before the picture's own clip), rounded out where the
  // renderer draws through fractional rectangles (turned, mirrored, radial fills).
  static SDL_Rect Bounds(const DrawCommand& c);

  // Compares commands with those on screen and makes them the ones on screen. Returns the part of
  // output (w x h, origin top left) that must be drawn again: empty when nothing visible changed,
  // the whole output when nothing is on screen yet (after Forget) or when the change is large.
  SDL_Rect Update(const std::vector<DrawCommand>& commands, int w, int h);
  // Nothing is on screen any more: the next Update asks for the whole output.
  void Forget() { valid_ = false; }
  // The commands as on screen after the last Update.
  const std::vector<DrawCommand>& Shown() const { return shown_; }

  // Above this share of the output a change redraws the whole of it.
  float wholeShare = 0.5f;

private:
  std::vector<DrawCommand> shown_;
  bool valid_ = false;
  int width_ = 0, height_ = 0;
};
