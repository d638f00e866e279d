#pragma once
// One fictional team of a teams list: name, badge picture and colour. A plain record.
#include <string>

#include "platform/resources/Sprite.h"
#include "platform/ui/Graphic.h"

struct Equipo {
  std::string name;
  SpritePtr image;
  Color color{1.0f};
};
