#pragma once
// A stock label of the shop: "+" and the player's lives, bombs or magnifiers, counting one unit
// per frame toward a new value so a grant is seen arriving. The first text label among its
// children is the one written. The switches are scene values; lives win over bombs, bombs over
// magnifiers, and with none set the label is never written.
#include "platform/core/Component.h"

class Text;

class ShoopInfo : public Component {
public:
  // Scene values (which stock to show).
  void SetSwitches(bool hearth, bool bomb, bool lupa) {
    this->hearth = hearth;
    this->bomb = bomb;
    this->lupa = lupa;
  }
  // The value on show (tests read it).
  float Shown() const { return lateUpdate; }

  void Start() override;
  void Update() override;

private:
  bool Watched(int& value) const;
  void Write();

  bool hearth = false;
  bool bomb = false;
  bool lupa = false;
  Ref<Text> text;
  float lateUpdate = 0.0f;
};
