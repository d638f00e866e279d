/*
 * Counts running jobs in one shared counter and keeps each thread's ticket in thread-local
 * variables. Begin raises the count, the job's thread adopts the ticket, and End lowers the count
 * and wakes WaitIdle, so each Begin needs exactly one End or WaitIdle never returns.
 */
#include "platform/sched/BackgroundWork.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "platform/core/Time.h"

namespace {
struct Counter {
  std::mutex mutex;
  std::condition_variable idle;
  int running = 0;
  uint64_t nextNumber = 1;
};

Counter& Jobs() {
  static Counter counter;
  return counter;
}

std::atomic<bool> lockstep{false};
thread_local BackgroundWork::Ticket current;
thread_local double standsFor = 0;
}  // namespace

void BackgroundWork::SetLockstep(bool on) { lockstep = on; }
bool BackgroundWork::Lockstep() { return lockstep; }

BackgroundWork::Ticket BackgroundWork::Begin() {
  Counter& jobs = Jobs();
  std::lock_guard lock(jobs.mutex);
  ++jobs.running;
  return {jobs.nextNumber++, Time::timeAsDouble};
}

void BackgroundWork::Adopt(const Ticket& ticket) {
  current = ticket;
  // A thread that takes another job must not carry over the last one's time.
  standsFor = 0;
}

void BackgroundWork::End() {
  Counter& jobs = Jobs();
  {
    std::lock_guard lock(jobs.mutex);
    --jobs.running;
  }
  jobs.idle.notify_all();
}

void BackgroundWork::StandsFor(double seconds) { standsFor = seconds > 0 ? seconds : 0; }

void BackgroundWork::WaitIdle() {
  Counter& jobs = Jobs();
  std::unique_lock lock(jobs.mutex);
  jobs.idle.wait(lock, [&] { return jobs.running == 0; });
}

uint64_t BackgroundWork::CurrentNumber() { return current.number; }

double BackgroundWork::DueTime() {
  // A job begun at 2.0 that stands for 5 s is due at 7.0.
  return current.number == 0 ? Time::timeAsDouble : current.beganAt + standsFor;
}
