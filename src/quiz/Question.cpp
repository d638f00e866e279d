#include "quiz/Question.h"

#include "platform/resources/Resources.h"

namespace {

SpritePtr Load(const std::string* folder, std::string_view prefix, std::string_view name) {
  if (!folder || folder->empty()) return nullptr;
  std::string path = *folder;
  path += prefix;
  path += name;
  return Resources::LoadSprite(path);
}
}  // namespace

SpritePtr Question::Image() const { return Load(source ? &source->carpetaImagenes : nullptr, "FOTO_00", ID); }

SpritePtr Question::ImageCorrecta() const {
  return Load(source ? &source->carpetaCorrectas : nullptr, "CORRECTO_00", ID);
}

SpritePtr Question::Icono(size_t k) const {
  if (k >= 4) return nullptr;
  return Load(source ? &source->carpetaRespuestasNiveles : nullptr, "NIVEL " + nivel, ANSWER_SUFFIXES[k]);
}

SpritePtr Question::IconoPatrocinio() const {
  // An empty name means no sponsor; the loader refuses (with an error line) a name that would
  // leave the assets folder.
  if (patrocinio.empty()) return nullptr;
  return Resources::LoadSprite("PATROCINIOS/" + std::string(patrocinio));
}
