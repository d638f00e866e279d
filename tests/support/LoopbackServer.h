#pragma once
// An HTTP server on 127.0.0.1 and a free port, run on a thread of its own for one test. Handlers
// are registered on `server` before Start(). Slow handlers wait for Release() (or a bounded
// deadline), so a broken test can never hang.
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <httplib.h>

#include "platform/sched/MainThreadQueue.h"

class LoopbackServer {
public:
  ~LoopbackServer() { Stop(); }

  // Binds and starts listening; false when it could not.
  bool Start() {
    port_ = server.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { server.listen_after_bind(); });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server.is_running() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return server.is_running();
  }
  void Stop() {
    Release();
    server.stop();
    if (thread_.joinable()) thread_.join();
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int Port() const { return port_; }

  // For handlers that hold their answer back: waits until Release() or 5 s.
  void Hold() const {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!released_ && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  void Release() { released_ = true; }

  httplib::Server server;

private:
  std::thread thread_;
  int port_ = 0;
  std::atomic<bool> released_{false};
};

// Drains the queue until done() holds or the limit passes; false on the limit.
template <class Done>
bool DrainUntil(MainThreadQueue& queue, Done done, std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    queue.Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}
