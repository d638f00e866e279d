#pragma once
// Gives a share button the link of a more-games entry: before the first frame, when
// `botonMoreVideos` carries a MoreGames, the ShareScript on this object takes its link.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class ConfBotonCompartir : public Component {
public:
  Ref<GameObject> botonMoreVideos;  // expected to carry a MoreGames (scene)

  void Start() override;
};
