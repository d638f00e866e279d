// The emblemix command line as a player, a maker and a script meet it: --help and --version,
// usage errors (status 2, one line on stderr), what cannot run (status 1 and why), and where a
// run's files go.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <thread>

#include <csignal>

#include "platform/runner/DataDirectoryLock.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;

// Counts line ends, so a last line without one is not counted and empty text gives 0.
int Lines(const std::string& text) { return int(std::count(text.begin(), text.end(), '\n')); }

TEST(CommandLine, HelpListsEveryModeAndOptionAndVersionNamesTheBuild) {
  TempDir dir;
  GameRun help = RunGame({{"--help"}}, dir.path());
  EXPECT_EQ(help.status, 0);
  // Each word only has to occur somewhere in the help; its wording and order are free.
  for (const char* word : {"--headless", "--fast", "--script", "--autoplay", "--levels", "--data-dir", "--assets",
                           "--seed", "--lang", "--offline", "--step", "--scene", "--remote-config", "--window",
                           "--fullscreen", "--screenshot-dir", "--sound", "--version", "validate", "mediaboard"})
    EXPECT_NE(help.out.find(word), std::string::npos) << word;
  GameRun version = RunGame({{"--version"}}, dir.path());
  EXPECT_EQ(version.status, 0);
  // Neighbouring string literals join into one, so the version macro must be a string literal. The
  // whole output is compared, so one more word on stdout fails.
  EXPECT_EQ(version.out, "emblemix " EMBLEMIX_VERSION "\n");
}

// A command line to be turned down, the exit status expected and a piece of the text that stderr
// must contain.
struct Refusal {
  std::vector<std::string> args;
  int status;
  std::string says;
};

TEST(CommandLine, RefusesWhatItCannotDoWithOneLineAndTheUsualStatus) {
  TempDir dir;
  // An ordinary file, used below where a directory is needed: once as the data directory itself
  // and once as the parent of one.
  std::ofstream(dir / "file") << "not a directory";
  // Bad values fail in different ways and the message has to tell them apart: "abc" is no number
  // at all, while 1e308 is a number but lies outside 0.0001 to 1. A number with something after
  // it, such as "3x", is refused whole instead of being read as 3.
  const Refusal cases[] = {
      {{"--no-such-option"}, 2, "--no-such-option"},
      {{"--lang", "fr"}, 2, "fr not in"},
      {{"--step", "0"}, 2, "0 is outside the range 0.0001 to 1"},
      {{"--step", "1e308"}, 2, "outside the range 0.0001 to 1"},
      {{"--step", "abc"}, 2, "\"abc\" is not a number of seconds"},
      {{"--levels", "3x"}, 2, "\"3x\" is not a whole number"},
      // Options that would be ignored in the mode asked for.
      {{"--headless", "--levels", "3"}, 2, "it needs --autoplay"},
      {{"--headless", "--window", "100x100"}, 2, "they do not go with --headless"},
      {{"--autoplay", "--fullscreen"}, 2, "they do not go with --headless"},
      {{"--levels", "-3"}, 2, "-3 is outside the range 0 to 1000000"},
      {{"--window", "12"}, 2, "\"12\" is not WIDTHxHEIGHT"},
      {{"--scene", "nowhere"}, 2, "there is no scene \"nowhere\""},
      {{"--remote-config", "ftp://127.0.0.1/c.json"}, 2, "unsupported scheme"},
      {{"--headless", "--assets", (dir / "none").string()}, 1, "does not exist"},
      {{"--headless", "--assets", dir.str()}, 1, "holds no generated assets"},
      {{"validate", (dir / "file").string(), "--assets", (dir / "none").string()}, 1, "does not exist"},
      {{"--window", "100x100"}, 1, "there is no display here"},
      // A data directory that cannot be made: a file in its place, or in the way.
      {{"--headless", "--fast", "--data-dir", (dir / "file").string()}, 1, "cannot use"},
      {{"--headless", "--fast", "--data-dir", (dir / "file" / "data").string()}, 1, "cannot use"},
  };
  for (const Refusal& refusal : cases) {
    // An empty optional takes the variable out of the environment. Without that, the case
    // expecting no display would depend on the machine the tests run on.
    GameRun run = RunGame({refusal.args, {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}}}, dir.path());
    // A label for failure messages made of at most the first two arguments, as in "--step 0".
    std::string shown = refusal.args.front() + (refusal.args.size() > 1 ? " " + refusal.args[1] : "");
    EXPECT_EQ(run.status, refusal.status) << shown << "\n" << run.out << run.err;
    // Exactly one line, so a usage text or a second message after the reason fails as well.
    EXPECT_EQ(Lines(run.err), 1) << shown << "\n" << run.err;
    EXPECT_NE(run.err.find(refusal.says), std::string::npos) << shown << "\n" << run.err;
  }
}

TEST(CommandLine, ScriptErrorsGoToStderrAndDumpsToStdout) {
  TempDir dir;
  // The third line is the wrong one. The wait and the dump before it are carried out first, which
  // is why one dump is still expected from a run that ends with status 2.
  std::ofstream(dir / "script.txt") << "wait 0.1\ndump\nfly away\n";
  GameRun run = RunGame({{"--headless", "--fast", "--scene", "sample", "--script", (dir / "script.txt").string()}},
                        dir.path());
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.Dumps().size(), 1u);
  // The error must stay out of stdout, so that a program reading the dumps meets nothing else of
  // this kind there.
  EXPECT_EQ(run.out.find("script error"), std::string::npos);
  EXPECT_NE(run.err.find("script error: line 3: unknown command \"fly\""), std::string::npos) << run.err;
}

// The player's own directories, all under a fresh home.
std::map<std::string, std::optional<std::string>> FreshHome(const TempDir& dir) {
  // With the XDG variables unset, their standard defaults lie under HOME, so whatever a run writes
  // to the player's directories lands in this home. With both display variables unset, a run
  // without --headless cannot open a window.
  return {{"HOME", (dir / "home").string()}, {"XDG_DATA_HOME", std::nullopt},  {"XDG_CONFIG_HOME", std::nullopt},
          {"XDG_STATE_HOME", std::nullopt},  {"XDG_CACHE_HOME", std::nullopt}, {"DISPLAY", std::nullopt},
          {"WAYLAND_DISPLAY", std::nullopt}};
}

TEST(CommandLine, HeadlessRunsKeepNothingOfThePlayersAndADataDirHoldsAllOfARun) {
  TempDir dir;
  // The home has to exist beforehand, because is_empty throws on a path that is not there.
  fs::create_directories(dir / "home");
  std::ofstream(dir / "script.txt") << "wait 1\ndump\n";
  // No display and no arguments: the autoplay, on a directory of its own.
  GameRun autoplay = RunGame({{"--fast", "--levels", "1"}, FreshHome(dir)}, dir.path());
  EXPECT_EQ(autoplay.status, 0) << autoplay.out << autoplay.err;
  EXPECT_NE(autoplay.out.find("level 1 of "), std::string::npos) << autoplay.out;
  GameRun script = RunGame({{"--headless", "--fast", "--script", (dir / "script.txt").string()}, FreshHome(dir)}, dir.path());
  EXPECT_EQ(script.status, 0) << script.err;
  // Checked once for both runs above, the autoplay and the script: neither was given a data
  // directory, and neither may leave anything here.
  EXPECT_TRUE(fs::is_empty(dir / "home"));

  // With --data-dir the run's log (every line stamped with the time), caches and store stay in it.
  GameRun kept = RunGame({{"--headless", "--fast", "--data-dir", (dir / "data").string(), "--script",
                           (dir / "script.txt").string()},
                          FreshHome(dir)},
                         dir.path());
  EXPECT_EQ(kept.status, 0) << kept.err;
  EXPECT_TRUE(fs::is_empty(dir / "home"));
  EXPECT_TRUE(fs::exists(dir / "data" / "prefs.sqlite"));
  std::ifstream log(dir / "data" / "emblemix.log");
  std::string first;
  // A missing or empty log fails at this line, before the pattern is tried.
  ASSERT_TRUE(std::getline(log, first));
  // The pattern has to match the whole line: a time with milliseconds ending in Z, one of three
  // levels, a colon and the message.
  EXPECT_TRUE(std::regex_match(first, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z (log|error|warning): .*)"))) << first;
}

TEST(CommandLine, ASecondGameOnTheSameDataDirectoryIsRefused) {
  TempDir dir;
  std::string error;
  // The test process takes the lock itself and stands in for the first game, so no second process
  // has to be timed.
  auto held = DataDirectoryLock::Acquire((dir / "data").string(), error);
  // Both the object and its lock are required; if the lock were not held, the refusal below would
  // prove nothing.
  ASSERT_TRUE(held && held->Locked()) << error;
  GameRun second = RunGame({{"--headless", "--fast", "--scene", "sample", "--data-dir", (dir / "data").string()}}, dir.path());
  EXPECT_EQ(second.status, 1);
  EXPECT_NE(second.err.find("another EMBLEMIX is already running on"), std::string::npos) << second.err;
  EXPECT_FALSE(fs::exists(dir / "data" / "prefs.sqlite"));  // it never opened the store
  // Lets go of the directory before the last run, which shows that the refusal came from the lock
  // and does not outlast it.
  held.reset();
  // A run that gets in would go on, so this script ends it. The refused run above needs none.
  std::ofstream(dir / "quit.txt") << "quit\n";
  GameRun after = RunGame({{"--headless", "--fast", "--scene", "sample", "--data-dir", (dir / "data").string(),
                            "--script", (dir / "quit.txt").string()}},
                          dir.path());
  EXPECT_EQ(after.status, 0) << after.err;
}
// Ctrl+C, a kill or a closed terminal in the middle of a headless run: the temporary data
// directory goes, and the run still ends by that signal (the shell's 130, 143, 129).
TEST(CommandLine, AStoppedHeadlessRunRemovesItsTemporaryDataDirectoryAndEndsByTheSignal) {
  TempDir dir;
  // A directory of its own for temporary files, apart from the script, so that it is empty exactly
  // when the runs have cleaned up.
  fs::create_directories(dir / "tmp");
  // There is no --fast in the run that uses this, so the wait keeps it going far longer than the
  // test needs.
  std::ofstream(dir / "long.txt") << "wait 600\n";
  struct Stop {
    int signal;
    std::vector<std::string> args;
  };
  // Each signal meets another kind of run: one with nothing to do, an autoplay and a script that
  // is waiting.
  const Stop stops[] = {
      {SIGINT, {"--headless", "--fast"}},
      {SIGTERM, {"--headless", "--autoplay"}},
      {SIGHUP, {"--headless", "--script", (dir / "long.txt").string()}},
  };
  for (const Stop& stop : stops) {
    // TMPDIR sends the run's temporary data directory to a place the test can look into.
    pid_t game = StartGame({stop.args, {{"TMPDIR", (dir / "tmp").string()}}}, dir.path());
    ASSERT_GT(game, 0);
    // Stopped once the run has its store open in the temporary directory.
    auto storeOpen = [&] {
      // The name of the temporary directory is not known here, so each entry is searched for the
      // store. The directory is shared by the three rounds, and a store left by an earlier one
      // would end this wait too soon.
      for (const auto& entry : fs::directory_iterator(dir / "tmp"))
        if (fs::exists(entry.path() / "prefs.sqlite")) return true;
      return false;
    };
    // A limit of 20 seconds makes a run that never opens its store fail the assertion below
    // instead of hanging the test. The steady clock is not moved by changes of the system time.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!storeOpen() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(storeOpen()) << stop.args[1];
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // well into the run
    kill(game, stop.signal);
    int status = 0;
    // Waits for the process to end before anything is checked, since the clean-up happens while it
    // is still ending.
    ASSERT_EQ(waitpid(game, &status, 0), game);
    // Tells a real death by the signal from an ordinary exit with the same number. A shell shows
    // 128 plus the signal, so 130 for SIGINT (2), and would show 130 for a plain exit(130) as
    // well.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == stop.signal)
        << stop.args[1] << ": status " << status;
    // The message after << is evaluated only when the check fails. The directory then has an
    // entry, so taking the iterator's first one is valid.
    EXPECT_TRUE(fs::is_empty(dir / "tmp")) << stop.args[1] << ": " << fs::directory_iterator(dir / "tmp")->path();
  }
}
// A settings.json value of the wrong type is left out with an error line that names its key; the
// right ones still count.
TEST(CommandLine, ASettingOfTheWrongTypeIsNamedInAnErrorLine) {
  TempDir dir;
  fs::create_directories(dir / "data");
  // Three wrong values and one right one. The -1 is a number, but it fails because a size has to
  // be above 0.
  std::ofstream(dir / "data" / "settings.json")
      << R"({"remote-config": 7, "remote-config-timeout": "soon", "remote-config-max-bytes": -1, "font": "DejaVu Sans"})";
  std::ofstream(dir / "quit.txt") << "quit\n";
  GameRun run = RunGame({{"--headless", "--fast", "--scene", "sample", "--data-dir", (dir / "data").string(), "--script",
                          (dir / "quit.txt").string()}},
                        dir.path());
  EXPECT_EQ(run.status, 0) << run.err;
  // These lines are looked for on stdout, where the run's log goes, and the run itself still ends
  // with status 0.
  for (const char* line : {"error: settings.json: \"remote-config\" takes a text, not number 7; it is ignored.",
                           "error: settings.json: \"remote-config-timeout\" takes a number of seconds, not string \"soon\"",
                           "error: settings.json: \"remote-config-max-bytes\" is -1, not a whole number of bytes above 0"})
    EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
  // The quotes belong to the search, since the error lines name a key in quotes.
  EXPECT_EQ(run.out.find("\"font\""), std::string::npos) << "a text, as it should be";
}


TEST(CommandLine, ALinkOrAFolderUnderTheLockOrTheLogsNameIsNeverWrittenThrough) {
  // What a planted name can be: a link to a file of someone else's, a link leading nowhere, a folder.
  enum class Kind { LINK_TO_FILE, DANGLING_LINK, FOLDER };
  struct Case {
    const char* name;
    Kind kind;
    int status;       // the lock refuses the run; the log is done without
    const char* said; // on stderr
  };
  // The two names are treated differently: without the lock the game does not start, while without
  // the log it runs to its normal end and only says so.
  const Case cases[] = {
      {"emblemix.lock", Kind::LINK_TO_FILE, 1, "is a symbolic link"},
      {"emblemix.lock", Kind::DANGLING_LINK, 1, "is a symbolic link"},
      {"emblemix.lock", Kind::FOLDER, 1, "cannot be opened"},
      {"emblemix.log", Kind::LINK_TO_FILE, 0, "cannot write the log"},
      {"emblemix.log", Kind::DANGLING_LINK, 0, "cannot write the log"},
      {"emblemix.log", Kind::FOLDER, 0, "cannot write the log"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(int(c.kind)));
    TempDir dir;
    // The link's target lies outside the data directory but inside the test's own, so a write
    // through the link would show up here.
    fs::path data = dir / "data", elsewhere = dir / "someone-elses.txt";
    fs::create_directories(data);
    // Only this kind gets a target. For the dangling link the path stays absent, so a file found
    // there later was made by the run.
    if (c.kind == Kind::LINK_TO_FILE) std::ofstream(elsewhere) << "precious\n";
    if (c.kind == Kind::FOLDER) fs::create_directory(data / c.name);
    else fs::create_symlink(elsewhere, data / c.name);
    std::ofstream(dir / "quit.txt") << "quit\n";
    GameRun run = RunGame({{"--headless", "--fast", "--scene", "sample", "--data-dir", data.string(), "--script",
                            (dir / "quit.txt").string()}},
                          dir.path());
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    if (c.status == 1) {
      // The count is checked only for a refused run, which has nothing to report but the reason.
      EXPECT_EQ(Lines(run.err), 1) << run.err;
      EXPECT_FALSE(fs::exists(data / "prefs.sqlite")) << "no lock, no game";
    }
    if (c.kind == Kind::LINK_TO_FILE) {
      std::ifstream kept(elsewhere);
      // The whole content is compared, so emptying the file, adding to it or replacing its text
      // all fail.
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "precious\n");
    } else {
      EXPECT_FALSE(fs::exists(elsewhere)) << "nothing is made where the link leads";
    }
  }
}
}  // namespace
