#pragma once
// A small number for every type that component queries ask about, handed out on first use, and
// the cast that tells whether a component is one. Lookups by type keep their answers under these
// numbers so a frame does not cast every component it walks past.
#include <cstdint>

class Component;

class ComponentType {
public:
  using Cast = void* (*)(Component*);

  template <class T>
  static uint32_t Id() {
    static const uint32_t id = Next();
    return id;
  }
  template <class T>
  static void* CastTo(Component* component) {
    return dynamic_cast<T*>(component);
  }

private:
  static uint32_t Next();
};
