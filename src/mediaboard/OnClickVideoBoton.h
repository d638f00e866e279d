#pragma once
// A video button: closes the video categories window and opens the video window through the
// window coordinator, with a click sound. Every time the video window is seen opening it asks
// for one interstitial ad (only when the game has an ad manager) and writes a log line; its
// closing is logged too. The windows are found by their tags before the first frame.
#include "platform/core/Component.h"
#include "windows/WindowMoves.h"

class OnClickVideoBoton : public Component {
public:
  Ref<GameObject> pantallaCatVideos;       // tag "PANT_CAT_VIDEOS"
  Ref<GameObject> botonVideo;              // held, not read
  Ref<GameObject> objetoAnimationManager;  // tag "AnimationManager"
  Ref<GameObject> objetoSoundSource;       // tag "SoundSource"
  Ref<GameObject> pantallaVideo;           // tag "PANTALLA_VIDEO"
  bool pantallaVideoAbierta = false;

  // Plays "Exit" on the categories window and the click; the video window opens that many seconds
  // after EntraPantallaNueva.
  void SaleDePantalla(float tiempoSalida);
  // The click, then opens the video window through the coordinator after the delay that
  // SaleDePantalla gave (the standard one before any).
  void EntraPantallaNueva();
  // Plays the audio source of objetoSoundSource.
  void SuenaClick();
  // Asks the ad manager for an interstitial (nothing when the game has none).
  void MuestraAnuncio();

  void Start() override;
  void Update() override;

private:
  float tiempoSalida_ = WindowMoves::DELAY;
};
