#pragma once
// Sets up a rhythm screen: a row of rhythm buttons (BotonSonidos) that all start looping together
// at full volume before the first frame, and a row of effect buttons left at volume 0 (their
// audible volume comes from the scene). Nothing runs every frame.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

class ControlaRitmo : public Component {
public:
  std::vector<Ref<GameObject>> BotonesRitmosLoops;  // each with a BotonSonidos and an audio source
  std::vector<AudioClipPtr> clipLoops;              // one per rhythm button
  std::vector<Ref<GameObject>> BotonesSamplesFX;    // effect buttons with BotonSonidos
  std::vector<AudioClipPtr> clipFx;                 // one per effect button

  // Does nothing; the rhythms start by themselves.
  void ArrancaMusica() {}

  void Awake() override;
  void Start() override;
};
