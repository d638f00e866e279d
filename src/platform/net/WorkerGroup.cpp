#include "platform/net/WorkerGroup.h"

#include <exception>
#include <string>
#include <system_error>

#include "platform/core/Debug.h"

WorkerGroup::~WorkerGroup() { Shutdown(); }

bool WorkerGroup::Run(std::function<void()> job) {
  std::lock_guard lock(mutex_);
  if (stopping_) return false;
  ReapLocked();
  Job next{std::move(job), BackgroundWork::Begin()};
  size_t threads = 0;
  for (const Worker& worker : workers_) threads += !worker.done;
  if (maxThreads_ != 0 && threads >= maxThreads_) {
    waiting_.push_back(std::move(next));
    return true;
  }
  ++busy_;
  Worker& worker = workers_.emplace_back();
  try {
    worker.thread = std::thread(&WorkerGroup::Work, this, &worker, next);
  } catch (const std::system_error& e) {
    // Out of threads: a running one takes the job later; with none, the job cannot run at all.
    workers_.pop_back();
    --busy_;
    if (threads > 0) {
      waiting_.push_back(std::move(next));
      return true;
    }
    BackgroundWork::End();
    Debug::LogError(std::string("Background job not started: ") + e.what());
    return false;
  }
  return true;
}

void WorkerGroup::Work(Worker* self, Job job) {
  while (true) {
    BackgroundWork::Adopt(job.ticket);
    // A job that throws must not take the process down with std::terminate.
    try {
      job.work();
    } catch (const std::exception& e) {
      Debug::LogError(std::string("Background job failed: ") + e.what());
    } catch (...) {
      Debug::LogError("Background job failed");
    }
    job.work = nullptr;  // what the job holds goes before it counts as returned
    std::lock_guard lock(mutex_);
    BackgroundWork::End();
    if (waiting_.empty() || stopping_) {
      --busy_;
      self->done = true;
      return;
    }
    job = std::move(waiting_.front());
    waiting_.pop_front();
  }
}

bool WorkerGroup::Deliver(const std::function<void()>& deliver) {
  std::lock_guard lock(deliverMutex_);
  if (stopping_) return false;
  deliver();
  return true;
}

void WorkerGroup::Shutdown() {
  std::list<Worker> joining;
  std::deque<Job> dropped;
  {
    std::lock_guard deliverLock(deliverMutex_);
    std::lock_guard lock(mutex_);
    stopping_ = true;
    dropped.swap(waiting_);
  }
  // Jobs that never ran still count as returned, or a lockstep run would wait for them forever.
  for (size_t i = 0; i < dropped.size(); ++i) BackgroundWork::End();
  dropped.clear();
  {
    // The list nodes stay where they are: each running thread holds a pointer to its own.
    std::lock_guard lock(mutex_);
    joining.splice(joining.end(), workers_);
  }
  for (Worker& worker : joining)
    if (worker.thread.joinable()) worker.thread.join();
}

size_t WorkerGroup::Running() const {
  std::lock_guard lock(mutex_);
  ReapLocked();
  return busy_ + waiting_.size();
}

size_t WorkerGroup::Threads() const {
  std::lock_guard lock(mutex_);
  ReapLocked();
  return workers_.size();
}

void WorkerGroup::ReapLocked() const {
  for (auto it = workers_.begin(); it != workers_.end();) {
    if (it->done) {
      it->thread.join();
      it = workers_.erase(it);
    } else {
      ++it;
    }
  }
}
