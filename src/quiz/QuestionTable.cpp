#include "quiz/QuestionTable.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <functional>

namespace {
// The next c at or after p, or end: memchr is many times faster than testing every byte.
const char* Next(const char* p, const char* end, char c) {
  const void* found = p < end ? std::memchr(p, c, size_t(end - p)) : nullptr;
  return found ? static_cast<const char*>(found) : end;
}

// value in decimal with at least `width` digits (zeros in front, after a minus sign), written
// straight into the record's text: a bank of thousands of levels makes two of these a row.
ShortText Digits(int64_t value, size_t width) {
  char digits[24];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value < 0 ? -value : value);
  size_t count = size_t(end - digits);
  char text[32];
  size_t size = 0;
  if (value < 0) text[size++] = '-';
  for (; width > count; --width) text[size++] = '0';
  std::memcpy(text + size, digits, count);
  return ShortText(std::string_view(text, size + count));
}

// Calls row(piece) for every piece between tabs and newlines, in order, until it returns false.
template <typename Row>
void EachRow(std::string_view text, Row row) {
  const char *p = text.data(), *end = p + text.size();
  const char *tab = Next(p, end, '\t'), *newline = Next(p, end, '\n');
  while (true) {
    const char* cut = std::min(tab, newline);
    if (!row(std::string_view(p, size_t(cut - p))) || cut == end) return;
    p = cut + 1;
    if (tab < p) tab = Next(p, end, '\t');
    if (newline < p) newline = Next(p, end, '\n');
  }
}
}  // namespace

std::vector<std::string_view> QuestionTable::SplitRows(std::string_view text) {
  std::vector<std::string_view> rows;
  EachRow(text, [&](std::string_view row) {
    rows.push_back(row);
    return true;
  });
  return rows;
}

std::vector<std::string_view> QuestionTable::SplitFields(std::string_view row) {
  std::vector<std::string_view> fields;
  const char *p = row.data(), *end = p + row.size();
  while (true) {
    const char* comma = Next(p, end, ',');
    fields.emplace_back(p, size_t(comma - p));
    if (comma == end) return fields;
    p = comma + 1;
  }
}

std::string QuestionTable::CutRow(std::string_view row, std::span<std::string_view> fields) {
  const char *p = row.data(), *end = p + row.size();
  size_t count = 0;
  while (count < fields.size()) {
    const char* comma = Next(p, end, ',');
    fields[count++] = std::string_view(p, size_t(comma - p));
    if (comma == end) break;
    p = comma + 1;
  }
  if (count == fields.size() && ParseInt(fields[0])) return {};
  return RowProblem(SplitFields(row), fields.size());  // the rare row that cannot: say why
}

std::optional<int32_t> QuestionTable::ParseInt(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || text.size() > 10) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return int32_t(value);
}

ShortText QuestionTable::IdFromNumber(int32_t n) {
  // N - 1 in 64 bits: the smallest 32-bit N would overflow otherwise.
  char text[ShortText::CAPACITY];
  size_t zeros = n <= 10 ? 2 : n <= 100 ? 1 : 0;
  std::memset(text, '0', zeros);
  auto [end, ec] = std::to_chars(text + zeros, text + sizeof text, int64_t(n) - 1);
  return ShortText(std::string_view(text, size_t(end - text)));
}

ShortText QuestionTable::NivelFromIndex(size_t index) { return Digits(int64_t(index) + 1, 3); }

std::string QuestionTable::RowProblem(const std::vector<std::string_view>& fields, size_t minFields) {
  if (fields.size() == 1 && fields[0].empty()) return "the row is empty";
  if (fields.size() < minFields)
    return "it has " + std::to_string(fields.size()) + " fields, " + std::to_string(minFields) + " needed";
  if (!ParseInt(fields[0])) return "its first field \"" + std::string(fields[0]) + "\" is not an integer";
  return {};
}

size_t QuestionTable::CountLevels(std::string_view text, size_t minFields, size_t atMost) {
  std::vector<std::string_view> fields(minFields);
  size_t levels = 0;
  EachRow(text, [&](std::string_view row) {
    levels += CutRow(row, fields).empty();
    return levels < atMost;
  });
  return levels;
}

Question& QuestionTable::AddLevel(std::vector<Question>& list, std::span<const std::string_view> fields,
                                  size_t index, const std::shared_ptr<const QuestionSource>& source) {
  Question& q = list.emplace_back();  // filled in place: a record moved is a record copied
  q.nivel = NivelFromIndex(index);
  q.ID = IdFromNumber(*ParseInt(fields[0]));
  q.pregunta = {fields[1], fields[2]};
  q.correcta = fields[3];
  q.soluciones = {fields[3], fields[4], fields[5], fields[6]};
  q.source = source;
  return q;
}

std::vector<Question> QuestionTable::Reordered(const std::vector<Question>& questions,
                                               const std::vector<std::string>& order) {
  // Each ID's first record in an open-addressed table of record indices (twice the list, so
  // probes stay short; no node per ID, as a map would allocate), and for every record the next
  // one with its ID (NONE after the last).
  constexpr size_t NONE = SIZE_MAX;
  const size_t mask = std::bit_ceil(std::max<size_t>(2 * questions.size(), 16)) - 1;
  std::vector<size_t> first(mask + 1, NONE), next(questions.size(), NONE);
  auto slotOf = [&](std::string_view id) {
    size_t slot = std::hash<std::string_view>{}(id) & mask;
    while (first[slot] != NONE && questions[first[slot]].ID != id) slot = (slot + 1) & mask;
    return slot;
  };
  for (size_t i = questions.size(); i-- > 0;) {
    size_t& head = first[slotOf(questions[i].ID)];
    next[i] = head;
    head = i;
  }
  std::vector<Question> result;
  result.reserve(order.size());
  for (const std::string& id : order)
    for (size_t i = first[slotOf(id)]; i != NONE; i = next[i]) result.push_back(questions[i]);
  return result;
}
