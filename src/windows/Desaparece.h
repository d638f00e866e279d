#pragma once
// A notice that fades out once and is never shown again after the disclaimer was accepted.
// While the stored answer under `KeyPolicy` is 0 it stays 3 s, fades from colorA to colorB over
// `tiempoDesaparece` seconds and removes itself; when the answer is already 1 it is removed at
// once, and when the player accepts while it shows it disappears at once. "Removed" means the
// object is hidden that very moment and destroyed at the end of the frame.
#include <span>
#include <string>

#include "config/StoredKeys.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"

class Desaparece : public Component {
public:
  Ref<GameObject> objetoDesaparece;  // the object removed; empty: this object
  float tiempoDesaparece = 1.0f;     // seconds of the fade
  Color colorA{1.0f, 1.0f, 1.0f, 1.0f};  // start of the fade (scene)
  Color colorB{1.0f, 1.0f, 1.0f, 0.0f};  // end of the fade (scene)
  bool empiezaTiempo = false;        // the fade is running
  Color colorActivo{1.0f};           // the image's current colour
  float timer = 0.0f;                // fade progress, 0..1
  std::string KeyPolicy = StoredKey::DISCLAIMER;
  bool objetoActivo = false;         // objetoDesaparece was active on creation

  // Takes the defaults, makes the image visible, removes the notice when already accepted.
  void Awake() override;
  // Removes the notice when answered, else starts the fade 3 s later.
  void Start() override;
  // Fades while running; removes the notice when the answer turns to accepted.
  void Update() override;

  // Starts the fade (reached by a delayed call by name).
  void EmpiezaTiempoDisolve();
  // Hides this object and removes objetoDesaparece.
  void DesapareceObjeto();
  // One step of the fade; at its end the notice is removed.
  void DisolveColor();

protected:
  std::span<const InvokableMethod> InvokableMethods() const override;

private:
  void Remove(GameObject* object);
};
