#pragma once
// One level of the quiz: the logo to name, its four answer pictures and texts, the solved logo,
// the explanation for the win screen and an optional sponsor. A plain record built by the
// question bank (GameManager, GeneradorPreguntas); the answer board later rewrites `soluciones`
// and `correcta` of the level it shows. Sprites are empty when their file is missing.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/resources/Sprite.h"

struct Question {
  std::string nivel;                  // row position, 1-based, at least three digits ("001")
  SpritePtr image;                    // the logo, "FOTO_00" + ID
  SpritePtr imageCorrecta;            // the solved logo, "CORRECTO_00" + ID
  std::string ID;                     // image identifier from the row's first field ("024")
  std::array<std::string, 2> pregunta;     // question text: [0] Spanish, [1] English
  std::array<std::string, 4> soluciones;   // the four answers; [0] is the correct one
  std::string correcta;               // the value that names the correct answer
  std::array<SpritePtr, 4> iconos;    // the four answer pictures; [0] is the correct one's
  SpritePtr iconoCorrecto;            // not filled by the builders
  std::array<std::string, 2> textoExplica;  // win-screen explanation: [0] Spanish, [1] English
  SpritePtr iconoPatrocinio;          // sponsor icon from "PATROCINIOS/"
  std::string urlPatrocinio;          // sponsor link
};

// The live question list is one object shared by its holders (GameManager, QuestionPrefab).
using QuestionList = std::shared_ptr<std::vector<Question>>;
