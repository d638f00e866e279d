#include "platform/services/RemoteConfigService.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <locale.h>

namespace {
// strtod follows the process locale (a decimal comma in Spanish); values always use a point.
locale_t CLocale() {
  // Built on the first call and kept for the life of the process, so later reads reuse the same
  // locale.
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

// Only plain decimal notation counts: strtod alone would also take "nan", "inf" and hex.
bool LooksDecimal(const std::string& text) {
  // At least one digit is required, so empty text, "-" or "e" fail here. Order is not checked:
  // "1.2.3" passes and is left to the end check in DoubleValue.
  bool digit = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') digit = true;
    else if (c != '+' && c != '-' && c != '.' && c != 'e' && c != 'E') return false;
  }
  return digit;
}
}  // namespace

double ConfigValue::DoubleValue() const {
  const std::string& text = stringValue;
  if (!LooksDecimal(text)) return 0.0;
  const char* begin = text.c_str();
  char* end = nullptr;
  double value = strtod_l(begin, &end, CLocale());
  if (end != begin + text.size() || !std::isfinite(value)) return 0.0;
  return value;
}

std::string ConfigDefaultText(const ConfigDefault& value) {
  struct Visitor {
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(int32_t number) const { return std::to_string(number); }
    std::string operator()(double number) const {
      char text[64];
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
      // This libc++ has no floating-point to_chars: the shortest "%.*g" that reads back the same
      // number is what to_chars would give (the browser build's libc is always in the C locale).
      if (number == std::trunc(number) && std::fabs(number) < 1e15) {
        std::snprintf(text, sizeof text, "%.0f", number);
        return text;
      }
      for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, number);
        if (std::strtod(text, nullptr) == number) break;
      }
      return text;
#else
      auto result = std::to_chars(text, text + sizeof text, number);
      return std::string(text, result.ptr);
#endif
    }
    std::string operator()(bool flag) const { return flag ? "true" : "false"; }
    std::string operator()(const SharedText& text) const { return text.str(); }
    std::string operator()(const std::vector<std::string>& items) const {
      std::string joined;
      for (size_t i = 0; i < items.size(); ++i) {
        if (i) joined += ' ';
        joined += items[i];
      }
      return joined;
    }
  };
  return std::visit(Visitor{}, value);
}

SharedText ConfigDefaultShared(const ConfigDefault& value) {
  if (const auto* shared = std::get_if<SharedText>(&value)) return *shared;
  return ConfigDefaultText(value);
}

std::string ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::AVAILABLE: return "Available";
    case DependencyStatus::UNAVAILABLE_DISABLED: return "UnavailableDisabled";
    case DependencyStatus::UNAVAILABLE_INVALID: return "UnavailableInvalid";
    case DependencyStatus::UNAVAILABLE_MISSING: return "UnavailableMissing";
    case DependencyStatus::UNAVAILABLE_OTHER: return "UnavailableOther";
  }
  // Reached only by a value outside the enumerators.
  return "Unknown";
}
