// Feeds arbitrary bytes to the question-table reader the way a fetched table reaches it: the
// first half as the table, the rest as the order. Nothing may crash, hang or read out of bounds.
// Some pictures are there and the rest are not, so both paths run; the assets folder itself stays
// out of it (resource paths have a target of their own), which keeps each run to the reading.
#include <cstddef>
#include <cstdint>
#include <string>

#include "quiz/ContentValidator.h"
#include "QuietLog.h"

namespace {
// Pictures whose name ends in 1 are there (level 1's emblem, answer 1 of every level, ...).
bool SomePictures(const std::string& path) { return !path.empty() && path.back() == '1'; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QuietLog();
  std::string bytes(reinterpret_cast<const char*>(data), size);
  size_t half = bytes.size() / 2;
  ContentValidator::Check(bytes.substr(0, half), bytes.substr(half), SomePictures);
  return 0;
}
