#pragma once
// One joke of a jokes screen, as the scene lists it. A plain record: no code reads it.
#include <string>

#include "platform/resources/Sprite.h"

struct Chistes {
  std::string ID;
  std::string catChiste;
  std::string comienzoChiste;
  std::string urlChisteCompleto;
  std::string urlImageChiste;
  SpritePtr imageChiste;
  std::string nivel;
  std::string textoChiste;
};
