#pragma once
// Loads a scene by its registered name, for buttons that name their destination.
#include <string>

#include "platform/core/Component.h"

class OpenSceneManager : public Component {
public:
  // Asks for the scene called name at the end of the frame (an unknown name writes an error line).
  void OpenScene(const std::string& name);
};
