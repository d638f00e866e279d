#pragma once
// One answer card of the board. While `isPressed` (the answer was rejected) the card turns a half
// turn about its vertical axis, hides its picture, mask and border and stops taking taps; when the
// flag clears it turns back and shows them again. The board (CorrectasEincorrectas) sets and
// clears the flag; this component only keeps the card's look in step with it.
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class ButtonAnimation : public Component {
public:
  enum class TIPO_RESPUESTA { TEXTO = 0, IMAGEN = 1 };

  Ref<Button> boton;               // the card's button; its own button when the scene leaves it empty
  Ref<GameObject> icono;           // the answer picture's object
  Ref<Text> text;                  // the answer's label; the first one below when left empty
  Ref<GameObject> objetoborde;     // the card's border
  Ref<GameObject> objetoMascara;   // the card's picture mask
  Ref<GameObject> objetoManeger;   // the scene object named "Manager", looked up before the first frame

private:
  float velocity = 3.0f;  // turning speed factor, a whole number from 3 to 5

public:
  bool isPressed = false;  // the answer is rejected (flipped away)

private:
  glm::quat initRot{1.0f, 0.0f, 0.0f, 0.0f};  // local rotation before the first frame

public:
  TIPO_RESPUESTA respuestaTipo = TIPO_RESPUESTA::TEXTO;

  // Looks up "Manager", draws the speed factor, fills the empty references, remembers the rotation.
  void Start() override;
  // Turns towards the flipped or the resting rotation and shows or hides the card's parts.
  void Update() override;

  // The speed factor drawn for this card (3, 4 or 5).
  float Velocity() const { return velocity; }

private:
  void TurnTowards(const glm::quat& target);
  // The last turn's inputs and result: a card at rest turns towards where it already is every
  // frame, and the same inputs give the same angles without the sums.
  struct Turn {
    glm::vec3 from{0.0f};
    glm::quat target{1.0f, 0.0f, 0.0f, 0.0f};
    float t = -1.0f;
    glm::vec3 to{0.0f};
  } lastTurn_;
};
