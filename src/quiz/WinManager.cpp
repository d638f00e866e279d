/*
 * Fills the win window for the level at preguntaActual and handles the tap that leaves it. SetUp
 * picks the level, has ShowSponsor set the sponsor controls, then loads the pictures and texts,
 * skipping scene references that are null. SiguientePregunta closes the window, chooses which one
 * opens next and starts nextPhase, which advances the game manager after a short wait. giftOpened_
 * carries that choice across the wait.
 */
#include "quiz/WinManager.h"

#include "config/RemoteConfigMain.h"
#include "config/StoredKeys.h"
#include "platform/app/Application.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/resources/Resources.h"
#include "quiz/GameManager.h"
#include "quiz/LinkButton.h"
#include "quiz/WheelHelper.h"
#include "windows/AnimationManager.h"
#include "windows/AnimationSender.h"
#include "windows/BilingualText.h"
#include "windows/WindowMoves.h"

namespace {
void SetSprite(GameObject* holder, const SpritePtr& sprite) {
  if (holder)
    if (auto* image = holder->GetComponent<Image>()) image->sprite = sprite;
}
}  // namespace

void WinManager::SetUp() {
  carpetaImagenes = "IMAGENES EMBLEMIX/";
  carpetaCorrectas = "CORRECTAS EMBLEMIX/";
  carpetaRespuestasNiveles = "RESPUESTAS EMBLEMIX/";
  GameManager* manager = GameManager::instance;
  if (!manager || !manager->questionsList) return;
  auto& levels = *manager->questionsList;
  // Passing this test also proves that the list is not empty, which levels.front() below relies
  // on.
  if (manager->preguntaActual < 0 || manager->preguntaActual >= int(levels.size())) return;
  const Question& q = levels[size_t(manager->preguntaActual)];

  if (padreExplicacion) padreExplicacion->SetActive(!quitarExplicacion);

  const std::string mode = RemoteConfigMain::instance ? RemoteConfigMain::instance->test : std::string();
  if (mode == "patrocinio")
    ShowSponsor(&q);
  else if (mode == "patrocinioUnico")
    ShowSponsor(&levels.front());
  else
    ShowSponsor(nullptr);

  SpritePtr logo = Resources::LoadSprite(carpetaImagenes + "FOTO_00" + q.ID);
  SpritePtr solved = Resources::LoadSprite(carpetaCorrectas + "CORRECTO_00" + q.ID);
  SpritePtr answer = Resources::LoadSprite(carpetaRespuestasNiveles + "NIVEL " + q.nivel + "_00000");

  if (numero) numero->text = q.correcta;

  // The flags choose the solved art in both pictures, the logo with the answer, or the answer with
  // the logo. With both flags true no branch runs and the pictures keep their sprites.
  if (!correctaEsIcono && correctaEsSolucion) {
    SetSprite(camiseta.Get(), solved);
    if (iconoVerdadero) iconoVerdadero->sprite = solved;
  } else if (!correctaEsIcono && !correctaEsSolucion) {
    SetSprite(camiseta.Get(), logo);
    if (iconoVerdadero) iconoVerdadero->sprite = answer;
  } else if (correctaEsIcono && !correctaEsSolucion) {
    SetSprite(camiseta.Get(), answer);
    if (iconoVerdadero) iconoVerdadero->sprite = logo;
  }

  if (padreResplandor) padreResplandor->SetActive(!quitarObjetoResplandor);

  // The slot picks the entry of textoExplica and also, when it is 1, the English half of that
  // text.
  size_t language = GameManager::LanguageSlot(PlayerPrefs::GetInt(StoredKey::LANGUAGE, 0));
  // The pack writes both languages into the one explanation field, "Spanish / English".
  if (textoExplicacion) textoExplicacion->text = BilingualText::Half(std::string(q.textoExplica[language]), language == 1);
}

void WinManager::ShowSponsor(const Question* q) {
  // A level without a sponsor icon has nothing to promote: the sponsor stays hidden, as when the
  // remote configuration asks for none, and the window opens as usual.
  SpritePtr icon = q ? q->IconoPatrocinio() : nullptr;
  bool show = icon != nullptr;
  if (objetoTextoTeRecomendamos) objetoTextoTeRecomendamos->SetActive(show);
  muestraPatrocinio = show;
  if (!show) {
    if (botonPatrocinio) botonPatrocinio->SetActive(false);
    return;
  }
  // q is not null here, since without it there is no icon and the method has returned.
  urlPatrocinio = q->urlPatrocinio;
  if (botonPatrocinio)
    if (auto* link = botonPatrocinio->GetComponent<LinkButton>()) link->SetLink(urlPatrocinio);
  SetSprite(iconoPatrocino.Get(), icon);
  if (objetoTextoPatrocinio)
    if (auto* label = objetoTextoPatrocinio->GetComponent<Text>()) label->text = icon->name;
  if (botonPatrocinio) botonPatrocinio->SetActive(true);
}

void WinManager::SiguientePregunta() {
  GameManager* manager = GameManager::instance;
  if (!manager) return;
  auto* window = GetComponentInParent<AnimationSender>();
  if (window && !window->isOpen) return;
  if (!Application::IsOnline()) {
    if (manager->sinConexion) manager->sinConexion->SetActive(true);
    return;
  }
  if (window) WindowMoves::Close(window->gameObject);

  int i = manager->preguntaActual;
  int n = manager->questionsList ? int(manager->questionsList->size()) : 0;
  giftOpened_ = false;
  if (i != n - 1 && AnimationManager::instance) {
    // With the defaults 10 and 9, index 9 gives 9 % 10 = 9 and opens the gift window, as does 19,
    // while index 10 gives 0 and opens the game window.
    int r = frecuenciaPremio == 0 ? i : i % frecuenciaPremio;
    if (r == ChivatoPremio) {
      if (wheel)
        if (auto* helper = wheel->GetComponentInChildren<WheelHelper>(true)) helper->ResetScales();
      WindowMoves::OpenAfter(wheel);
      giftOpened_ = true;
    } else {
      WindowMoves::OpenAfter(soccer);
    }
  }
  StartRoutine(nextPhase());
}

Routine WinManager::nextPhase() {
  co_await WaitForSeconds{0.3f};
  // The manager may have gone during the wait, so the instance is tested again.
  if (!GameManager::instance) co_return;
  // Set before NextPhase and saved after it, so one Save covers the flag and any preference
  // NextPhase writes.
  if (giftOpened_) PlayerPrefs::SetInt(StoredKey::SPIN_OWED, 1);
  GameManager::instance->NextPhase();
  if (giftOpened_) PlayerPrefs::Save();
}
