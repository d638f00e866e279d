#pragma once
// Input of the current frame, latched by the engine in frame step 1: whether the back key was
// pressed and the taps (screen pixels, origin top left). Front ends and the script runner queue
// input through Engine::QueueTap / QueueBack.
#include <vector>

#include <glm/vec2.hpp>

class Input {
public:
  static bool GetBackKeyDown() { return backDown_; }
  static const std::vector<glm::vec2>& Taps() { return taps_; }

  // Engine only.
  static void Latch(bool back, std::vector<glm::vec2> taps) {
    backDown_ = back;
    taps_ = std::move(taps);
  }

private:
  static inline bool backDown_ = false;
  static inline std::vector<glm::vec2> taps_;
};

// Size of the screen in pixels; the canvas scales its 1080 x 1920 reference to fit it.
struct Screen {
  static inline int width = 1080;
  static inline int height = 1920;
};
