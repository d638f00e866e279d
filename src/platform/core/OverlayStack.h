#pragma once
// What covers play right now: full-screen ads, the consent form, the share sheet, notices. Each
// such overlay raises a Cover while it is up and lets it go when it closes; the most recently
// raised is the topmost. While anything is raised the engine gives the back key to the topmost
// overlay alone (it closes it, or nothing happens when that overlay has no back action), a tap
// reaches only the topmost overlay's own objects (none at all when it has no objects in the
// scene, as with an ad drawn by a service), and the game's clock of play stands still. It only
// keeps the list: how each overlay looks and closes is its own business. One stack per engine.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"

class GameObject;

class OverlayStack {
public:
  // Held while an overlay is up; releasing it (or destroying it) takes the overlay off the stack.
  class Cover {
  public:
    Cover() = default;
    Cover(Cover&& other) noexcept { *this = std::move(other); }
    Cover& operator=(Cover&& other) noexcept;
    Cover(const Cover&) = delete;
    Cover& operator=(const Cover&) = delete;
    ~Cover() { Release(); }
    void Release();
    bool Raised() const { return id_ != 0 && !stack_.expired(); }

  private:
    friend class OverlayStack;
    std::weak_ptr<OverlayStack*> stack_;
    uint64_t id_ = 0;
  };

  OverlayStack() = default;
  OverlayStack(const OverlayStack&) = delete;
  OverlayStack& operator=(const OverlayStack&) = delete;

  // Puts an overlay on top of the current engine's stack. name: for logs and tests; root: the
  // object tree that may still be tapped (null: nothing may); onBack: what the back key does on
  // it (empty: nothing).
  [[nodiscard]] static Cover Raise(std::string name, GameObject* root = nullptr, std::function<void()> onBack = {});
  // True while any overlay of the current engine is up.
  static bool Covered();
  // Names of the overlays up, bottom first.
  static std::vector<std::string> Names();
  // True when a tap that hit `hit` may operate it: nothing is up, or it lies under the topmost's root.
  static bool AllowsTap(const GameObject* hit);

  // Engine, frame step 1: a back-key press goes to the topmost overlay; true when one was up
  // (the press is then used up, whatever the overlay does with it).
  bool TakeBack();

private:
  struct Entry {
    uint64_t id;
    std::string name;
    Ref<GameObject> root;
    bool hasRoot;
    std::function<void()> onBack;
  };
  static OverlayStack* Current();
  void Remove(uint64_t id);
  std::vector<Entry> entries_;  // bottom first
  uint64_t nextId_ = 1;
  std::shared_ptr<OverlayStack*> self_ = std::make_shared<OverlayStack*>(this);
};
