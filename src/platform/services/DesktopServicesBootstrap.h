#pragma once
// The desktop dependency check of the services: the data directory can be written (the remote
// configuration caches its values there, analytics writes its file there). The HTTP library is
// not part of it: it is loaded with the first request, which says so when it cannot be, so a
// run that never fetches never pays for it. The check runs on a worker thread and its task
// finishes on the game loop.
// Destroying the bootstrap waits for a check under way; its task is then left pending.
#include <memory>
#include <string>

#include "platform/net/WorkerGroup.h"
#include "platform/services/RemoteConfigService.h"

class MainThreadQueue;

class DesktopServicesBootstrap : public ServicesBootstrap {
public:
  DesktopServicesBootstrap(MainThreadQueue& queue, std::string dataDirectory);
  ~DesktopServicesBootstrap() override;

  // Completes with AVAILABLE, or UNAVAILABLE_OTHER (and an error line saying why).
  Task<DependencyStatus> CheckAndFixDependenciesAsync() override;

  // The check itself, on the calling thread: "" when everything is in place, else the reason.
  static std::string Problem(const std::string& dataDirectory);

private:
  MainThreadQueue& queue_;
  std::string dataDirectory_;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
  WorkerGroup workers_;
};
