/*
 * Each job runs on a thread of its own and shares a done flag with its list entry; Running and
 * ReapLocked read that flag to tell finished threads from busy ones. mutex_ guards the list, while
 * deliverMutex_ keeps a delivery and the raising of stopping_ from overlapping. Shutdown needs
 * both and takes deliverMutex_ first.
 */
#include "platform/net/WorkerGroup.h"

#include "platform/core/Debug.h"
#include "platform/sched/BackgroundWork.h"

WorkerGroup::~WorkerGroup() { Shutdown(); }

bool WorkerGroup::Run(std::function<void()> job) {
  std::lock_guard lock(mutex_);
  if (stopping_) return false;
  ReapLocked();
  auto done = std::make_shared<std::atomic<bool>>(false);
  BackgroundWork::Ticket ticket = BackgroundWork::Begin();
  workers_.push_back({std::thread([job = std::move(job), done, ticket] {
                        BackgroundWork::Adopt(ticket);
                        // A job that throws must not take the process down with std::terminate.
                        try {
                          job();
                        } catch (const std::exception& e) {
                          Debug::LogError(std::string("Background job failed: ") + e.what());
                        } catch (...) {
                          Debug::LogError("Background job failed");
                        }
                        // Set after the catch blocks, so a job that threw is reaped like one that
                        // returned.
                        done->store(true);
                        BackgroundWork::End();
                      }),
                      done});
  return true;
}

bool WorkerGroup::Deliver(const std::function<void()>& deliver) {
  std::lock_guard lock(deliverMutex_);
  if (stopping_) return false;
  deliver();
  return true;
}

void WorkerGroup::Shutdown() {
  std::list<Worker> joining;
  {
    std::lock_guard deliverLock(deliverMutex_);
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // The threads move to a local list so that the joins run with no lock held: a job waiting in
    // Deliver needs deliverMutex_ to be refused and return. A second call finds the list empty.
    joining.swap(workers_);
  }
  for (Worker& worker : joining)
    if (worker.thread.joinable()) worker.thread.join();
}

size_t WorkerGroup::Running() const {
  std::lock_guard lock(mutex_);
  size_t running = 0;
  for (const Worker& worker : workers_) running += !worker.done->load();
  return running;
}

void WorkerGroup::ReapLocked() {
  for (auto it = workers_.begin(); it != workers_.end();) {
    if (it->done->load()) {
      // The job is already over, so joining under mutex_ waits only for the thread's last steps.
      it->thread.join();
      it = workers_.erase(it);
    } else {
      ++it;
    }
  }
}
