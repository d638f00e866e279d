#include "platform/prefs/SqlitePreferences.h"

#include <filesystem>
#include <system_error>

#include <sqlite3.h>

#include "platform/core/Debug.h"

namespace {
enum Kind { KIND_INT = 0, KIND_STRING = 1 };
}

SqlitePreferences::SqlitePreferences(const std::string& dataDirectory)
    : path_((std::filesystem::path(dataDirectory) / "prefs.sqlite").string()) {
  std::string problem = Open();
  if (!problem.empty()) {
    Close();
    cache_.Clear();
    Debug::LogError("Preferences: cannot use \"" + path_ + "\" (" + problem + "); keeping preferences in memory only");
  }
}

SqlitePreferences::~SqlitePreferences() { Close(); }

std::string SqlitePreferences::Open() {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
  if (ec) return "cannot create the directory: " + ec.message();
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    return SqliteProblem("open");
  }
  sqlite3_busy_timeout(db_, 2000);
  // A corrupt file usually opens fine and only fails on the first real statement, so every step
  // here counts as part of opening. NORMAL is enough in WAL mode: a commit is in the log file (the
  // kernel's page cache) when the setter returns, which is what a killed process needs.
  const char* setup =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=NORMAL;"
      "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);";
  if (sqlite3_exec(db_, setup, nullptr, nullptr, nullptr) != SQLITE_OK) {
    return SqliteProblem("set up");
  }
  // journal_mode can silently stay on another mode (read-only media); check it took.
  sqlite3_stmt* mode = nullptr;
  bool wal = false;
  if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode", -1, &mode, nullptr) == SQLITE_OK && sqlite3_step(mode) == SQLITE_ROW)
    wal = sqlite3_stricmp(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal") == 0;
  sqlite3_finalize(mode);
  if (!wal) return "write-ahead log not available";

  const char* upsert =
      "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
      "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
  if (sqlite3_prepare_v2(db_, upsert, -1, &upsert_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &remove_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, "DELETE FROM prefs", -1, &removeAll_, nullptr) != SQLITE_OK) {
    return SqliteProblem("prepare");
  }

  sqlite3_stmt* all = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &all, nullptr) != SQLITE_OK) {
    return SqliteProblem("read");
  }
  int rc;
  while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(all, 0)), size_t(sqlite3_column_bytes(all, 0)));
    if (sqlite3_column_int(all, 1) == KIND_INT) {
      cache_.Put(key, int32_t(sqlite3_column_int(all, 2)));
    } else {
      const unsigned char* text = sqlite3_column_text(all, 2);
      std::string value = text ? std::string(reinterpret_cast<const char*>(text), size_t(sqlite3_column_bytes(all, 2))) : "";
      cache_.Put(key, std::move(value));
    }
  }
  sqlite3_finalize(all);
  if (rc != SQLITE_DONE) {
    return SqliteProblem("read");
  }
  return {};
}

void SqlitePreferences::Close() {
  for (sqlite3_stmt* s : {upsert_, remove_, removeAll_}) sqlite3_finalize(s);
  upsert_ = remove_ = removeAll_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

std::string SqlitePreferences::SqliteProblem(const char* what) const {
  return std::string(what) + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
}

void SqlitePreferences::LogSqliteError(const char* what) {
  std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
  Debug::LogError(std::string("Preferences: ") + what + " failed for \"" + path_ + "\": " + message);
}

void SqlitePreferences::Run(sqlite3_stmt* statement, const char* what) {
  if (sqlite3_step(statement) != SQLITE_DONE) LogSqliteError(what);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
}

void SqlitePreferences::Write(const std::string& key, const MemoryPreferences::Value& value) {
  if (!db_) return;
  sqlite3_bind_text(upsert_, 1, key.data(), int(key.size()), SQLITE_STATIC);
  if (const int32_t* number = std::get_if<int32_t>(&value)) {
    sqlite3_bind_int(upsert_, 2, KIND_INT);
    sqlite3_bind_int(upsert_, 3, *number);
  } else {
    const std::string& text = std::get<std::string>(value);
    sqlite3_bind_int(upsert_, 2, KIND_STRING);
    sqlite3_bind_text(upsert_, 3, text.data(), int(text.size()), SQLITE_STATIC);
  }
  Run(upsert_, "write");
}

int32_t SqlitePreferences::GetInt(const std::string& key, int32_t defaultValue) const {
  return cache_.GetInt(key, defaultValue);
}

void SqlitePreferences::SetInt(const std::string& key, int32_t value) {
  if (cache_.Put(key, value)) Write(key, value);
}

std::string SqlitePreferences::GetString(const std::string& key, const std::string& defaultValue) const {
  return cache_.GetString(key, defaultValue);
}

void SqlitePreferences::SetString(const std::string& key, const std::string& value) {
  if (cache_.Put(key, value)) Write(key, value);
}

bool SqlitePreferences::HasKey(const std::string& key) const { return cache_.HasKey(key); }

void SqlitePreferences::DeleteKey(const std::string& key) {
  if (!cache_.Erase(key) || !db_) return;
  sqlite3_bind_text(remove_, 1, key.data(), int(key.size()), SQLITE_STATIC);
  Run(remove_, "delete");
}

void SqlitePreferences::DeleteAll() {
  if (cache_.Clear() && db_) Run(removeAll_, "delete all");
}

void SqlitePreferences::Save() {
  if (!db_) return;
  // FULL waits for readers and syncs the log before and the database file after copying.
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr) != SQLITE_OK)
    LogSqliteError("save");
}

std::vector<std::pair<std::string, std::string>> SqlitePreferences::Entries() const { return cache_.Entries(); }
