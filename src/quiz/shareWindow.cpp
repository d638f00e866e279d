/*
 * Shows the current level's logo and question on the share panel, leaving both unchanged when
 * there is no list or the index is outside it.
 */
#include "quiz/shareWindow.h"

#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "quiz/GameManager.h"

void shareWindow::Awake() { instance = this; }

void shareWindow::OnDestroy() {
  // A newer panel may already have taken over instance; clearing it unconditionally would drop
  // that live one.
  if (instance == this) instance = nullptr;
}

void shareWindow::SetUp() {
  GameManager* manager = GameManager::instance;
  if (!manager || !manager->questionsList) return;
  auto& levels = *manager->questionsList;
  if (manager->preguntaActual < 0 || manager->preguntaActual >= int(levels.size())) return;
  const Question& q = levels[size_t(manager->preguntaActual)];
  if (camiseta)
    if (auto* image = camiseta->GetComponent<Image>()) image->sprite = Resources::LoadSprite("IMAGENES EMBLEMIX/FOTO_00" + q.ID);
  if (nombre) nombre->text = q.pregunta[GameManager::LanguageSlot(manager->Lenguage)];
}

void shareWindow::SiguientePregunta() { SetUp(); }
