#pragma once
// The studio's short clips for the more-games list, drawn as picture sequences: each clip is a
// folder Resources/Videos/<code>/ of frames "frame_00.png", "frame_01.png", ... and a "clip.txt"
// saying how many frames there are and at what rate they play ("frames N" and "fps F" lines).
// The clip's soundtrack is one of the synthesised sounds (Sounds/<code>.wav). Every frame is a
// pure function of its index, so the clip loops without a jump and any thread may paint it.
#include <string>
#include <vector>

#include "Raster.h"

struct VideoClip {
  std::string code;  // folder and soundtrack name, e.g. "studio_reel"
  int frames;
  int fps;
  int width, height;
};

class VideoPainter {
public:
  static const std::vector<VideoClip>& Clips();
  // Paints frame `index` of the clip into a raster of the clip's size.
  static void Paint(const VideoClip& clip, int index, Raster& raster);
  // The clip.txt text of the clip.
  static std::string Description(const VideoClip& clip);
};
