#pragma once
// One level of the quiz: the logo to name, its four answer pictures and texts, the solved logo,
// the explanation for the win screen and an optional sponsor. A plain record built by the
// question bank (GameManager, GeneradorPreguntas); the answer board later rewrites `soluciones`,
// `correcta` (with the literals "1" to "4") and `iconos` of the level it shows.
//
// A bank may hold thousands of levels, so a record carries no pictures of its own: it knows
// where they are and loads them when asked (the loader keeps one sprite per file while it is
// held); and its texts are views into the table text it shares with the other levels of its
// build (`source`), which it keeps alive, so a record is small and cheap to copy. Texts
// assigned to those views must outlive the record (string literals do); a temporary string
// does not, so `TableText` refuses one at compile time.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/SharedText.h"
#include "platform/resources/Sprite.h"

// A view into text that outlives the record: the shared table text or a string literal. It
// reads as a std::string_view; giving it a temporary std::string does not compile, since the
// view would dangle at the end of the statement.
struct TableText : std::string_view {
  constexpr TableText() = default;
  constexpr TableText(const char* text) : std::string_view(text) {}
  constexpr TableText(std::string_view text) : std::string_view(text) {}
  TableText(const std::string& text) : std::string_view(text) {}
  TableText(std::string&&) = delete;
};

// What the levels of one build share: the table text their texts point into and the folders
// of their pictures.
struct QuestionSource {
  SharedText text;
  std::string carpetaImagenes;           // logos, "FOTO_00" + ID
  std::string carpetaCorrectas;          // solved logos, "CORRECTO_00" + ID; empty: none
  std::string carpetaRespuestasNiveles;  // answer pictures, "NIVEL " + nivel + "_0000k"
};

// The answer pictures of a level are "NIVEL " + nivel + one of these, the right one first.
inline constexpr const char* ANSWER_SUFFIXES[4] = {"_00000", "_00001", "_00002", "_00003"};

struct Question {
  std::string nivel;                            // row position, 1-based, at least three digits ("001")
  std::string ID;                               // image identifier from the row's first field ("024")
  std::array<TableText, 2> pregunta;            // question text: [0] Spanish, [1] English
  std::array<TableText, 4> soluciones;          // the four answers; [0] is the correct one
  TableText correcta;                           // the value that names the correct answer
  std::array<SpritePtr, 4> iconos;              // the answer pictures on show, loaded by the board
  SpritePtr iconoCorrecto;                      // not filled by the builders
  std::array<TableText, 2> textoExplica;        // win-screen explanation: [0] Spanish, [1] English
  TableText patrocinio;                         // the sponsor icon's name in "PATROCINIOS/"; empty: none
  TableText urlPatrocinio;                      // sponsor link
  std::shared_ptr<const QuestionSource> source; // keeps the texts alive; names the picture folders

  // The pictures, loaded when asked; nullptr when the file is missing (or no folder is known).
  SpritePtr Image() const;          // the logo
  SpritePtr ImageCorrecta() const;  // the solved logo
  SpritePtr Icono(size_t k) const;  // answer picture k as the table orders them: 0 is the correct one's
  SpritePtr IconoPatrocinio() const;
};

// The live question list is one object shared by its holders (GameManager, QuestionPrefab).
using QuestionList = std::shared_ptr<std::vector<Question>>;
