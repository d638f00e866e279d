/*
 * Cuts a text at its first separator and trims only spaces from the chosen half.
 */
#include "windows/BilingualText.h"

namespace {
std::string Trimmed(const std::string& s) {
  size_t from = s.find_first_not_of(' ');
  if (from == std::string::npos) return {};
  return s.substr(from, s.find_last_not_of(' ') - from + 1);
}
}  // namespace

std::string BilingualText::Half(const std::string& text, bool english) {
  const std::string separator = " / ";
  size_t at = text.find(separator);
  if (at == std::string::npos) return text;
  // For "Hola / Hi" the separator is at 4, so the English half starts at 7.
  return Trimmed(english ? text.substr(at + separator.size()) : text.substr(0, at));
}
