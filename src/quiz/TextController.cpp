/*
 * Refreshes the question card each frame from the current level, doing nothing until play can
 * start or when the level index lies outside the list.
 */
#include "quiz/TextController.h"

#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "quiz/CorrectasEincorrectas.h"
#include "quiz/GameManager.h"

void TextController::Update() {
  GameManager* gm = GameManager::instance;
  if (!gm || !gm->canStart || gm->preguntaActual < 0 || gm->preguntaActual >= int(gm->questionsList->size()))
    return;
  const Question& q = (*gm->questionsList)[size_t(gm->preguntaActual)];

  std::string logo = "IMAGENES EMBLEMIX/FOTO_00" + q.ID;
  if (Image* image = camiseta ? camiseta->GetComponent<Image>() : nullptr; image && logo != shownLogo_) {
    image->sprite = Resources::LoadSprite(logo);
    shownLogo_ = logo;
  }
  if (c) correctAnswer = c->correcta;
  // The index counts from 0, so preguntaActual 0 reads "LEVEL 1".
  if (nivel) nivel->text = "LEVEL " + std::to_string(gm->preguntaActual + 1);
  if (equipo) equipo->text = q.pregunta[GameManager::LanguageSlot(gm->Lenguage)];
  if (gold) gold->text = std::to_string(gm->gold);
}
