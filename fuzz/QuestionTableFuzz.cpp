// Feeds arbitrary bytes to the question-table reader the way a fetched table reaches it: the
// first half as the table, the rest as the order. Nothing may crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "quiz/ContentValidator.h"
#include "QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QuietLog();
  std::string bytes(reinterpret_cast<const char*>(data), size);
  size_t half = bytes.size() / 2;
  ContentValidator::Check(bytes.substr(0, half), bytes.substr(half));
  return 0;
}
