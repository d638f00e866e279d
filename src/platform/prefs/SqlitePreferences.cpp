#include "platform/prefs/SqlitePreferences.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

#include <sqlite3.h>

#include "platform/core/Debug.h"

namespace fs = std::filesystem;

#ifdef __EMSCRIPTEN__
#include "platform/web/Browser.h"
// The browser's storage holds files, not shared memory: the write-ahead log's index cannot live
// there, and each commit is copied to it whole anyway.
#define JOURNAL_MODE "delete"
#define JOURNAL_MISSING "the rollback journal is not available"
#else
#define JOURNAL_MODE "wal"
#define JOURNAL_MISSING "write-ahead log not available"
#endif

namespace {
enum Kind { KIND_INT = 0, KIND_STRING = 1 };

// "20261223-231500": when a damaged file was set aside, in its kept name.
std::string Stamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// A file: URI for the path (its %, ? and # escaped).
std::string FileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%') uri += "%25";
    else if (c == '?') uri += "%3f";
    else if (c == '#') uri += "%23";
    else uri += c;
  }
  return uri + "?" + query;
}
}  // namespace

SqlitePreferences::SqlitePreferences(const std::string& dataDirectory)
    : path_((fs::path(dataDirectory) / "prefs.sqlite").string()) {
  std::string problem;
  Outcome outcome = OpenWritable(true, problem);
  if (outcome == Outcome::DAMAGED) {
    Close();
    cache_.Clear();
    kept_ = SetAside();
    if (kept_.empty()) {
      health_ = StoreHealth::NOT_SAVED;
      Debug::LogError("Preferences: \"" + path_ + "\" is damaged (" + problem +
                      ") and cannot be set aside; this game's progress is kept in memory only");
      return;
    }
    Debug::LogError("Preferences: \"" + path_ + "\" was damaged (" + problem + "); it is kept as \"" + kept_ +
                    "\" and the game starts afresh");
    outcome = OpenWritable(true, problem);
    if (outcome == Outcome::OK) {
      health_ = StoreHealth::STARTED_FRESH;
      return;
    }
  }
  if (outcome == Outcome::OK) return;
  Close();
  // Whatever can be read is the player's progress, even when nothing can be written.
  bool read = outcome != Outcome::DAMAGED && LoadReadOnly();
  health_ = read && outcome == Outcome::READ_ONLY ? StoreHealth::READ_ONLY : StoreHealth::NOT_SAVED;
  Debug::LogError("Preferences: cannot write \"" + path_ + "\" (" + problem + "); " +
                  (read ? "the stored values were read; " : "") +
                  "changes are kept in memory and written when the file can be written");
}

SqlitePreferences::~SqlitePreferences() {
  HoldSaves(false);
  Close();
}

SqlitePreferences::Outcome SqlitePreferences::Failed(const char* what, int code, std::string& problem) {
  int error = db_ ? sqlite3_system_errno(db_) : 0;
  problem = std::string(what) + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return Outcome::DAMAGED;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return Outcome::READ_ONLY;
    case SQLITE_CANTOPEN:
      return error == EROFS || error == EACCES || error == EPERM ? Outcome::READ_ONLY : Outcome::CANNOT_WRITE;
    default:
      return Outcome::CANNOT_WRITE;
  }
}

SqlitePreferences::Outcome SqlitePreferences::OpenWritable(bool load, std::string& problem) {
  Close();
  std::error_code ec;
  // The store is never reached through a link: what a link points at is not ours to write.
  fs::file_status status = fs::symlink_status(path_, ec);
  bool fresh = !fs::exists(status);
  if (!fresh && !fs::is_regular_file(status)) {
    problem = fs::is_symlink(status) ? "a symbolic link" : "not a regular file";
    return Outcome::DAMAGED;
  }
  // Its log and index are written too: a link or a folder there, which holds none of the
  // player's data, is moved out of the way (and kept) so the writes stay in this folder.
  for (const char* suffix : {"-wal", "-shm"}) {
    std::string side = path_ + suffix;
    fs::file_status beside = fs::symlink_status(side, ec);
    if (!fs::exists(beside) || fs::is_regular_file(beside)) continue;
    std::string aside = side + ".damaged-" + Stamp();
    fs::rename(side, aside, ec);
    if (ec) {
      problem = "\"" + side + "\" is not a regular file and cannot be moved aside";
      return Outcome::CANNOT_WRITE;
    }
    Debug::LogError("Preferences: \"" + side + "\" was not a regular file; it is kept as \"" + aside + "\"");
  }
  // Every store this game makes holds its header from the moment it is made, so an empty file
  // found at the first opening lost what it held (a disk that filled up, a copy cut short).
  if (!fresh && load && !openedBefore_ && fs::file_size(path_, ec) == 0 && !ec) {
    problem = "the file is empty";
    return Outcome::DAMAGED;
  }
  openedBefore_ = true;
  fs::create_directories(fs::path(path_).parent_path(), ec);
  if (ec) {
    problem = "cannot create the directory: " + ec.message();
    return ec == std::errc::read_only_file_system ? Outcome::READ_ONLY : Outcome::CANNOT_WRITE;
  }
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
  if (rc != SQLITE_OK) return Failed("open", rc, problem);
  sqlite3_extended_result_codes(db_, 1);
  // A file the system will not let us write opens read-only without a word.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    problem = "the file is read-only";
    return Outcome::READ_ONLY;
  }
  sqlite3_busy_timeout(db_, 2000);
  // A damaged file usually opens fine and fails only on the first real statement, so every step
  // here counts as part of opening. NORMAL is enough in WAL mode: a commit is in the log file (the
  // kernel's page cache) when the setter returns, which is what a killed process needs.
  // A file made just now holds nothing to lose, so making it waits for no disk flush (the first
  // one can take a good part of a second on a busy disk); a crash meanwhile leaves a damaged
  // empty file, which the next launch sets aside. Every value lives in memory as well, so the
  // page cache is kept small: a stored question table of megabytes is not held a second time.
  std::string setup = std::string(fresh ? "PRAGMA synchronous=OFF;" : "") +
                      "PRAGMA cache_size=-256;"
                      "PRAGMA journal_mode=" JOURNAL_MODE ";"
                      "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
                      "PRAGMA synchronous=NORMAL;";
  if ((rc = sqlite3_exec(db_, setup.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) return Failed("set up", rc, problem);
  // journal_mode can silently stay on another mode (read-only media); check it took.
  sqlite3_stmt* check = nullptr;
  bool wal = false;
  if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode", -1, &check, nullptr) == SQLITE_OK && sqlite3_step(check) == SQLITE_ROW)
    wal = sqlite3_stricmp(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), JOURNAL_MODE) == 0;
  sqlite3_finalize(check);
  if (!wal) {
    problem = JOURNAL_MISSING;
    return Outcome::CANNOT_WRITE;
  }
  // A file cut short or overwritten in part can still answer simple reads; this looks at every page.
  std::string verdict;
  rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &check, nullptr);
  if (rc == SQLITE_OK && (rc = sqlite3_step(check)) == SQLITE_ROW)
    verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
  sqlite3_finalize(check);
  if (rc != SQLITE_ROW) return Failed("check", rc, problem);
  if (verdict != "ok") {
    problem = "check: " + verdict;
    return Outcome::DAMAGED;
  }

  const char* upsert =
      "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
      "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
  if ((rc = sqlite3_prepare_v2(db_, upsert, -1, &upsert_, nullptr)) != SQLITE_OK ||
      (rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &remove_, nullptr)) != SQLITE_OK ||
      (rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs", -1, &removeAll_, nullptr)) != SQLITE_OK ||
      (rc = sqlite3_prepare_v2(db_, "BEGIN IMMEDIATE", -1, &begin_, nullptr)) != SQLITE_OK ||
      (rc = sqlite3_prepare_v2(db_, "COMMIT", -1, &commit_, nullptr)) != SQLITE_OK)
    return Failed("prepare", rc, problem);
  // Opened again after a failure, the file adds only what this run has not changed.
  if (!LoadRows(db_, !load)) return Failed("read", sqlite3_errcode(db_), problem);
  return Outcome::OK;
}

bool SqlitePreferences::LoadRows(sqlite3* db, bool missingOnly) {
  sqlite3_stmt* all = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &all, nullptr) != SQLITE_OK) return false;
  int rc;
  while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(all, 0)), size_t(sqlite3_column_bytes(all, 0)));
    if (missingOnly && (cache_.HasKey(key) || pending_.count(key) || deferred_.count(key) || pendingAll_)) continue;
    if (sqlite3_column_int(all, 1) == KIND_INT) {
      cache_.Put(key, int32_t(sqlite3_column_int(all, 2)));
    } else {
      const unsigned char* text = sqlite3_column_text(all, 2);
      cache_.Put(key, SharedText(text ? std::string(reinterpret_cast<const char*>(text), size_t(sqlite3_column_bytes(all, 2)))
                                      : std::string()));
    }
  }
  sqlite3_finalize(all);
  return rc == SQLITE_DONE;
}

bool SqlitePreferences::LoadReadOnly() {
  std::error_code ec;
  if (!fs::is_regular_file(path_, ec)) return false;
  // Plainly first; on a read-only mount a write-ahead log may need "immutable" to be read at all.
  for (bool immutable : {false, true}) {
    sqlite3* db = nullptr;
    int rc = immutable ? sqlite3_open_v2(FileUri(path_, "mode=ro&immutable=1").c_str(), &db,
                                         SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
                       : sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    bool ok = rc == SQLITE_OK && LoadRows(db, false);
    sqlite3_close(db);
    if (ok) return true;
    cache_.Clear();
  }
  return false;
}

std::string SqlitePreferences::SetAside() {
  std::string base = path_ + ".damaged-" + Stamp();
  std::string kept = base;
  std::error_code ec;
  for (int n = 2; fs::exists(kept, ec); ++n) kept = base + "-" + std::to_string(n);
  fs::rename(path_, kept, ec);
  if (ec) return "";
  // The log and its index belong to the damaged file; left behind they would be read into the new one.
  for (const char* suffix : {"-wal", "-shm"})
    if (fs::exists(path_ + suffix, ec)) fs::rename(path_ + suffix, kept + suffix, ec);
  return kept;
}

void SqlitePreferences::Close() {
  for (sqlite3_stmt* s : {upsert_, remove_, removeAll_, begin_, commit_}) sqlite3_finalize(s);
  upsert_ = remove_ = removeAll_ = begin_ = commit_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool SqlitePreferences::Step(sqlite3_stmt* statement) {
  bool done = sqlite3_step(statement) == SQLITE_DONE;
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return done;
}

namespace {
// With EMBLEMIX_TRACE_STORE set, each write is logged just before its transaction, so a harness
// that kills the game can tell what the store must hold: the logged writes, the last one maybe not.
bool Tracing() {
  static const bool on = [] {
    const char* trace = std::getenv("EMBLEMIX_TRACE_STORE");
    return trace && *trace && std::string(trace) != "0";
  }();
  return on;
}
}  // namespace

void SqlitePreferences::TraceWrite() const {
  std::string line = "Preferences: writing";
  if (pendingAll_) line += " (all deleted)";
  for (const std::string& key : pending_) {
    const MemoryPreferences::Value* value = cache_.Find(key);
    line += " " + key;
    if (!value) line += " deleted";
    else if (const int32_t* number = std::get_if<int32_t>(value)) line.append("=").append(std::to_string(*number));
    else line += " (text)";
    line += ";";
  }
  Debug::Log(line);
}

bool SqlitePreferences::WritePending() {
  if (Tracing()) TraceWrite();
  // One changed key (the usual case) is one statement, a transaction of its own; several are
  // wrapped in one. BEGIN and COMMIT are prepared once: parsing them was much of a small write.
  const bool wrapped = pendingAll_ || pending_.size() > 1;
  if (wrapped && !Step(begin_)) return false;
  bool ok = !pendingAll_ || Step(removeAll_);
  for (auto key = pending_.begin(); ok && key != pending_.end(); ++key) {
    const MemoryPreferences::Value* value = cache_.Find(*key);
    sqlite3_stmt* statement = value ? upsert_ : remove_;
    sqlite3_bind_text(statement, 1, key->data(), int(key->size()), SQLITE_STATIC);
    if (const int32_t* number = value ? std::get_if<int32_t>(value) : nullptr) {
      sqlite3_bind_int(statement, 2, KIND_INT);
      sqlite3_bind_int(statement, 3, *number);
    } else if (value) {
      const std::string& text = std::get<SharedText>(*value);
      sqlite3_bind_int(statement, 2, KIND_STRING);
      sqlite3_bind_text(statement, 3, text.data(), int(text.size()), SQLITE_STATIC);
    }
    ok = Step(statement);
  }
  ok = ok && (!wrapped || Step(commit_));
  // A failed write leaves the file as it was before the transaction.
  if (!ok && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return ok;
}

void SqlitePreferences::Flush() {
  if (pending_.empty() && !pendingAll_) return;
  std::string problem;
  if (!db_ && OpenWritable(false, problem) != Outcome::OK) {
    Close();
    return;  // still not writable; said when it began
  }
  if (WritePending()) {
#ifdef __EMSCRIPTEN__
    Browser::PersistData();  // a closed tab must not lose what was just written
#endif
    pending_.clear();
    pendingAll_ = false;
    if (health_ == StoreHealth::NOT_SAVED || health_ == StoreHealth::READ_ONLY) {
      health_ = StoreHealth::SAVED;
      Debug::Log("Preferences: \"" + path_ + "\" can be written again; every value is saved");
    }
  } else if (health_ != StoreHealth::NOT_SAVED) {
    health_ = StoreHealth::NOT_SAVED;
    Debug::LogError("Preferences: cannot write \"" + path_ + "\" (" + sqlite3_errmsg(db_) +
                    "); the values are kept and written again with the next change");
  }
}

void SqlitePreferences::MarkPending(const std::string& key) {
  deferred_.erase(key);
  pending_.insert(key);
  Flush();
}

int32_t SqlitePreferences::GetInt(const std::string& key, int32_t defaultValue) const {
  return cache_.GetInt(key, defaultValue);
}

void SqlitePreferences::SetInt(const std::string& key, int32_t value) {
  if (cache_.Put(key, value)) MarkPending(key);
}

std::string SqlitePreferences::GetString(const std::string& key, const std::string& defaultValue) const {
  return cache_.GetString(key, defaultValue);
}

void SqlitePreferences::SetString(const std::string& key, const std::string& value) {
  if (cache_.Put(key, SharedText(value))) MarkPending(key);
}

SharedText SqlitePreferences::GetText(const std::string& key) const { return cache_.GetText(key); }

void SqlitePreferences::SetText(const std::string& key, const SharedText& value) {
  if (cache_.Put(key, value)) MarkPending(key);
}

void SqlitePreferences::SetTextDeferred(const std::string& key, const SharedText& value) {
  // A change already on its way to the file stays an ordinary write.
  if (cache_.Put(key, value) && !pending_.count(key)) deferred_.insert(key);
}

void SqlitePreferences::WriteDeferred() {
  if (deferred_.empty()) return;
  pending_.merge(deferred_);
  deferred_.clear();
  Flush();
}

bool SqlitePreferences::HasKey(const std::string& key) const { return cache_.HasKey(key); }

void SqlitePreferences::DeleteKey(const std::string& key) {
  if (cache_.Erase(key)) MarkPending(key);
}

void SqlitePreferences::DeleteAll() {
  if (!cache_.Clear()) return;
  pending_.clear();
  deferred_.clear();
  pendingAll_ = true;
  Flush();
}

void SqlitePreferences::Save() {
  Flush();
  if (holdSaves_) {
    saveDue_ = true;
    return;
  }
  saveDue_ = false;
  if (!db_ || !pending_.empty() || pendingAll_) return;
  // FULL waits for readers and syncs the log before and the database file after copying.
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr) != SQLITE_OK)
    Debug::LogError("Preferences: save failed for \"" + path_ + "\": " + sqlite3_errmsg(db_));
}

void SqlitePreferences::HoldSaves(bool hold) {
  holdSaves_ = hold;
  if (!hold) SaveDue();
}

void SqlitePreferences::SaveDue() {
  if (!saveDue_) return;
  bool hold = std::exchange(holdSaves_, false);
  Save();
  holdSaves_ = hold;
}

std::vector<std::pair<std::string, std::string>> SqlitePreferences::Entries() const { return cache_.Entries(); }
