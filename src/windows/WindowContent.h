#pragma once
// Keeps a window's content active only while the window (the nearest AnimationSender on this
// object or its ancestors) is open, so whatever plays inside it stops when the window closes and
// a reopened window starts quiet. For windows whose content makes sound of its own (the media
// board); the window's shell and animators are untouched. With `ajustaAltura` the content, laid
// out at the reference size (1080 x 1920), is scaled to the window's height, so a window that
// leaves room for a banner shows all of it.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class WindowContent : public Component {
public:
  Ref<GameObject> contenido;  // the content (scene)
  bool ajustaAltura = false;

  void Update() override;
};
