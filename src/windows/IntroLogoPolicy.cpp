#include "windows/IntroLogoPolicy.h"

#include "config/RemoteConfigMain.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "windows/SceneNames.h"

namespace {
void SetActive(const Ref<GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}
}  // namespace

void IntroLogoPolicy::Awake() {
  leidoRemoteConfig = false;
  empezado = false;
  ResetPanels();
}

void IntroLogoPolicy::ReiniciaAdmob() { ResetPanels(); }

void IntroLogoPolicy::ResetPanels() {
  SetActive(objetoUpdate, false);
  SetActive(objetoDisclaimer, false);
  SetActive(objetoLogoEmpresa, false);
  SetActive(objetoLogoJuego, false);
  if (!objetoSoundSource) objetoSoundSource = GameObject::FindWithTag(SceneNames::SOUND_SOURCE);
  if (!PlayerPrefs::HasKey(nombreKeyDisclaimer)) {
    PlayerPrefs::SetInt(nombreKeyDisclaimer, 0);
    return;
  }
  int answer = PlayerPrefs::GetInt(nombreKeyDisclaimer);
  if (answer == 0) disclaimerAceptado = false;
  if (answer == 1) disclaimerAceptado = true;
}

void IntroLogoPolicy::Update() {
  RemoteConfigMain* remote = RemoteConfigMain::instance;
  // A failed dependency check never raises updateValues; the fallback values are all the game
  // will get in this run, so they count as ready. No component at all counts the same way.
  if (!remote || remote->updateValues || remote->dependencyFailed) leidoRemoteConfig = true;
  if (empezado) return;
  // The studio shows itself first, and the player sees something move while values come.
  if (logoSince_ < 0.0) {
    logoSince_ = Time::timeAsDouble;
    Play(entradaLogoEmpresa);
    SetActive(objetoLogoEmpresa, true);
  }
  SetActive(objetoEspera, !leidoRemoteConfig);
  if (!leidoRemoteConfig || Time::timeAsDouble - logoSince_ < tiempoLogoEmpresa) return;

  if (remote && remote->updateValues) {
    versionApp = remote->version;
    versionRemote = remote->versionRemote;
    UrlApp = remote->urlActualizacion;
  } else {
    // Nothing was published that we could read: the build's own version is the newest known.
    versionApp = Application::version();
    versionRemote = versionApp;
    if (remote) UrlApp = remote->urlActualizacion;
  }
  laVersionEs = versionApp == versionRemote ? "IGUAL" : "DISTINTA";
  CompruebaDisclaimer();
  empezado = true;
}

void IntroLogoPolicy::CompruebaDisclaimer() {
  SetActive(objetoLogoEmpresa, false);
  if (disclaimerAceptado) {
    CompruebaUpdate();
    return;
  }
  SetActive(objetoDisclaimer, true);
  Play(entradaDisclaimer);
}

void IntroLogoPolicy::CompruebaUpdate() {
  if (versionApp == versionRemote) {
    laVersionEs = "IGUAL";
    ShowGameLogoAndLoad();
    return;
  }
  laVersionEs = "DISTINTA";
  SetActive(objetoLogoJuego, false);
  SetActive(objetoUpdate, true);
  Play(entradaUpdate);
}

void IntroLogoPolicy::NoActualizar() {
  SetActive(objetoUpdate, false);
  ShowGameLogoAndLoad();
}

void IntroLogoPolicy::ShowGameLogoAndLoad() {
  SetActive(objetoLogoJuego, true);
  Play(entradaLogoJuego);
  Invoke("AbrirEscenaJuego", tiempoDeCargarDatos);
}

void IntroLogoPolicy::ActualizarVersion() {
  SetActive(objetoUpdate, false);
  SetActive(objetoLogoEmpresa, false);
  SetActive(objetoDisclaimer, false);
  Play(entradaUpdate);
  // Quitting is only for a page that opened; otherwise the player goes on to the game.
  if (!Application::OpenURL(UrlApp)) {
    NoActualizar();
    return;
  }
  SalirDeLaApp();
  Debug::Log("ABRIENDO URL APP");
}

void IntroLogoPolicy::SalirDeLaApp() {
  Debug::Log("HA SALIDO DE LA APP");
  Application::Quit();
}

void IntroLogoPolicy::AbrirEscenaJuego() {
  SetActive(objetoDisclaimer, false);
  SetActive(objetoLogoJuego, true);
  StartRoutine(LoadNextScene());
}

Routine IntroLogoPolicy::LoadNextScene() {
  co_await WaitForSeconds{tiempoCargaJuego};
  SceneManager::LoadScene(1);
}

void IntroLogoPolicy::Play(const AudioClipPtr& clip) {
  if (!clip || !objetoSoundSource) return;
  if (auto* source = objetoSoundSource->GetComponent<AudioSource>()) {
    source->clip = clip;
    source->Play();
  }
}

std::span<const InvokableMethod> IntroLogoPolicy::InvokableMethods() const {
  static const InvokableMethod table[] = {Bind("AbrirEscenaJuego", &IntroLogoPolicy::AbrirEscenaJuego)};
  return table;
}
