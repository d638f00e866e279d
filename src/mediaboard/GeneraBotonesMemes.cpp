/*
 * Collects and shuffles the buttons in Awake and applies the order to the layout in Start. Setting
 * barajarOrden later requests one more shuffle, which Update performs and then clears.
 */
#include "mediaboard/GeneraBotonesMemes.h"

#include "mediaboard/MediaBoard.h"

void GeneraBotonesMemes::Awake() {
  if (content) botonesTiras = MediaBoard::Children(*content);
  MediaBoard::Shuffle(botonesTiras);
}

void GeneraBotonesMemes::Start() { MediaBoard::ApplyOrder(botonesTiras); }

void GeneraBotonesMemes::Update() {
  if (!barajarOrden) return;
  BarajarOrdenBotones();
  barajarOrden = false;
}

void GeneraBotonesMemes::BarajarOrdenBotones() {
  MediaBoard::Shuffle(botonesTiras);
  MediaBoard::ApplyOrder(botonesTiras);
}
