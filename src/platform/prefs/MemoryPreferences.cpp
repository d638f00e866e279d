/*
 * Keeps preferences in a sorted map whose values are either an int or a text. The getters go
 * through Find and the setters through Put, so the rules for kinds and for detecting changes each
 * live in one place. The interface's setters and deletes discard the change result, which callers
 * of Put, Erase and Clear receive.
 */
#include "platform/prefs/MemoryPreferences.h"

int32_t MemoryPreferences::GetInt(const std::string& key, int32_t defaultValue) const {
  const Value* v = Find(key);
  // Kinds are not converted: a key holding the text "5" gives the default here, just like a
  // missing key.
  return v && std::holds_alternative<int32_t>(*v) ? std::get<int32_t>(*v) : defaultValue;
}

void MemoryPreferences::SetInt(const std::string& key, int32_t value) { Put(key, value); }

std::string MemoryPreferences::GetString(const std::string& key, const std::string& defaultValue) const {
  const Value* v = Find(key);
  return v && std::holds_alternative<SharedText>(*v) ? std::get<SharedText>(*v).str() : defaultValue;
}

void MemoryPreferences::SetString(const std::string& key, const std::string& value) { Put(key, SharedText(value)); }

SharedText MemoryPreferences::GetText(const std::string& key) const {
  const Value* v = Find(key);
  return v && std::holds_alternative<SharedText>(*v) ? std::get<SharedText>(*v) : SharedText();
}

void MemoryPreferences::SetText(const std::string& key, const SharedText& value) { Put(key, value); }

bool MemoryPreferences::HasKey(const std::string& key) const { return Find(key) != nullptr; }

void MemoryPreferences::DeleteKey(const std::string& key) { Erase(key); }

void MemoryPreferences::DeleteAll() { Clear(); }

// Entries come out in key order, with ints written in decimal, so the int 5 and the text "5" look
// alike.
std::vector<std::pair<std::string, std::string>> MemoryPreferences::Entries() const {
  std::vector<std::pair<std::string, std::string>> out;
  out.reserve(values_.size());
  for (const auto& [key, value] : values_)
    out.emplace_back(key, std::holds_alternative<int32_t>(value) ? std::to_string(std::get<int32_t>(value))
                                                                 : std::get<SharedText>(value).str());
  return out;
}

// The pointer leads into the map: it survives insertions of other keys, but not the removal of its
// own.
const MemoryPreferences::Value* MemoryPreferences::Find(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

// Storing int 5 twice gives true, then false; storing the text "5" after that gives true again, as
// the kind changed.
bool MemoryPreferences::Put(const std::string& key, Value value) {
  auto [it, inserted] = values_.try_emplace(key, std::move(value));  // left as it is when the key exists
  if (inserted) return true;
  if (it->second == value) return false;  // variant equality compares the kind first
  it->second = std::move(value);
  return true;
}

bool MemoryPreferences::Erase(const std::string& key) { return values_.erase(key) > 0; }

bool MemoryPreferences::Clear() {
  bool any = !values_.empty();
  values_.clear();
  return any;
}
