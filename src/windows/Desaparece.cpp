/*
 * Waits, fades an image and removes the notice, driven by the stored answer. Awake and Start check
 * that answer before the timer is set; Update then advances the fade and polls the answer every
 * frame, so accepting cuts the wait or the fade short. Each way out ends in Remove.
 */
#include "windows/Desaparece.h"

#include <algorithm>

#include <glm/common.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"

void Desaparece::Awake() {
  if (!objetoDesaparece) objetoDesaparece = gameObject;
  objetoActivo = objetoDesaparece->activeSelf();
  if (auto* image = GetComponent<Image>()) {
    // Only an alpha of exactly 0 is raised; a partly transparent image keeps its value.
    if (image->color.a == 0.0f) image->color.a = 1.0f;
    colorActivo = image->color;
  }
  if (PlayerPrefs::GetInt(KeyPolicy, 0) == 1) Remove(objetoDesaparece.Get());
}

void Desaparece::Start() {
  if (PlayerPrefs::GetInt(KeyPolicy, 0) != 0) {
    Remove(objetoDesaparece.Get());
    return;
  }
  Invoke("EmpiezaTiempoDisolve", 3.0f);
}

void Desaparece::EmpiezaTiempoDisolve() { empiezaTiempo = true; }

void Desaparece::Update() {
  if (empiezaTiempo) DisolveColor();
  if (PlayerPrefs::GetInt(KeyPolicy, 0) == 1 && objetoActivo && objetoDesaparece && objetoDesaparece->activeSelf()) {
    DesapareceObjeto();
    objetoActivo = false;
  }
}

void Desaparece::DisolveColor() {
  Color color = glm::mix(colorA, colorB, std::clamp(timer, 0.0f, 1.0f));
  if (auto* image = GetComponent<Image>()) image->color = color;
  colorActivo = color;
  if (timer < 1.0f) {
    // The timer is a fraction of the fade: a 0.02 s frame with tiempoDesaparece 2 adds 0.01. It
    // may pass 1, which the clamp absorbs, and the removal follows on the next step.
    timer += Time::deltaTime / tiempoDesaparece;
  } else {
    DesapareceObjeto();
    empiezaTiempo = false;
  }
}

void Desaparece::DesapareceObjeto() {
  gameObject->SetActive(false);
  Remove(objetoDesaparece.Get());
}

void Desaparece::Remove(GameObject* object) {
  // Destroying this very object inside its own call would pull the component out from under
  // itself; hiding it now and destroying it at the end of the frame looks the same to the player.
  if (!object) return;
  object->SetActive(false);
  Destroy(object);
}

std::span<const InvokableMethod> Desaparece::InvokableMethods() const {
  static const InvokableMethod table[] = {Bind("EmpiezaTiempoDisolve", &Desaparece::EmpiezaTiempoDisolve)};
  return table;
}
