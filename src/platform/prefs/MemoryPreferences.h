#pragma once
// The preferences store kept in memory only: the test double, and the cache behind
// SqlitePreferences (which is also what the game falls back to when its file cannot be used).
// Put/Erase/Clear report whether anything changed, so a persistent store can skip writes that
// would change nothing. Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/prefs/PreferencesStore.h"

class MemoryPreferences : public PreferencesStore {
public:
  using Value = std::variant<int32_t, SharedText>;

  int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override;  // default for a string key
  void SetInt(const std::string& key, int32_t value) override;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;  // default for an int key
  void SetString(const std::string& key, const std::string& value) override;
  SharedText GetText(const std::string& key) const override;  // empty for an int key
  void SetText(const std::string& key, const SharedText& value) override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  void Save() override { ++saveCount_; }
  std::vector<std::pair<std::string, std::string>> Entries() const override;

  // The stored value, or nullptr.
  const Value* Find(const std::string& key) const;
  // Stores the value; true when it differs from what was stored (kind or value).
  bool Put(const std::string& key, Value value);
  // Removes the key; true when it was there.
  bool Erase(const std::string& key);
  // Removes every key; true when there was any.
  bool Clear();
  // How many times Save() was called (tests check that quitting saves).
  int SaveCount() const { return saveCount_; }

private:
  std::map<std::string, Value> values_;
  int saveCount_ = 0;
};
