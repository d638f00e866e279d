#pragma once
// Reading JSON into the game's records by field name, on top of nlohmann-json. A record opts in
// with NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Record, field, ...) next to its
// definition; fields the text does not mention keep the record's defaults, unknown fields are
// ignored. Malformed text or a value of the wrong type writes one error line and leaves the
// target untouched.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"

// Fills out from the JSON text; false (and out unchanged) when the text does not fit the record.
template <class T>
bool FromJson(std::string_view text, T& out) {
  try {
    T parsed = nlohmann::json::parse(text).template get<T>();
    out = std::move(parsed);
    return true;
  } catch (const nlohmann::json::exception& e) {
    Debug::LogError(std::string("JSON: cannot read the text: ") + e.what());
    return false;
  }
}

// The record as compact JSON text.
template <class T>
std::string ToJson(const T& value) {
  return nlohmann::json(value).dump();
}
