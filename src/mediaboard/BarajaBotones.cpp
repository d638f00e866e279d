/*
 * Puts the children of `content` in random order when the stored launch count is above 0. Awake
 * reads the count before Start can shuffle, either at once or through a delayed call by name. A
 * completed shuffle sets `barajado`, which lets Update do its one extra shuffle and then clear
 * `barajarOrden`.
 */
#include "mediaboard/BarajaBotones.h"

#include "config/StoredKeys.h"
#include "mediaboard/MediaBoard.h"
#include "platform/prefs/PlayerPrefs.h"

std::span<const InvokableMethod> BarajaBotones::InvokableMethods() const {
  static const InvokableMethod table[] = {Bind("BarajarOrdenBotones", &BarajaBotones::BarajarOrdenBotones)};
  return table;
}

void BarajaBotones::Awake() { countStart = PlayerPrefs::GetInt(StoredKey::COUNT_START, 0); }

void BarajaBotones::Start() {
  if (barajarOrden) {
    if (tiempoEmpiezaBarajar <= 0.0f)
      BarajarOrdenBotones();
    else
      Invoke("BarajarOrdenBotones", tiempoEmpiezaBarajar);
  }
  // An immediate shuffle has already used the value from Awake; this second read matters to a
  // delayed one.
  countStart = PlayerPrefs::GetInt(StoredKey::COUNT_START, 0);
}

void BarajaBotones::BarajarOrdenBotones() {
  if (countStart <= 0 || !content) return;
  botones = MediaBoard::Children(*content);
  MediaBoard::Shuffle(botones);
  MediaBoard::ApplyOrder(botones);
  barajado = true;
}

void BarajaBotones::Update() {
  if (barajarOrden && barajado) {
    // The second shuffle changes the array only; the layout keeps the first order.
    MediaBoard::Shuffle(botones);
    barajarOrden = false;
  }
}
