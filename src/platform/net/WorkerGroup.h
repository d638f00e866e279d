#pragma once
// Short-lived background jobs (an HTTP request, a dependency check) that their owner must see
// finished before it goes away. Each job gets a thread of its own; finished threads are reaped
// when the next job starts, and Shutdown raises the stop flag and joins every thread, so the
// process never exits with one of them running. Jobs should watch StopFlag() when they can take
// long. Run and Shutdown are called by the owner (the game loop); jobs never call back in here.
#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

class WorkerGroup {
public:
  WorkerGroup() = default;
  WorkerGroup(const WorkerGroup&) = delete;
  WorkerGroup& operator=(const WorkerGroup&) = delete;
  ~WorkerGroup();  // Shutdown

  // Starts job on a new thread; false (job dropped) after Shutdown.
  bool Run(std::function<void()> job);
  // Raises the stop flag and waits for every job to return. Safe to call more than once.
  void Shutdown();
  // For a job handing its result over: runs deliver (typically a queue.Post) unless Shutdown has
  // begun, and returns whether it ran. Past that point the owner, and its queue, may be gone.
  bool Deliver(const std::function<void()>& deliver);
  // Turns true once Shutdown has begun; jobs pass it to what they wait on (see HttpOptions::cancel).
  const std::atomic<bool>& StopFlag() const { return stopping_; }
  // Jobs started and not yet returned.
  size_t Running() const;

private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  void ReapLocked();

  mutable std::mutex mutex_;
  std::mutex deliverMutex_;  // Shutdown waits for a delivery under way, later ones are refused
  std::list<Worker> workers_;
  std::atomic<bool> stopping_{false};
};
