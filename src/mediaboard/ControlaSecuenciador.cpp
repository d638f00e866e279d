/*
 * Keeps a set of loops in step by playing them all at once and letting volume decide which is
 * heard. Awake hands out the clips, and Update then waits for a button that reports itself on,
 * makes it botonActivo and calls ArrancaMusica. That call leaves the idle state, which ends the
 * search, and raises cambiandoBoton so that Update tells the other buttons whether to switch off.
 * OnDisable returns everything to idle.
 */
#include "mediaboard/ControlaSecuenciador.h"

#include <string>

#include "mediaboard/BotonLoop.h"
#include "mediaboard/MediaBoard.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"

namespace {
BotonLoop* LoopOf(const Ref<GameObject>& button) { return button ? button->GetComponent<BotonLoop>() : nullptr; }
}  // namespace

void ControlaSecuenciador::Awake() {
  for (size_t i = 0; i < botonesLoops.size(); ++i) {
    // A button beyond the clip list gets no clip rather than reading past the list.
    AudioClipPtr clip = i < clipLoops.size() ? clipLoops[i] : nullptr;
    if (BotonLoop* b = LoopOf(botonesLoops[i])) {
      b->sonidoLoop = clip;
      b->loopTipo = BotonLoop::SECUENCIADOR;
      b->tiempoSonido = clip ? clip->length : 0.0f;
    }
    if (AudioSource* s = MediaBoard::SourceOf(botonesLoops[i])) s->clip = clip;
  }
  for (auto& button : botonesLoops)
    if (BotonLoop* b = LoopOf(button)) b->DesactivaBotonLoop();
}

void ControlaSecuenciador::Update() {
  if (!activaLoops && estadoSecuenciador == 0) {
    for (auto& button : botonesLoops) {
      // ArrancaMusica sets the state to 1, so the first button found in list order wins and later
      // ones are not considered.
      if (estadoSecuenciador != 0) break;
      BotonLoop* b = LoopOf(button);
      if (b && b->estadoBoton == 1 && b->activaBoton) {
        botonActivo = button.Get();
        ArrancaMusica();
      }
    }
  }
  if (cambiandoBoton) {
    std::string active = botonActivo ? botonActivo->name : std::string();
    for (auto& button : botonesLoops) {
      BotonLoop* b = LoopOf(button);
      // A button with a BotonLoop is known to exist, so its name can be read after the first test.
      // The active button is recognised by name, so names in the list need to be distinct.
      if (!b || button->name == active) continue;
      b->desactivaBoton = !masDeDos;
      Debug::Log("desactivando boton:  " + button->name);
    }
    cambiandoBoton = false;
  }
}

void ControlaSecuenciador::ArrancaMusica() {
  if (secuenciadorTipo != LOOP_CONMUTA) return;
  AudioSource* activeSource = MediaBoard::SourceOf(botonActivo);
  for (auto& button : botonesLoops) {
    BotonLoop* b = LoopOf(button);
    if (b) MediaBoard::ResetFill(b->time, b->fillSonido);
    if (activeSource) {
      activeSource->volume = 1.0f;
      activeSource->Play();
    }
    if (button == botonActivo.Get()) continue;
    if (AudioSource* s = MediaBoard::SourceOf(button)) {
      // The silent loops are played too; otherwise a loop made audible later would not be at the
      // same point as the rest.
      s->volume = 0.0f;
      s->Play();
    }
    if (b) b->DesactivaBotonLoop();
  }
  activaLoops = true;
  estadoSecuenciador = 1;
  // When the call comes from Update, the block after the search handles this in the same pass.
  cambiandoBoton = true;
}

void ControlaSecuenciador::OnDisable() {
  activaLoops = false;
  // Back to idle, so the next button switched on starts every loop from the beginning.
  estadoSecuenciador = 0;
  botonActivo = nullptr;
  for (auto& button : botonesLoops)
    if (BotonLoop* b = LoopOf(button)) {
      b->DesactivaBotonLoop();
      b->desactivaBoton = true;
    }
  cambiandoBoton = false;
}
