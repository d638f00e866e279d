#pragma once
// Turns the UI's visible graphics (UiSystem::DrawList, last layout) into draw commands for a
// backend: images cropped by their horizontal or vertical fill, radial fills as pies, sliced
// images with their sprite border, raw images by their uvRect, labels as text runs laid out at
// their unscaled size, everything inside a scroll view clipped to its viewport. It reads the scene
// and touches no SDL, so it runs (and is measured) without any drawing target.
#include <vector>

#include "platform/render/DrawCommand.h"

class DrawList {
public:
  // The commands of the current scene, bottom first. Pictures that fail to decode are left out
  // (their texture writes the one error line).
  static std::vector<DrawCommand> Build();
  // The same into `commands`, whose storage (and that of the commands in it) is reused: the
  // window builds into one list every frame.
  static void Build(std::vector<DrawCommand>& commands);
  // Appends a ring of `thickness` pixels just outside rect: a dark outer band and a light inner
  // one (the caller's colours, FrameLook's for the keyboard focus), visible on any background.
  // With a corner radius (pixels, of the shape inside the ring) the ring's corners are rounded to
  // follow it; 0 gives square corners.
  static void AddRing(std::vector<DrawCommand>& commands, const UiRect& rect, float thickness, float radius,
                      Color outerBand, Color innerBand);
};
