#pragma once
// Keeps the results of background jobs in step with game time when a run must come out the same
// every time (headless --fast). Every job a WorkerGroup starts is counted and numbered on the game
// loop. In lockstep the runner waits for the running jobs before each frame, and the main-thread
// queue hands a job's results over at the game time the job began plus the game time its result
// stands for (nothing for an answer from loopback or a file, the limit for a time-out), in the
// order the jobs began. Outside lockstep results are handed over as they come.
#include <cstdint>

class BackgroundWork {
public:
  static void SetLockstep(bool on);
  static bool Lockstep();

  // Game loop, as a job starts: its number (never 0) and the game time it began at.
  struct Ticket {
    uint64_t number = 0;
    double beganAt = 0;
  };
  static Ticket Begin();
  // The job's own thread, first and last: what its posts carry, and that it has returned.
  static void Adopt(const Ticket& ticket);
  static void End();
  // The job's own thread, before it posts: its result stands for this much game time.
  static void StandsFor(double seconds);
  // Blocks until every started job has returned.
  static void WaitIdle();

  // What a post made on this thread carries: ticket 0 and the current game time on the game loop.
  static uint64_t CurrentNumber();
  static double DueTime();
};
