#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/runner/GameHost.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
// A fresh directory per test, removed afterwards.
class PrefsFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    Debug::StartCapture();
  }
  void TearDown() override {
    Debug::StopCapture();
  }
  std::string File() const { return (fs::path(dir) / "prefs.sqlite").string(); }

  // PRAGMA data_version seen from a second connection moves only when another connection commits.
  struct Watcher {
    sqlite3* db = nullptr;
    // Must be opened before the change to be noticed, since the version number has meaning only
    // within one connection. Two Watchers cannot be compared with each other.
    explicit Watcher(const std::string& file) { sqlite3_open(file.c_str(), &db); }
    ~Watcher() { sqlite3_close(db); }
    // Gives -1 when the query yields no row, for instance when the file could not be opened.
    long long DataVersion() const {
      sqlite3_stmt* s = nullptr;
      sqlite3_prepare_v2(db, "PRAGMA data_version", -1, &s, nullptr);
      long long v = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
      sqlite3_finalize(s);
      return v;
    }
  };

  // Counts from SetUp on, so a test that ends with 0 has had no error line from any store it
  // opened.
  static int ErrorLines() {
    int n = 0;
    for (const LogLine& line : Debug::Captured()) n += line.level == LogLevel::ERROR;
    return n;
  }

  TempDir scratch{"emblemix-prefs"};
  std::string dir = scratch.str();
};
}  // namespace

TEST_F(PrefsFileTest, ReopenKeepsValuesAndKinds) {
  {
    SqlitePreferences prefs((fs::path(dir) / "nested" / "data").string());  // directories are made
    EXPECT_TRUE(prefs.IsPersistent());
    prefs.SetInt("gold", 250);
    prefs.SetInt("health", -3);
    // Commas and line ends must come back byte for byte; a store that turned "\r\n" into "\n"
    // would fail here.
    prefs.SetString("preguntasEmblemix", "1,a,b\r\n2,c,d\n");
    // An empty text is a stored value: HasKey is true and the caller's default is not used.
    prefs.SetString("empty", "");
    prefs.SetInt("lupa", 1);
    prefs.DeleteKey("lupa");
    prefs.SetString("bombs", "text first");
    prefs.SetInt("bombs", 2);  // the kind follows the last write
  }
  SqlitePreferences prefs((fs::path(dir) / "nested" / "data").string());
  EXPECT_EQ(prefs.GetInt("gold"), 250);
  EXPECT_EQ(prefs.GetInt("health"), -3);
  EXPECT_EQ(prefs.GetString("preguntasEmblemix"), "1,a,b\r\n2,c,d\n");
  EXPECT_TRUE(prefs.HasKey("empty"));
  EXPECT_EQ(prefs.GetString("empty", "default"), "");
  EXPECT_FALSE(prefs.HasKey("lupa"));
  EXPECT_EQ(prefs.GetInt("bombs"), 2);
  // A value of the other kind reads as the default.
  EXPECT_EQ(prefs.GetInt("preguntasEmblemix", 7), 7);
  EXPECT_EQ(prefs.GetString("gold", "none"), "none");
  // Entries come sorted by key with numbers written as text. "lupa" is absent because it was
  // deleted, and "bombs" appears once, with its last value.
  EXPECT_EQ(prefs.Entries(), (std::vector<std::pair<std::string, std::string>>{
                                 {"bombs", "2"}, {"empty", ""}, {"gold", "250"}, {"health", "-3"},
                                 {"preguntasEmblemix", "1,a,b\r\n2,c,d\n"}}));
  prefs.DeleteAll();
  EXPECT_TRUE(prefs.Entries().empty());
  EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(PrefsFileTest, KeysAndValuesAreDataNotSql) {
  // Pasted into a statement, this key would end the literal and drop the table. The second value,
  // "after", shows that the table is still there and takes writes.
  const std::string key = "x'); DROP TABLE prefs; --";
  {
    SqlitePreferences prefs(dir);
    prefs.SetString(key, "it's \"quoted\"");
    prefs.SetInt("after", 1);
  }
  SqlitePreferences prefs(dir);
  EXPECT_EQ(prefs.GetString(key), "it's \"quoted\"");
  EXPECT_EQ(prefs.GetInt("after"), 1);
}

TEST_F(PrefsFileTest, OnlyChangesAreWritten) {
  SqlitePreferences prefs(dir);
  prefs.SetInt("gold", 10);
  prefs.SetString("name", "A");
  // Opened after the first two writes, so they belong to the starting version and only later
  // commits move it.
  Watcher watcher(File());
  long long before = watcher.DataVersion();

  prefs.SetInt("gold", 10);
  prefs.SetString("name", "A");
  // Deleting a key that does not exist must not commit either.
  prefs.DeleteKey("missing");
  EXPECT_EQ(watcher.DataVersion(), before) << "an unchanged value must not be written";

  prefs.SetInt("gold", 11);
  long long afterInt = watcher.DataVersion();
  EXPECT_NE(afterInt, before);
  prefs.SetString("gold", "11");  // same text, other kind: a change
  EXPECT_NE(watcher.DataVersion(), afterInt);
}

// Files written by earlier versions keep their table as it was (with row ids); they must read
// and take changes like the newer layout, one key at a time and several at once.
TEST_F(PrefsFileTest, StoreFromTheEarlierTableLayoutReadsAndWrites) {
  {
    // The table is made by hand through SQLite, without the store, so its layout does not change
    // when the store's own does. Kind 0 goes with the number and kind 1 with the text.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL;"
                           "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
                           "INSERT INTO prefs VALUES ('gold', 0, 300), ('Lenguage', 1, 'es');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closed before the store opens the file, so the store meets it as a game that ended normally
    // would have left it.
    sqlite3_close(db);
  }
  {
    SqlitePreferences prefs(dir);
    EXPECT_EQ(prefs.GetInt("gold"), 300);
    EXPECT_EQ(prefs.GetString("Lenguage"), "es");
    prefs.SetInt("gold", 301);
    // Removes several rows at once, including the 301 just written. The two setters after it show
    // that the old table still takes new rows.
    prefs.DeleteAll();
    prefs.SetInt("health", 4);
    prefs.SetString("Lenguage", "en");
  }
  SqlitePreferences prefs(dir);
  // "Lenguage" comes before "health" because the order goes by bytes, in which capitals precede
  // small letters.
  EXPECT_EQ(prefs.Entries(), (std::vector<std::pair<std::string, std::string>>{{"Lenguage", "en"}, {"health", "4"}}));
  EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(PrefsFileTest, ValueSurvivesKillRightAfterSetter) {
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    SqlitePreferences prefs(dir);
    prefs.SetInt("preguntaPartida", 42);
    prefs.SetString("Lenguage", "en");
    raise(SIGKILL);  // no Save, no destructor, no exit handlers
    // Reached only if the signal did not end the process. The status 3 then fails the check for
    // SIGKILL below.
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Proves that the child got as far as the kill and did not end some other way, which would make
  // the values below say nothing about a sudden death.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  SqlitePreferences prefs(dir);
  EXPECT_EQ(prefs.GetInt("preguntaPartida"), 42);
  EXPECT_EQ(prefs.GetString("Lenguage"), "en");
}

TEST_F(PrefsFileTest, SaveCheckpointsIntoTheDatabaseFile) {
  SqlitePreferences prefs(dir);
  prefs.SetInt("gold", 5);
  prefs.Save();
  // After the checkpoint the main file alone holds the row: copy just that file and read it.
  std::string copy = (fs::path(dir) / "copy").string();
  fs::create_directories(copy);
  // Only the main file is copied, without its log. prefs is still open, so it must have been Save,
  // and not a closing store, that moved the row there.
  fs::copy_file(File(), fs::path(copy) / "prefs.sqlite");
  SqlitePreferences reader(copy);
  EXPECT_EQ(reader.GetInt("gold"), 5);
  EXPECT_EQ(ErrorLines(), 0);
}

// The game host checkpoints once for all the saves of a frame: before the frame draws, so nothing
// on screen is ahead of the disk, and after the quit step. Each write is in the log at once, so a
// process killed before the checkpoint loses nothing.
TEST_F(PrefsFileTest, TheHostsSavesOfAFrameReachTheFileBeforeItDraws) {
  HostOptions options;
  options.dataDir = dir;
  options.offline = true;
  std::string error;
  std::unique_ptr<GameHost> host = GameHost::Open(options, error);
  ASSERT_TRUE(host) << error;
  Engine& engine = host->GetEngine();
  int copies = 0;
  // What a copy of the main file alone holds (a checkpoint's work), or of the main file and its
  // log (what a killed process leaves).
  auto copied = [&](const std::string& key, bool withLog) {
    fs::path copy = fs::path(dir) / ("copy" + std::to_string(++copies));
    fs::create_directories(copy);
    fs::copy_file(File(), copy / "prefs.sqlite");
    if (withLog) fs::copy_file(File() + "-wal", copy / "prefs.sqlite-wal");
    return SqlitePreferences(copy.string()).GetInt(key, -1);
  };
  struct Saver : Component {
    std::function<void()> check;
    void Update() override {
      PlayerPrefs::SetInt("gold", 5);
      PlayerPrefs::Save();
      PlayerPrefs::SetInt("health", 2);
      PlayerPrefs::Save();
      check();
    }
  };
  std::vector<std::string> seen;
  GameObject::Create("saver")->AddComponent<Saver>()->check = [&] {
    seen.push_back("update: file " + std::to_string(copied("health", false)) + ", file and log " +
                   std::to_string(copied("health", true)));
  };
  engine.hooks.draw = [&] { seen.push_back("draw: file " + std::to_string(copied("health", false))); };
  engine.Tick(1 / 60.0f);
  engine.AddQuitHook([] {
    PlayerPrefs::SetInt("coins", 9);
    PlayerPrefs::Save();
  });
  engine.RequestQuit();
  engine.Tick(1 / 60.0f);
  EXPECT_EQ(seen, (std::vector<std::string>{"update: file -1, file and log 2", "draw: file 2",
                                            "update: file 2, file and log 2", "draw: file 2"}));
  EXPECT_EQ(copied("coins", false), 9);
  EXPECT_EQ(ErrorLines(), 0);
}

TEST(PlayerPrefsTest, UsesTheInstalledStoreOrDrops) {
  Debug::StartCapture();
  {
    // An engine without a preferences store: writes are dropped with an error line that names the
    // call and the key, and reads give the caller's default.
    Engine engine;
    PlayerPrefs::SetInt("gold", 9);
    EXPECT_TRUE(Debug::Contains("PlayerPrefs: no preferences store, SetInt(\"gold\") dropped", LogLevel::ERROR));
    EXPECT_EQ(PlayerPrefs::GetInt("gold", 4), 4);
    EXPECT_EQ(PlayerPrefs::GetString("name", "d"), "d");
    EXPECT_FALSE(PlayerPrefs::HasKey("gold"));

    auto store = std::make_shared<MemoryPreferences>();
    // Registered under the interface type, which lets any store take this place. The test keeps
    // its own pointer to look at the store directly.
    engine.services.Set<PreferencesStore>(store);
    PlayerPrefs::SetInt("gold", 9);
    PlayerPrefs::SetString("name", "Ana");
    PlayerPrefs::Save();
    EXPECT_EQ(store->GetInt("gold"), 9);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ana");
    // Save is passed on exactly once; the setters do not trigger one.
    EXPECT_EQ(store->SaveCount(), 1);
    PlayerPrefs::DeleteKey("gold");
    EXPECT_FALSE(PlayerPrefs::HasKey("gold"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
  }
  // No engine at all: still no crash.
  if (!Engine::TryCurrent()) {
    EXPECT_EQ(PlayerPrefs::GetInt("gold", 1), 1);
    Debug::ClearCapture();
    PlayerPrefs::SetString("name", "x");
    EXPECT_EQ(Debug::Captured().size(), 1u);
  }
  Debug::StopCapture();
}

// A deferred text (the bundled question table) is read at once but reaches the file only when
// asked: not with other writes, a save or the closing; an ordinary write of its key goes at once.
TEST_F(PrefsFileTest, ADeferredTextWaitsForItsWriteUnlessAnOrdinaryWriteOfItsKeyComes) {
  auto onDisk = [&](const std::string& key) {  // what a launch on the file would read
    SqlitePreferences other(dir);
    return other.HasKey(key) ? other.GetString(key) : std::string("<none>");
  };
  {
    SqlitePreferences prefs(dir);
    prefs.SetTextDeferred("table", SharedText("bundled"));
    EXPECT_EQ(prefs.GetText("table"), "bundled");
    EXPECT_TRUE(prefs.HasKey("table"));
    prefs.SetInt("gold", 5);
    prefs.Save();
    EXPECT_EQ(SqlitePreferences(dir).GetInt("gold"), 5);
    EXPECT_EQ(onDisk("table"), "<none>");
    EXPECT_FALSE(prefs.IsPersistent());
    prefs.WriteDeferred();
    EXPECT_EQ(onDisk("table"), "bundled");
    EXPECT_TRUE(prefs.IsPersistent());

    prefs.SetTextDeferred("served", SharedText("bundled"));
    prefs.SetText("served", SharedText("from the server"));
    EXPECT_EQ(onDisk("served"), "from the server");
    prefs.SetTextDeferred("left", SharedText("bundled"));
  }
  EXPECT_EQ(onDisk("left"), "<none>");
  EXPECT_EQ(ErrorLines(), 0);
}
