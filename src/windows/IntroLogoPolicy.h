#pragma once
// The start-up scene's controller. It shows the company logo (with its sound) from the first
// frame, for at least `tiempoLogoEmpresa` and, with a spinner, for as long as the remote
// configuration is still getting its values (which it does not wait for long: RemoteConfigMain
// goes on with the values at hand). Then it runs the panels once: the disclaimer on the first
// run, the update prompt when the installed version differs from the published one, and the game
// logo, after which it loads the game scene (index 1). When the configuration's dependency check failed, or
// there is no configuration component at all, it goes on with the fallback values and takes the
// build's own version as the published one, so that start-up never waits for ever and never
// asks for an update it knows nothing about. The panels' buttons are bound by the scene.
#include <span>
#include <string>

#include "config/StoredKeys.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class IntroLogoPolicy : public Component {
public:
  bool leidoRemoteConfig = false;  // the remote values were seen ready; never goes back
  bool empezado = false;           // the panel sequence has started (only once)
  Ref<GameObject> objetoLogoEmpresa;  // company-logo panel (scene)
  Ref<GameObject> objetoDisclaimer;   // disclaimer panel (scene)
  Ref<GameObject> objetoUpdate;       // update-prompt panel (scene)
  Ref<GameObject> objetoLogoJuego;    // game-logo panel (scene)
  bool disclaimerAceptado = false;    // the stored disclaimer answer is 1
  Ref<GameObject> objetoSoundSource;  // plays the panel sounds; empty: the object tagged "SoundSource"
  AudioClipPtr entradaLogoEmpresa, entradaLogoJuego, entradaDisclaimer, entradaUpdate;  // may be empty
  // Opened by the update choice: the game's page in the store until the sequence starts, then
  // the remote address.
  std::string UrlApp = "https://store.example.com/store/apps/details?id=com.emblemix.game";
  std::string nombreKeyDisclaimer = StoredKey::DISCLAIMER;
  std::string versionRemote;          // the published version
  std::string versionApp;             // the installed version
  std::string laVersionEs;            // "IGUAL" or "DISTINTA"
  float tiempoDeCargarDatos = 2.0f;   // seconds the game logo shows before loading starts
  float tiempoCargaJuego = 1.0f;      // seconds from then until scene 1 loads
  float tiempoLogoEmpresa = 1.5f;     // seconds the company logo shows at least
  Ref<GameObject> objetoEspera;       // spinner on the company logo while values are awaited (scene)

  // Panels off, the sound source found, the disclaimer answer read (created as 0 when missing).
  void Awake() override;
  // Shows the company logo at once, then starts the sequence once the values are ready and the
  // logo has been seen.
  void Update() override;

  // Disclaimer step: the version step when accepted, else the disclaimer panel with its sound.
  void CompruebaDisclaimer();
  // Version step: game logo and AbrirEscenaJuego after tiempoDeCargarDatos when the versions
  // are equal; otherwise the update panel, which waits for the player.
  void CompruebaUpdate();
  // Update prompt, continue: game logo and AbrirEscenaJuego after tiempoDeCargarDatos.
  void NoActualizar();
  // Update prompt, update: opens UrlApp and quits.
  void ActualizarVersion();
  // Logs "HA SALIDO DE LA APP" and quits.
  void SalirDeLaApp();
  // Disclaimer panel off, game logo on, LoadNextScene (reached by a delayed call by name).
  void AbrirEscenaJuego();
  // Panels back to their first state and the disclaimer answer read again.
  void ReiniciaAdmob();
  // Waits tiempoCargaJuego seconds, then loads scene 1.
  Routine LoadNextScene();

protected:
  std::span<const InvokableMethod> InvokableMethods() const override;

private:
  void ResetPanels();
  void Play(const AudioClipPtr& clip);
  void ShowGameLogoAndLoad();
  double logoSince_ = -1.0;  // when the company logo was shown (-1: not yet)
};
