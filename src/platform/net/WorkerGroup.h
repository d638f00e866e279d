#pragma once
// Short-lived background jobs (an HTTP request, a dependency check) that their owner must see
// finished before it goes away. Without a limit each job gets a thread of its own; with one, at
// most that many threads run and later jobs wait their turn in order, so whatever a server sends,
// the threads (and their stacks) stay few. A thread that finds no job waiting ends, and finished
// threads are joined whenever the owner next calls in. Shutdown raises the stop flag, drops the
// jobs still waiting and joins every thread, so the process never exits with one of them running.
// Jobs should watch StopFlag() when they can take long. Run and Shutdown are called by the owner
// (the game loop); jobs never call back in here.
#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

#include "platform/sched/BackgroundWork.h"

class WorkerGroup {
public:
  // maxThreads: 0 for a thread per job.
  explicit WorkerGroup(size_t maxThreads = 0) : maxThreads_(maxThreads) {}
  WorkerGroup(const WorkerGroup&) = delete;
  WorkerGroup& operator=(const WorkerGroup&) = delete;
  ~WorkerGroup();  // Shutdown

  // Starts job on a thread, or queues it while every thread is busy; false (job dropped) after Shutdown.
  bool Run(std::function<void()> job);
  // Raises the stop flag, drops the waiting jobs and waits for the running ones to return. Safe
  // to call more than once.
  void Shutdown();
  // For a job handing its result over: runs deliver (typically a queue.Post) unless Shutdown has
  // begun, and returns whether it ran. Past that point the owner, and its queue, may be gone.
  bool Deliver(const std::function<void()>& deliver);
  // Turns true once Shutdown has begun; jobs pass it to what they wait on (see HttpOptions::cancel).
  const std::atomic<bool>& StopFlag() const { return stopping_; }
  // Jobs started or waiting and not yet returned.
  size_t Running() const;
  // Threads not yet joined (finished ones are joined here first).
  size_t Threads() const;

private:
  struct Job {
    std::function<void()> work;
    BackgroundWork::Ticket ticket;
  };
  struct Worker {
    std::thread thread;
    bool done = false;
  };
  void Work(Worker* self, Job job);
  void ReapLocked() const;

  const size_t maxThreads_;
  mutable std::mutex mutex_;
  std::mutex deliverMutex_;  // Shutdown waits for a delivery under way, later ones are refused
  mutable std::list<Worker> workers_;
  std::deque<Job> waiting_;
  size_t busy_ = 0;  // jobs taken by a thread and not returned
  std::atomic<bool> stopping_{false};
};
