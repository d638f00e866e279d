#pragma once
// A sound clip made in memory: a name and a length, no samples. Enough for every test that only
// times or counts what plays.
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

inline AudioClipPtr Clip(float seconds, const std::string& name = "clip") {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->length = seconds;
  return clip;
}
