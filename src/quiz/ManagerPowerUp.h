#pragma once
// The three-button set of one power-up (the bomb's or the magnifier's) and its labels: it shows
// exactly one of "use an owned one", "pay with coins" and "watch a video", by the stock and the
// coins on GameManager, and keeps the price and stock labels current. It decides nothing about
// the power-up itself; the buttons call the answer board (CorrectasEincorrectas).
#include <array>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

class ManagerPowerUp : public Component {
public:
  bool comprarUno = true;  // true: the bomb's set; false: the magnifier's
  // [0] pay with coins, [1] watch a video, [2] use an owned one.
  std::array<Ref<GameObject>, 3> botones;

private:
  int price = 0;  // coins for one, taken before the first frame

public:
  // Scene references: the price label and the owned-count label.
  Ref<Text> precio;
  Ref<Text> cantidad;

  // Takes the price from GameManager (comprarUnoPrecio or quitarTodos) and shows it.
  void Start() override;
  // Shows the stock and the one button that fits: stock >= 1 use, else enough coins pay, else video.
  void Update() override;

  int Price() const { return price; }
};
