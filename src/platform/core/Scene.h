#pragma once
// A scene: an index, a name and the root objects it owns. The engine keeps two: the active scene
// and the persistent one that holds objects marked to survive scene loads.
#include <memory>
#include <string>
#include <vector>

class GameObject;

class Scene {
public:
  Scene();
  ~Scene();
  int buildIndex = -1;
  std::string name;

  size_t RootCount() const { return roots_.size(); }
  GameObject* GetRoot(size_t index) const { return roots_.at(index).get(); }

private:
  friend class Engine;
  friend class GameObject;
  std::vector<std::unique_ptr<GameObject>> roots_;
};
