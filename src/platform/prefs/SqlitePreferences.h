#pragma once
// The desktop preferences store: the file "prefs.sqlite" in the data directory, one row per key
// (key, kind, value). Every value lives in an in-memory cache too, so reads never touch the disk
// and a setter writes only when the value really changes. Writes go straight through in WAL mode
// with synchronous=NORMAL: once a setter returns the row is in the log file, so a killed process
// loses nothing; Save() checkpoints the log so the values also survive a power cut.
// A file that cannot be opened or is corrupt writes one error line and the store keeps working in
// memory only, so the game plays on. Main thread only.
#include <string>

#include "platform/prefs/MemoryPreferences.h"

struct sqlite3;
struct sqlite3_stmt;

class SqlitePreferences : public PreferencesStore {
public:
  // Opens (creating the directory and the file) <dataDirectory>/prefs.sqlite and loads every row.
  explicit SqlitePreferences(const std::string& dataDirectory);
  ~SqlitePreferences() override;
  SqlitePreferences(const SqlitePreferences&) = delete;
  SqlitePreferences& operator=(const SqlitePreferences&) = delete;

  int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override;
  void SetInt(const std::string& key, int32_t value) override;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  // Checkpoints the write-ahead log into the database file with a full sync.
  void Save() override;
  std::vector<std::pair<std::string, std::string>> Entries() const override;

  // False when the file could not be used and values live in memory only.
  bool IsPersistent() const { return db_ != nullptr; }
  const std::string& FilePath() const { return path_; }

private:
  // Empty on success, else what went wrong.
  std::string Open();
  std::string SqliteProblem(const char* what) const;
  void Close();
  void Write(const std::string& key, const MemoryPreferences::Value& value);
  void Run(sqlite3_stmt* statement, const char* what);
  void LogSqliteError(const char* what);

  std::string path_;
  MemoryPreferences cache_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* removeAll_ = nullptr;
};
