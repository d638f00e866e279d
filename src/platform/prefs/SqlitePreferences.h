#pragma once
// The desktop preferences store: the file "prefs.sqlite" in the data directory, one row per key
// (key, kind, value). Every value lives in an in-memory cache too, so reads never touch the disk
// and a setter writes only when the value really changes. Writes go straight through in WAL mode
// with synchronous=NORMAL: once a setter returns the row is in the log file, so a killed process
// loses nothing; Save() checkpoints the log so the values also survive a power cut. The one
// exception is SetTextDeferred, for a value the next launch would make again anyway.
// The player's progress is never thrown away in silence: a damaged file is renamed aside (kept,
// never deleted) and a new one started; a file that can be read but not written (a read-only
// mount) is still read; a write that fails (a full disk) keeps its value in memory and is tried
// again with the next write or Save(), and until then nothing stored before is touched. Each of
// these writes one error line and shows in Health(). Main thread only.
#include <set>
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
  SharedText GetText(const std::string& key) const override;
  void SetText(const std::string& key, const SharedText& value) override;
  // Kept out of the file until WriteDeferred() (not Save(), not the closing: a value that comes
  // back by itself on the next launch needs neither); any other write of the key makes it an
  // ordinary one.
  void SetTextDeferred(const std::string& key, const SharedText& value) override;
  void WriteDeferred() override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  // Writes what is still pending, then checkpoints the write-ahead log with a full sync; while
  // saves are held, the checkpoint waits for SaveDue().
  void Save() override;
  // The game host holds saves during its frames, so the several saves of one frame cost one
  // checkpoint (two disk flushes each, and a third when the log starts over). The writes still go
  // to the log at once: a killed process loses nothing; only a power cut before SaveDue() can.
  // Releasing the hold does a save that is due.
  void HoldSaves(bool hold);
  void SaveDue();
  std::vector<std::pair<std::string, std::string>> Entries() const override;
  StoreHealth Health() const override { return health_; }

  // True when every value is on disk.
  bool IsPersistent() const { return db_ != nullptr && pending_.empty() && deferred_.empty() && !pendingAll_; }
  const std::string& FilePath() const { return path_; }
  // Where a damaged file was set aside at opening; empty when none was.
  const std::string& KeptFile() const { return kept_; }

private:
  enum class Outcome { OK, DAMAGED, READ_ONLY, CANNOT_WRITE };
  // Opens the file for writing (loading its rows when load is set); problem says why it failed.
  Outcome OpenWritable(bool load, std::string& problem);
  Outcome Failed(const char* what, int code, std::string& problem);
  bool LoadRows(sqlite3* db, bool missingOnly);
  bool LoadReadOnly();
  std::string SetAside();
  void Close();
  // Writes the pending keys in one transaction, opening the file again if need be.
  void Flush();
  bool WritePending();
  void TraceWrite() const;
  void MarkPending(const std::string& key);
  bool Step(sqlite3_stmt* statement);

  std::string path_;
  std::string kept_;
  MemoryPreferences cache_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* removeAll_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  StoreHealth health_ = StoreHealth::SAVED;
  std::set<std::string> pending_;  // keys whose change is not on disk yet
  std::set<std::string> deferred_; // keys whose change waits for WriteDeferred()
  bool pendingAll_ = false;        // the whole table is to be rewritten from the cache
  bool openedBefore_ = false;      // an empty file made by this run is not a damaged one
  bool holdSaves_ = false;
  bool saveDue_ = false;           // a held Save() has not checkpointed yet
};
