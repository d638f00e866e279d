#pragma once
// One level of the quiz: the logo to name, its four answers, the solved logo, the explanation
// for the win screen and an optional sponsor. A plain record built by the question bank
// (GameManager, GeneradorPreguntas); the answer board later rewrites `soluciones` and
// `correcta` (with the literals "1" to "4") of the level it shows.
//
// A bank may hold tens of thousands of levels, so a record is kept small (176 bytes on a 64-bit
// machine) and owns no memory of its own: no pictures (they load when asked, and the board and
// the win screen hold those of the level on screen), `nivel` and `ID` inside the record, and its
// texts are views into the table text it shares with the other levels of its build (`source`),
// which it keeps alive. Texts assigned to those views must outlive the record (string literals
// do); a temporary string does not, so `TableText` refuses one at compile time.
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/SharedText.h"
#include "platform/resources/Sprite.h"

// A view into text that outlives the record: the shared table text or a string literal. It
// reads as a std::string_view; giving it a temporary std::string does not compile, since the
// view would dangle at the end of the statement. Twelve bytes, not sixteen: the length is 32
// bits (a longer text throws std::length_error) and the pointer is kept unaligned.
class TableText {
public:
  TableText() { Set({}); }
  TableText(const char* text) { Set(text); }
  TableText(std::string_view text) { Set(text); }
  TableText(const std::string& text) { Set(text); }
  TableText(std::string&&) = delete;

  operator std::string_view() const {
    const char* data;
    std::memcpy(&data, where_, sizeof data);
    return {data, size_};
  }
  std::string_view view() const { return *this; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  friend bool operator==(const TableText& a, std::string_view b) { return a.view() == b; }
  friend std::ostream& operator<<(std::ostream& out, const TableText& text) { return out << text.view(); }

private:
  void Set(std::string_view text) {
    if (text.size() > UINT32_MAX) TooLong();
    const char* data = text.data();
    std::memcpy(where_, &data, sizeof data);
    size_ = uint32_t(text.size());
  }
  [[noreturn]] static void TooLong();
  unsigned char where_[sizeof(const char*)];
  uint32_t size_;
};

// A short text kept inside the record, with no allocation: a level's `nivel` or `ID` (an
// integer's digits). Longer texts throw std::length_error.
class ShortText {
public:
  static constexpr size_t CAPACITY = 13;  // "00-2147483649", the longest ID a row can give
  ShortText() = default;
  explicit ShortText(std::string_view text) {
    if (text.size() > CAPACITY) TooLong(text);
    std::memcpy(data_, text.data(), text.size());
    size_ = uint8_t(text.size());
  }

  operator std::string_view() const { return {data_, size_}; }
  std::string_view view() const { return *this; }
  std::string str() const { return std::string(view()); }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  friend bool operator==(const ShortText& a, std::string_view b) { return a.view() == b; }
  friend std::string operator+(std::string a, const ShortText& b) { return a.append(b.view()); }
  friend std::string operator+(const char* a, const ShortText& b) { return std::string(a).append(b.view()); }
  friend std::ostream& operator<<(std::ostream& out, const ShortText& text) { return out << text.view(); }

private:
  [[noreturn]] static void TooLong(std::string_view text);
  char data_[CAPACITY] = {};
  uint8_t size_ = 0;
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
  std::shared_ptr<const QuestionSource> source; // keeps the texts alive; names the picture folders
  ShortText nivel;                              // row position, 1-based, at least three digits ("001")
  ShortText ID;                                 // image identifier from the row's first field ("024")
  std::array<TableText, 2> pregunta;            // question text: [0] Spanish, [1] English
  std::array<TableText, 4> soluciones;          // the four answers; [0] is the correct one
  TableText correcta;                           // the value that names the correct answer
  std::array<TableText, 2> textoExplica;        // win-screen explanation: [0] Spanish, [1] English
  TableText patrocinio;                         // the sponsor icon's name in "PATROCINIOS/"; empty: none
  TableText urlPatrocinio;                      // sponsor link

  // The pictures, loaded when asked; nullptr when the file is missing (or no folder is known).
  SpritePtr Image() const;          // the logo
  SpritePtr ImageCorrecta() const;  // the solved logo
  SpritePtr Icono(size_t k) const;  // answer picture k as the table orders them: 0 is the correct one's
  SpritePtr IconoPatrocinio() const;
};

// The live question list is one object shared by its holders (GameManager, QuestionPrefab).
using QuestionList = std::shared_ptr<std::vector<Question>>;
