/*
 * Two button operations move the windows, while a per-frame poll of the video window decides when
 * to ask for an ad. The operations share only the stored delay, so SaleDePantalla must run before
 * EntraPantallaNueva for its seconds to count.
 */
#include "mediaboard/OnClickVideoBoton.h"

#include "ads/ADManager.h"
#include "mediaboard/MediaBoard.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "windows/AnimationManager.h"
#include "windows/AnimationSender.h"
#include "windows/SceneNames.h"
#include "windows/WindowMoves.h"

void OnClickVideoBoton::Start() {
  pantallaCatVideos = GameObject::FindWithTag(SceneNames::VIDEO_CATEGORIES);
  objetoAnimationManager = GameObject::FindWithTag(SceneNames::ANIMATION_MANAGER);
  objetoSoundSource = GameObject::FindWithTag(SceneNames::SOUND_SOURCE);
  pantallaVideo = GameObject::FindWithTag(SceneNames::VIDEO_SCREEN);
}

// Acts only when the window's state differs from pantallaVideoAbierta, so a window open for 100
// frames asks for one ad; closing it re-arms the request.
void OnClickVideoBoton::Update() {
  bool open = AnimationSender::IsOpen(pantallaVideo.Get());
  if (open && !pantallaVideoAbierta) {
    Debug::Log("SE HA ABIERTO LA PANTALLA DE VIDEO");
    MuestraAnuncio();
    pantallaVideoAbierta = true;
  } else if (!open && pantallaVideoAbierta) {
    Debug::Log("SE HA CERRADO LA PANTALLA DE VIDEO");
    pantallaVideoAbierta = false;
  }
}

void OnClickVideoBoton::MuestraAnuncio() {
  // No ad manager in the scene (the sound-board demo, tests): no ad.
  if (ADManager::instance) ADManager::instance->NormalInterstitial();
}

void OnClickVideoBoton::SaleDePantalla(float tiempoSalida) {
  WindowMoves::Close(pantallaCatVideos);
  SuenaClick();
  // Kept for later openings too, until another call replaces it.
  tiempoSalida_ = tiempoSalida;
}

void OnClickVideoBoton::SuenaClick() {
  if (AudioSource* s = MediaBoard::SourceOf(objetoSoundSource)) s->Play();
}

void OnClickVideoBoton::EntraPantallaNueva() {
  SuenaClick();
  // The manager is only tested for presence: without it the click still sounds but no window
  // opens.
  if (objetoAnimationManager && objetoAnimationManager->GetComponent<AnimationManager>())
    WindowMoves::OpenAfter(pantallaVideo, tiempoSalida_);
}
