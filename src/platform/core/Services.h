#pragma once
// The engine's service locator. Services are interfaces (src/platform/services); the runner or a
// test installs an implementation by its interface type, game code asks for it and treats a
// missing one as "feature off".
#include <memory>
#include <typeindex>
#include <unordered_map>

class Services {
public:
  template <class T>
  void Set(std::shared_ptr<T> service) {
    if (service) entries_[typeid(T)] = std::shared_ptr<void>(service, service.get());
    else entries_.erase(typeid(T));
  }
  // The service, or nullptr when none is installed.
  template <class T>
  T* Get() const {
    auto it = entries_.find(typeid(T));
    return it == entries_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  void Clear() { entries_.clear(); }

private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> entries_;
};
