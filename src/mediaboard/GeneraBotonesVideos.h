#pragma once
// Collects the video buttons of a list (its own children, in order) before the first frame.
#include <vector>

#include "platform/core/Component.h"

class GeneraBotonesVideos : public Component {
public:
  std::vector<Ref<GameObject>> botonesVideos;
  Ref<GameObject> prefabBotonVideo;  // held, not read
  int numeroDeBotones = 0;           // held, not read

  void Start() override;
};
