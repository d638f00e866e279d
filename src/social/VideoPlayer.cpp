/*
 * Plays a clip as a series of sprites on an image, in step with the window around it. Load fills
 * frames_ and the sound; Update starts, advances or stops the clip by comparing the window's state
 * with playing_. Time is counted in seconds and turned into a frame number, so the speed does not
 * depend on the game's frame rate.
 */
#include "social/VideoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/resources/Resources.h"
#include "windows/AnimationSender.h"

bool VideoPlayer::Load(const std::string& code) {
  // A code whose last load found no pictures passes this test and is tried again.
  if (code == codigo && !frames_.empty()) return true;
  if (sonido) sonido->Stop();
  codigo = code;
  frames_.clear();
  // If the window is already open, the next Update sees a stopped player and starts the new clip
  // from frame 0.
  playing_ = false;
  int count = 0;
  float fps = 12.0f;
  if (std::optional<std::string> description = Resources::LoadText("Videos/" + code + "/clip")) {
    std::istringstream lines(*description);
    std::string key;
    float value = 0;
    // Reads pairs such as "frames 24" and "fps 12". Unknown keys are skipped, and a value that is
    // not a number ends the reading.
    while (lines >> key >> value) {
      if (key == "frames") count = int(value);
      else if (key == "fps" && value > 0) fps = value;
    }
  }
  framesPerSecond_ = fps;
  for (int i = 0; i < count && i < 1000; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%02d", i);
    // Missing pictures are left out and close up the sequence: 24 announced with 2 absent play as
    // 22 frames.
    if (SpritePtr frame = Resources::LoadSprite("Videos/" + code + name)) frames_.push_back(frame);
  }
  if (frames_.empty()) {
    Debug::LogError("The video \"" + code + "\" has no pictures.");
    return false;
  }
  if (sonido) {
    sonido->clip = Resources::LoadAudioClip("Sounds/" + code);
    sonido->loop = true;
  }
  return true;
}

void VideoPlayer::Start() {
  if (!codigo.empty() && frames_.empty()) Load(codigo);
}

void VideoPlayer::Show(int frame) {
  current_ = frame;
  if (pantalla && frame < FrameCount()) pantalla->sprite = frames_[size_t(frame)];
}

void VideoPlayer::Update() {
  AnimationSender* window = GetComponentInParent<AnimationSender>();
  bool open = window && window->isOpen;
  // Needs frames, so playing_ implies a list that is not empty and the loop length below stays
  // above zero.
  if (open && !playing_ && !frames_.empty()) {
    playing_ = true;
    elapsed_ = 0.0f;
    Show(0);
    if (sonido && sonido->clip) sonido->Play();
  } else if (!open && playing_) {
    playing_ = false;
    if (sonido) sonido->Stop();
  } else if (playing_) {
    // Kept within one loop, so a long showing does not lose the frame rate to rounding.
    float loopLength = float(FrameCount()) / framesPerSecond_;
    // 24 frames at 12 per second loop in 2 s: 1.95 s plus a 0.1 s step wraps to 0.05 s, which is
    // frame 0.
    elapsed_ = std::fmod(elapsed_ + Time::deltaTime, loopLength);
    // The upper bound catches a product that rounds up to the frame count.
    Show(std::min(int(elapsed_ * framesPerSecond_), FrameCount() - 1));
  }
}
