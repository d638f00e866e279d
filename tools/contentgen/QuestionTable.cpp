/*
 * Cuts the table text into rows and derives picture names from them. The names rest on two
 * different values: Id uses the number written in the row, Nivel uses the row's place in the text.
 * Skipped rows therefore still have to use up a position.
 */
#include "QuestionTable.h"

#include <charconv>

namespace {
std::string Pad3(int value) {
  std::string s = std::to_string(value);
  while (s.size() < 3) s.insert(s.begin(), '0');
  return s;
}

std::vector<std::string> Split(std::string_view text, std::string_view separators) {
  std::vector<std::string> pieces;
  size_t start = 0;
  // Runs one step past the end to close the last piece. Empty pieces are kept, so "a,,b" gives
  // three and an empty text gives one.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || separators.find(text[i]) != std::string_view::npos) {
      pieces.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return pieces;
}
}  // namespace

const std::string& LevelRow::Field(size_t k) const {
  // Static, so the returned reference stays valid after the call.
  static const std::string empty;
  return k < fields.size() ? fields[k] : empty;
}

std::string LevelRow::Id() const {
  // The game's rule, prefix chosen by N rather than by the digits of N - 1.
  std::string digits = std::to_string(number - 1);
  // 10 gives "009" and 11 gives "010"; at the next step 100 gives "099" and 101 gives "100".
  if (number <= 10) return "00" + digits;
  if (number <= 100) return "0" + digits;
  return digits;
}

std::string LevelRow::Nivel() const { return Pad3(position + 1); }
std::string LevelRow::EmblemPath() const { return "IMAGENES EMBLEMIX/FOTO_00" + Id(); }
std::string LevelRow::SolvedPath() const { return "CORRECTAS EMBLEMIX/CORRECTO_00" + Id(); }
std::string LevelRow::AnswerPath(int k) const { return "RESPUESTAS EMBLEMIX/NIVEL " + Nivel() + "_0000" + std::to_string(k); }
std::string LevelRow::SponsorPath() const { return Field(8).empty() ? std::string() : "PATROCINIOS/" + Field(8); }

std::vector<LevelRow> QuestionTable::Parse(std::string_view text, std::vector<std::string>* warnings) {
  std::vector<LevelRow> rows;
  std::vector<std::string> lines = Split(text, "\t\n");
  auto warn = [&](size_t i, const std::string& why) {
    if (warnings) warnings->push_back("row " + std::to_string(i + 1) + ": " + why);
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string line = lines[i];
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) {
      // A trailing newline leaves one empty piece; only an empty row before others is news.
      if (i + 1 != lines.size()) warn(i, "empty row skipped");
      continue;
    }
    LevelRow row;
    // Taken from the line index, not from rows.size(), which would fall behind after a skipped
    // row.
    row.position = int(i);
    row.fields = Split(line, ",");
    if (row.fields.size() < 7) {
      warn(i, "fewer than seven fields, skipped");
      continue;
    }
    const std::string& first = row.fields[0];
    // The number must fill the whole field: "12a" stops early, while " 12" and a value too big for
    // int fail outright.
    auto [end, error] = std::from_chars(first.data(), first.data() + first.size(), row.number);
    if (error != std::errc() || end != first.data() + first.size()) {
      warn(i, "first field \"" + first + "\" is not a whole number, skipped");
      continue;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}
