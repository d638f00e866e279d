#pragma once
// The preferences store: integers and strings by key. The desktop implementation is a SQLite file
// in the data directory (SqlitePreferences); tests may use MemoryPreferences. A value is written
// only when it changes; once a setter returns, a killed process keeps the value.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/SharedText.h"

// Whether the player's progress is being kept; the game tells the player about any state but SAVED.
enum class StoreHealth {
  SAVED,          // every value is on disk
  STARTED_FRESH,  // the stored file was damaged: it was set aside and the store began anew
  READ_ONLY,      // the stored values were read, but nothing can be written
  NOT_SAVED,      // writes fail (a full disk, say): they are kept in memory and tried again
};

class PreferencesStore {
public:
  virtual ~PreferencesStore() = default;
  virtual int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const = 0;
  virtual void SetInt(const std::string& key, int32_t value) = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  // The same as GetString / SetString for a text that others hold too (a question table of
  // megabytes): a store that keeps its values in memory shares the buffer instead of copying it.
  virtual SharedText GetText(const std::string& key) const { return GetString(key, ""); }
  virtual void SetText(const std::string& key, const SharedText& value) { SetString(key, value); }
  // SetText whose write to disk may wait for WriteDeferred() (reads see the value at once; a
  // process that ends first never writes it): only for a value that the next launch would make
  // again the same way, such as the question table that ships with the game. A store that writes
  // every value at once just writes.
  virtual void SetTextDeferred(const std::string& key, const SharedText& value) { SetText(key, value); }
  virtual void WriteDeferred() {}
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // Makes every written value durable (in the game host, by the time the frame draws).
  virtual void Save() = 0;
  // Every key with its value as text, sorted by key (for the script runner's dump).
  virtual std::vector<std::pair<std::string, std::string>> Entries() const = 0;
  virtual StoreHealth Health() const { return StoreHealth::SAVED; }
};
