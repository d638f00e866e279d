#pragma once
// The question table as contentgen reads it: rows split at every tab and newline, fields at every
// comma, exactly as the game splits them, and the picture names each row asks for. Reading is
// tolerant: a carriage return at a row's end is dropped, and an empty row, a row with fewer than
// seven fields or a row whose first field is not a whole number is skipped with a warning, keeping
// the positions of the rows that follow (the game names answer pictures by position).
#include <string>
#include <string_view>
#include <vector>

struct LevelRow {
  int position = 0;  // 0-based place of the row in the table
  int number = 0;    // the row's first field
  std::vector<std::string> fields;

  // Field k, or empty when the row is shorter.
  const std::string& Field(size_t k) const;
  // The picture identifier: number - 1, at least three digits ("000" for 1).
  std::string Id() const;
  // The level label: position + 1, at least three digits ("001" for the first row).
  std::string Nivel() const;
  // Resource paths (no extension) of the pictures this row needs.
  std::string EmblemPath() const;        // "IMAGENES EMBLEMIX/FOTO_00<ID>"
  std::string SolvedPath() const;        // "CORRECTAS EMBLEMIX/CORRECTO_00<ID>"
  std::string AnswerPath(int k) const;   // "RESPUESTAS EMBLEMIX/NIVEL <nivel>_0000<k>", k 0..3
  std::string SponsorPath() const;       // "PATROCINIOS/<field 8>", empty without a sponsor
};

class QuestionTable {
public:
  // Parses the table text; warnings for skipped rows go to `warnings`.
  static std::vector<LevelRow> Parse(std::string_view text, std::vector<std::string>* warnings = nullptr);
};
