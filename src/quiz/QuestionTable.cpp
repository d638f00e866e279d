#include "quiz/QuestionTable.h"

#include <limits>
#include <unordered_map>

namespace {
std::vector<std::string_view> SplitAt(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (true) {
    size_t end = text.find_first_of(separators, start);
    if (end == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

std::string ZeroPadded(int64_t value, size_t width) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}
}  // namespace

std::vector<std::string_view> QuestionTable::SplitRows(std::string_view text) { return SplitAt(text, "\t\n"); }

std::vector<std::string_view> QuestionTable::SplitFields(std::string_view row) { return SplitAt(row, ","); }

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

std::string QuestionTable::IdFromNumber(int32_t n) {
  // N - 1 in 64 bits: the smallest 32-bit N would overflow otherwise.
  std::string id = std::to_string(int64_t(n) - 1);
  if (n <= 10) return "00" + id;
  if (n <= 100) return "0" + id;
  return id;
}

std::string QuestionTable::NivelFromIndex(size_t index) { return ZeroPadded(int64_t(index) + 1, 3); }

std::string QuestionTable::RowProblem(const std::vector<std::string_view>& fields, size_t minFields) {
  if (fields.size() == 1 && fields[0].empty()) return "the row is empty";
  if (fields.size() < minFields)
    return "it has " + std::to_string(fields.size()) + " fields, " + std::to_string(minFields) + " needed";
  if (!ParseInt(fields[0])) return "its first field \"" + std::string(fields[0]) + "\" is not an integer";
  return {};
}

size_t QuestionTable::CountLevels(std::string_view text, size_t minFields) {
  size_t levels = 0;
  for (std::string_view row : SplitRows(text)) levels += RowProblem(SplitFields(row), minFields).empty();
  return levels;
}

std::vector<Question> QuestionTable::Reordered(const std::vector<Question>& questions,
                                               const std::vector<std::string>& order) {
  std::unordered_map<std::string_view, std::vector<size_t>> byId;
  byId.reserve(questions.size());
  for (size_t i = 0; i < questions.size(); ++i) byId[questions[i].ID].push_back(i);
  std::vector<Question> result;
  result.reserve(order.size());
  for (const std::string& id : order) {
    auto it = byId.find(id);
    if (it == byId.end()) continue;
    for (size_t i : it->second) result.push_back(questions[i]);
  }
  return result;
}
