#pragma once
// Base of everything the scene owns (game objects and components). Each object carries a life
// token that Ref<T> handles watch, so a handle reads empty once its target is gone.
#include <cstdint>
#include <memory>
#include <string>

class Object;

struct LifeToken {
  Object* object = nullptr;
};

class Object {
public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Unique for the process, increasing in creation order.
  uint64_t GetInstanceID() const { return id_; }
  // True once Destroy was asked for (the object lives until the end of the frame).
  bool IsDestroying() const { return destroying_; }

  const std::shared_ptr<LifeToken>& Life() const { return life_; }

protected:
  friend class Engine;
  bool destroying_ = false;

private:
  std::shared_ptr<LifeToken> life_;
  uint64_t id_;
};
