#pragma once
// Work posted by background threads (HTTP, file writers, audio) for the game loop. The engine
// drains it once a frame, in frame step 1, in posting order; nothing posted here ever runs on
// another thread. Post is safe from any thread.
#include <functional>
#include <mutex>
#include <vector>

class MainThreadQueue {
public:
  void Post(std::function<void()> work);
  // Runs everything posted before the call; work posted while draining waits for the next drain.
  void Drain();
  bool Empty() const;

private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};
