// The preferences store when its file cannot be used as it should, on real files: damaged files
// are set aside and kept, a read-only mount is read, and a full disk (a small tmpfs filled up, in
// a mount namespace of a child process) keeps the failed writes and writes them once there is
// room, without touching what was stored before.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Debug.h"
#include "platform/prefs/SqlitePreferences.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
// Puts SqlitePreferences on real files that have been damaged, swapped for links or directories,
// mounted read-only or left without disk space, then checks its health state, its values and the
// error lines it logs. A fixture supplies a scratch directory and a log capture, and most tests
// follow one path: write a store, spoil its surroundings, open it again, then reopen it to see
// what reached the file. Tests that need mounts run in a forked child, whose gtest failures would
// not reach the parent, so the body returns a check number and the parent turns that into an
// expectation. This status means the mounts could not be set up and the test is skipped, so no
// check may use the same number.
constexpr int NO_NAMESPACE = 77;

// What SQLite itself says of a file, from a connection of its own: "ok" or the first problem.
std::string Integrity(const std::string& file) {
  sqlite3* db = nullptr;
  std::string verdict = "cannot open";
  // Opening read-only keeps the check from creating a file that is missing.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
      verdict = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    else
      verdict = sqlite3_errmsg(db);
    // The verdict was copied into the string above, because finalizing frees the column text. An
    // unfinalized statement would make sqlite3_close refuse to close.
    sqlite3_finalize(s);
  }
  // Also runs after a failed open, since SQLite usually hands out a handle even then; closing a
  // null one does nothing.
  sqlite3_close(db);
  return verdict;
}

// Counts captured lines at ERROR level that contain the text; each comparison adds 0 or 1. In a
// forked child this sees the lines copied at the fork plus the child's own, and the parent never
// sees the latter.
int ErrorLinesContaining(const std::string& text) {
  int n = 0;
  for (const LogLine& line : Debug::Captured())
    n += line.level == LogLevel::ERROR && line.text.find(text) != std::string::npos;
  return n;
}

// Runs body in a child process with a mount namespace of its own (its mounts vanish with it).
// The child's exit status is the number of the check that failed, 0 when all passed.
int InMountNamespace(const std::function<int()>& body) {
  pid_t child = fork();
  if (child == 0) {
    // Where the root mount is shared, a new namespace still passes its mounts back to the old one,
    // so the whole tree is made private before the body mounts anything.
    if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      _exit(NO_NAMESPACE);
    // _exit skips static destructors and exit handlers, so the child does not run the cleanup that
    // belongs to the test process. The body's own locals are already destroyed, so its stores are
    // closed by then.
    _exit(body());
  }
  int status = 0;
  // A failed fork or a child killed by a signal gives -1, which differs from NO_NAMESPACE and
  // therefore fails the test instead of skipping it.
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

bool MountTmpfs(const fs::path& where, const char* size) {
  fs::create_directories(where);
  return mount("tmpfs", where.c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) == 0;
}

// Writes a filler file until the disk is full.
void FillUp(const fs::path& filler) {
  std::FILE* out = std::fopen(filler.c_str(), "wb");
  std::string block(4096, 'x');
  // Flushing after each block makes a lack of space show up here; otherwise it could stay hidden
  // in the stdio buffer until the file is closed.
  while (out && std::fwrite(block.data(), 1, block.size(), out) == block.size() && std::fflush(out) == 0) {
  }
  if (out) std::fclose(out);
}

class PrefsDamageTest : public ::testing::Test {
protected:
  void SetUp() override { Debug::StartCapture(); }
  void TearDown() override { Debug::StopCapture(); }
  std::string File() const { return (fs::path(dir) / "prefs.sqlite").string(); }
  // A store holding a played game: a few numbers and enough text for several pages.
  void StoreAGame(bool save = true) {
    SqlitePreferences prefs(dir);
    prefs.SetInt("gold", 250);
    prefs.SetInt("preguntaPartida", 7);
    // 60 rows of 200 characters make 12000 bytes of text, so cutting the file in half loses real
    // content.
    for (int i = 0; i < 60; ++i) prefs.SetString("row" + std::to_string(i), std::string(200, char('a' + i % 26)));
    if (save) prefs.Save();
  }

  TempDir scratch{"emblemix-prefs-damage"};
  // Initialized from scratch, so it must stay declared after it.
  std::string dir = scratch.str();
};
}  // namespace

TEST_F(PrefsDamageTest, DamagedFileIsKeptAsideAndTheGameStartsAfresh) {
  struct Case {
    const char* what;
    std::function<void(const std::string& file)> damage;
  };
  // A store somewhere else that a link in the store's place leads to: never opened, never written.
  TempDir other{"emblemix-prefs-elsewhere"};
  fs::path elsewhere = other / "prefs.sqlite";
  const Case cases[] = {
      {"emptied (a full disk, a copy cut short)", [](const std::string& file) { fs::resize_file(file, 0); }},
      {"a link to another store",
       [&](const std::string& file) {
         fs::rename(file, elsewhere);
         // The log must not stay beside the link; fs::remove only returns false if there is none.
         fs::remove(file + "-wal");
         fs::create_symlink(elsewhere, file);
       }},
      {"garbage header",
       [](const std::string& file) {
         // Opening for both reading and writing does not truncate: just the first 100 bytes, the
         // length of SQLite's header, are overwritten.
         std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
         f << std::string(100, '\x5a');
       }},
      {"truncated to half", [](const std::string& file) { fs::resize_file(file, fs::file_size(file) / 2); }},
      {"zeros", [](const std::string& file) { std::ofstream(file, std::ios::binary) << std::string(8192, '\0'); }},
      {"a directory in its place",
       [](const std::string& file) {
         fs::remove(file);
         fs::create_directories(fs::path(file) / "inside");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Debug::ClearCapture();
    fs::remove_all(dir);
    fs::create_directories(dir);
    StoreAGame();
    c.damage(File());
    bool wasDirectory = fs::is_directory(File());
    // file_size follows links, so for the link case this is the size of the store it leads to.
    uintmax_t damagedSize = wasDirectory ? 0 : fs::file_size(File());
    {
      SqlitePreferences prefs(dir);
      EXPECT_EQ(prefs.Health(), StoreHealth::STARTED_FRESH);
      EXPECT_TRUE(prefs.IsPersistent());
      EXPECT_FALSE(prefs.HasKey("gold"));
      // Kept, never deleted, and named in the log.
      ASSERT_FALSE(prefs.KeptFile().empty());
      EXPECT_EQ(fs::is_directory(prefs.KeptFile()), wasDirectory);
      if (!wasDirectory) {
        EXPECT_EQ(fs::file_size(prefs.KeptFile()), damagedSize);
      }
      EXPECT_EQ(ErrorLinesContaining("it is kept as \"" + prefs.KeptFile() + "\""), 1);
      // Set without Save(): the value has to be in the file once prefs is destroyed, which the
      // reopening below checks.
      prefs.SetInt("gold", 3);
    }
    SqlitePreferences again(dir);
    EXPECT_EQ(again.Health(), StoreHealth::SAVED) << "the new file is a sound one";
    EXPECT_EQ(again.GetInt("gold"), 3);
    EXPECT_EQ(Integrity(File()), "ok");
  }
  SqlitePreferences linked(other.str());
  // Had the fresh store written through the link, this would read 3.
  EXPECT_EQ(linked.GetInt("gold"), 250) << "the store the link led to is as it was";
}

TEST_F(PrefsDamageTest, ALinkInPlaceOfTheStoresLogIsMovedAsideAndNeverWrittenThrough) {
  StoreAGame();
  fs::path elsewhere = fs::path(dir) / "someone-elses.txt";
  std::ofstream(elsewhere) << "precious";
  fs::remove(File() + "-wal");
  fs::create_symlink(elsewhere, File() + "-wal");
  {
    SqlitePreferences prefs(dir);
    EXPECT_EQ(prefs.GetInt("gold"), 250) << "the store itself is sound";
    prefs.SetInt("gold", 300);
    EXPECT_TRUE(prefs.IsPersistent());
    EXPECT_EQ(ErrorLinesContaining("-wal\" was not a regular file; it is kept as"), 1);
  }
  // Log writes for the new value would have replaced this text if they had followed the link.
  std::ifstream kept(elsewhere);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "precious");
  EXPECT_EQ(SqlitePreferences(dir).GetInt("gold"), 300);
}

TEST_F(PrefsDamageTest, DataDirectoryThatCannotBeMadeKeepsValuesInMemory) {
  std::ofstream(fs::path(dir) / "plain") << "x";
  // "plain" is a regular file, so no directory can be made beneath it, even by root, whom
  // permission bits would not stop.
  SqlitePreferences prefs((fs::path(dir) / "plain" / "data").string());
  EXPECT_EQ(prefs.Health(), StoreHealth::NOT_SAVED);
  EXPECT_EQ(ErrorLinesContaining("cannot write"), 1);
  prefs.SetInt("gold", 3);
  prefs.Save();
  EXPECT_EQ(prefs.GetInt("gold"), 3);
  EXPECT_EQ(ErrorLinesContaining("cannot write"), 1) << "said once, not on every write";
}

TEST_F(PrefsDamageTest, ReadOnlyMountIsReadButNotWritten) {
  for (bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "left by a killed game (log file present)" : "closed cleanly");
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (killed) {
      pid_t child = fork();
      ASSERT_NE(child, -1);
      if (child == 0) {
        SqlitePreferences prefs(dir);
        prefs.SetInt("gold", 250);
        prefs.SetInt("preguntaPartida", 7);
        // SIGKILL runs no destructors, so the store is never closed and its log stays behind. It
        // also keeps the child from running on into the rest of the test.
        raise(SIGKILL);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(fs::exists(File() + "-wal"));
    } else {
      StoreAGame();
    }
    int failed = InMountNamespace([&] {
      // Two calls are needed because Linux ignores the read-only flag when a bind mount is first
      // made; the remount applies it.
      if (mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
          mount(nullptr, dir.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
        return NO_NAMESPACE;
      Debug::ClearCapture();
      SqlitePreferences prefs(dir);
      if (prefs.Health() != StoreHealth::READ_ONLY) return 1;
      if (prefs.GetInt("gold") != 250 || prefs.GetInt("preguntaPartida") != 7) return 2;
      prefs.SetInt("gold", 300);
      prefs.Save();
      // The new value is served from memory while the file keeps 250, as the reopening after the
      // child ends confirms.
      if (prefs.GetInt("gold") != 300 || prefs.Health() != StoreHealth::READ_ONLY) return 3;
      if (ErrorLinesContaining("the stored values were read") != 1) return 4;
      return 0;
    });
    if (failed == NO_NAMESPACE) GTEST_SKIP() << "needs a mount namespace";
    EXPECT_EQ(failed, 0) << "failed at check " << failed;
    SqlitePreferences after(dir);
    EXPECT_EQ(after.GetInt("gold"), 250) << "nothing was written";
  }
}

TEST_F(PrefsDamageTest, FullDiskDuringPlayKeepsTheFailedWritesAndRetriesThem) {
  int failed = InMountNamespace([&] {
    fs::path disk = fs::path(dir) / "disk";
    if (!MountTmpfs(disk, "256k")) return NO_NAMESPACE;
    {
      SqlitePreferences prefs(disk.string());
      prefs.SetInt("gold", 10);
      prefs.SetInt("health", 3);
      FillUp(disk / "filler");
      Debug::ClearCapture();
      prefs.SetInt("gold", 35);
      prefs.SetInt("preguntaPartida", 1);
      prefs.Save();
      if (prefs.Health() != StoreHealth::NOT_SAVED || prefs.IsPersistent()) return 1;
      if (prefs.GetInt("gold") != 35 || prefs.GetInt("preguntaPartida") != 1) return 2;
      if (ErrorLinesContaining("the values are kept and written again") != 1) return 3;
      // What was stored before the disk filled up is still there and sound.
      {
        // The same directory spelled another way, opened while prefs is still open. A second store
        // has to take its values from the file, so it sees 10 and not the 35 that prefs holds in
        // memory.
        SqlitePreferences reader((disk / "..").string() + "/disk");
        if (reader.GetInt("gold") != 10 || reader.HasKey("preguntaPartida")) return 4;
      }
      if (Integrity((disk / "prefs.sqlite").string()) != "ok") return 5;
      fs::remove(disk / "filler");
      prefs.SetInt("health", 2);  // the next change writes every kept one with it
      if (prefs.Health() != StoreHealth::SAVED || !prefs.IsPersistent()) return 6;
    }
    SqlitePreferences after(disk.string());
    // 35 and 1 are the writes that failed on the full disk; 2 is the later change that carried
    // them along.
    if (after.GetInt("gold") != 35 || after.GetInt("preguntaPartida") != 1 || after.GetInt("health") != 2) return 7;
    return Integrity((disk / "prefs.sqlite").string()) == "ok" ? 0 : 8;
  });
  if (failed == NO_NAMESPACE) GTEST_SKIP() << "needs a mount namespace and tmpfs";
  EXPECT_EQ(failed, 0) << "failed at check " << failed;
}

TEST_F(PrefsDamageTest, FullDiskAtStartReadsWhatItCanAndWritesOnceThereIsRoom) {
  for (bool stored : {false, true}) {
    SCOPED_TRACE(stored ? "with a stored game" : "first launch");
    int failed = InMountNamespace([&] {
      fs::path disk = fs::path(dir) / "disk";
      // The tmpfs vanishes with the child, so the second round starts on an empty disk again.
      if (!MountTmpfs(disk, "256k")) return NO_NAMESPACE;
      if (stored) {
        SqlitePreferences first(disk.string());
        first.SetInt("gold", 10);
      }
      FillUp(disk / "filler");
      {
        SqlitePreferences prefs(disk.string());
        if (prefs.Health() != StoreHealth::NOT_SAVED) return 1;
        // The default of -1 tells a missing key from a stored one: a first launch must give -1, a
        // stored game 10.
        if (prefs.GetInt("gold", -1) != (stored ? 10 : -1)) return 2;
        prefs.SetInt("lupa", 4);
        fs::remove(disk / "filler");
        // "lupa" was set while the disk was full; this write, made once there is room, must bring
        // it along, so both are expected after reopening.
        prefs.SetInt("bombs", 2);
        if (prefs.Health() != StoreHealth::SAVED) return 3;
      }
      SqlitePreferences after(disk.string());
      if (after.GetInt("lupa") != 4 || after.GetInt("bombs") != 2 || after.GetInt("gold", -1) != (stored ? 10 : -1))
        return 4;
      return 0;
    });
    if (failed == NO_NAMESPACE) GTEST_SKIP() << "needs a mount namespace and tmpfs";
    EXPECT_EQ(failed, 0) << "failed at check " << failed;
  }
}
