#pragma once
// The text format of the question table, shared by the game's two builders and the content
// checker: rows are cut at every tab and every newline (empty pieces are rows too, a carriage
// return stays in the row), fields at every comma, with no quoting. It also derives a level's
// `ID` and `nivel`, and puts a list into a given order of IDs. It loads no pictures.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "quiz/Question.h"

class QuestionTable {
public:
  // The fields of a level row the game's question bank needs (the validator checks for them).
  static constexpr size_t LEVEL_FIELDS = 10;
  // Every piece between tabs and newlines, in order; "" gives one empty row, "a\n" two rows.
  static std::vector<std::string_view> SplitRows(std::string_view text);
  // Every piece between commas, in order; never empty (an empty row is one empty field).
  static std::vector<std::string_view> SplitFields(std::string_view row);
  // A decimal 32-bit integer with an optional sign and nothing else, or nothing.
  static std::optional<int32_t> ParseInt(std::string_view text);
  // The ID for first field N: N - 1 written after "00" (N <= 10), "0" (11..100) or nothing.
  static ShortText IdFromNumber(int32_t n);
  // The `nivel` of row index i: i + 1 with at least three digits.
  static ShortText NivelFromIndex(size_t index);
  // Why a row's fields cannot make a level (empty row, fewer than minFields fields, a first
  // field that is not an integer), or "" when they can.
  static std::string RowProblem(const std::vector<std::string_view>& fields, size_t minFields);
  // Cuts the row's first fields.size() fields into fields without allocating (fields past those
  // are ignored) and says why the row cannot make a level with that many fields, or "" when it can.
  static std::string CutRow(std::string_view row, std::span<std::string_view> fields);
  // How many rows of the table text can make a level (rows with at least minFields fields),
  // counting no further than atMost.
  static size_t CountLevels(std::string_view text, size_t minFields, size_t atMost = SIZE_MAX);
  // Appends the level of one row with the fields the two builders share: `pregunta` (fields 1,
  // 2), `correcta` and `soluciones` (3 to 6), `ID` (0) and `nivel` (the row index). fields come
  // from CutRow on a row of source->text, which the record's views point into.
  static Question& AddLevel(std::vector<Question>& list, std::span<const std::string_view> fields, size_t index,
                            const std::shared_ptr<const QuestionSource>& source);
  // The records listed by `order`: for each entry, every record with that exact ID, in list
  // order. Unlisted records are dropped, unknown entries add nothing, repeats add again.
  // Indexes the IDs once, so the cost grows with the list plus the order, not their product;
  // records are cheap to copy (their texts are shared).
  static std::vector<Question> Reordered(const std::vector<Question>& questions,
                                         const std::vector<std::string>& order);
};
