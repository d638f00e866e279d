#pragma once
// The actions of the shop's buttons and of the out-of-lives window's video button: a video for
// lives and a bomb, a video for a life refill, and two direct grants without a video. The video
// buttons need the network; without it they open the no-connection window and ask for nothing.
// Online with no video to show, the shop's button says so and has a new video fetched, so a
// later tap can work.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Aviso;
class GameObject;

class compras : public Component {
public:
  Ref<Aviso> avisoSinVideo;  // "No video right now" on the shop (scene); may be empty

  // Online: a shop video (3 lives, 1 bomb), or, with none ready, the notice and a new load.
  // Offline: the no-connection window.
  void RewardShop();
  // Online: a life-refill video. Offline: the no-connection window.
  void RewardLose();
  // Hands the button to the advertising manager, whose next video request logs its name.
  void RewardDesbloquea(GameObject* botonDesbloquea);
  // 3 lives and 1 bomb at once, both stored.
  void Recompensa();
  // 3 lives at once, stored (a test button).
  void VerAnuncioTest();

private:
  void AskOnline(bool shop, bool lose);
};
