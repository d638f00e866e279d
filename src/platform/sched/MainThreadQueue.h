#pragma once
// Work posted by background threads (HTTP, file writers, audio) for the game loop. The engine
// drains it once a frame, in frame step 1, in posting order; nothing posted here ever runs on
// another thread. Post is safe from any thread. In lockstep (see BackgroundWork) a background
// job's posts wait for their due game time and run in the order the jobs began, after the game
// loop's own.
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <cstdint>
#include <vector>

class MainThreadQueue {
public:
  void Post(std::function<void()> work);
  // Runs everything posted before the call; work posted while draining waits for the next drain.
  void Drain();
  bool Empty() const;
  // Called on the posting thread after every post from another thread than the one that set it
  // (the game loop's own posts need no wake-up), to wake a game loop that sleeps while nothing
  // moves (the window's). A plain function, so setting it needs no lock; nullptr: none.
  void SetWake(void (*wake)()) {
    loop_.store(std::this_thread::get_id());
    wake_.store(wake);
  }

private:
  struct Work {
    std::function<void()> run;
    uint64_t job;  // 0: posted on the game loop
    double due;
  };
  mutable std::mutex mutex_;
  std::vector<Work> pending_;
  std::atomic<void (*)()> wake_{nullptr};
  std::atomic<std::thread::id> loop_{};
};
