#pragma once
// A sprite: a named picture. Its name is its file's name without extension ("_00000").
#include <memory>
#include <string>

#include "platform/resources/Texture2D.h"

struct Sprite {
  std::string name;
  std::shared_ptr<Texture2D> texture;
};
using SpritePtr = std::shared_ptr<Sprite>;
