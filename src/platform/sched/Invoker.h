#pragma once
// Delayed calls ("Invoke by name"). Each call belongs to a component and is dropped once that
// component is gone. Due calls run earliest first, ties in the order they were made; a call is
// removed before it runs, so its handler may schedule again. A call never runs in the frame it
// was made; a long frame runs each due call once.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"

class Component;

class InvokeScheduler {
public:
  // repeatRate < 0 means once.
  void Schedule(Component* owner, std::string name, std::function<void()> call, double due,
                double repeatRate, uint64_t frame);
  void Cancel(const Component* owner);
  void Cancel(const Component* owner, std::string_view name);
  bool Has(const Component* owner, std::string_view name) const;
  size_t Count() const { return calls_.size(); }
  // Frame step 5.
  void RunDue(double time, uint64_t frame);
  // The earliest due time of a live call; infinity when there is none.
  double NextDue() const;

private:
  struct Call {
    uint64_t seq;
    Ref<Component> owner;
    std::string name;
    std::function<void()> call;
    double due;
    double repeatRate;
    uint64_t frameMade;
  };
  std::vector<Call> calls_;
  uint64_t nextSeq_ = 1;
};
