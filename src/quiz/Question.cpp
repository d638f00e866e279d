#include "quiz/Question.h"

#include <stdexcept>

#include "platform/resources/Resources.h"

// A bank of 20,000 levels holds 20,000 of these: what one more field costs is paid per row.
static_assert(sizeof(void*) != 8 || sizeof(Question) <= 176, "a level record grew");

void TableText::TooLong() { throw std::length_error("TableText: a text of 4 GiB or more"); }

void ShortText::TooLong(std::string_view text) {
  throw std::length_error("ShortText: \"" + std::string(text) + "\" is too long");
}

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
