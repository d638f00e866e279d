#pragma once
// A sound clip: name, length in seconds and where its samples come from. Samples are decoded by
// the sound backend when it first plays the clip; the length is known from the file header.
#include <memory>
#include <string>
#include <vector>

struct AudioClip {
  std::string name;
  std::string path;     // empty for clips made in memory
  float length = 0.0f;  // seconds
  int channels = 1;
  int frequency = 44100;
  std::vector<float> samples;  // in-memory clips only (interleaved)
};
using AudioClipPtr = std::shared_ptr<AudioClip>;
