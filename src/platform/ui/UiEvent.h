#pragma once
// A list of handlers that a widget calls: a button's clicks, a toggle's or a scroll bar's value
// changes. Handlers run in the order they were added; the list is copied before calling, so a
// handler may add or remove handlers (the change applies to the next call). A handler added with
// an owner is skipped once that owner has been destroyed.
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"

template <class... Args>
class UiEvent {
public:
  using Listener = std::function<void(Args...)>;

  // Adds a handler that always runs.
  void AddListener(Listener listener) { entries_.push_back({std::move(listener), {}, false}); }
  // Adds a handler tied to owner: it does nothing once owner is gone.
  void AddListener(Object* owner, Listener listener) { entries_.push_back({std::move(listener), owner, true}); }
  void RemoveAllListeners() { entries_.clear(); }
  size_t ListenerCount() const { return entries_.size(); }
  // Calls every handler with args.
  void Invoke(Args... args) const {
    auto entries = entries_;
    for (auto& e : entries)
      if (!e.owned || e.owner) e.listener(args...);
  }

private:
  struct Entry {
    Listener listener;
    Ref<Object> owner;
    bool owned;
  };
  std::vector<Entry> entries_;
};
