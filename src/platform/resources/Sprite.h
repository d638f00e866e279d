#pragma once
// A sprite: a named picture. Its name is its file's name without extension ("_00000"). border
// marks the edges that a sliced image keeps at their size (pixels: left, bottom, right, top).
#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "platform/resources/Texture2D.h"

struct Sprite {
  std::string name;
  std::shared_ptr<Texture2D> texture;
  glm::vec4 border{0.0f};
};
using SpritePtr = std::shared_ptr<Sprite>;
