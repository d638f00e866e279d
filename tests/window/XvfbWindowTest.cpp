// The real executable in a real window on an X server of its own (Xvfb): the sample scene shows,
// a mouse click and the keyboard (Tab, then Enter) reach its button, the screenshots follow the
// picture, the window's close (SIGTERM, which SDL turns into a quit) ends the game cleanly, full
// screen covers a screen that has no window manager, and a start error shows in a message box.
// The window's own pixels are read back with xwd. Skipped when Xvfb, xdotool or xwd is missing.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/resources/Texture2D.h"
#include "support/TempDir.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool HasTool(const std::string& name) { return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0; }

// Starts a program with extra environment variables; its output goes to logFile.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv, const std::string& logFile) {
  std::vector<std::string> env(extraEnv);
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  std::vector<char*> a, v;
  for (const auto& s : argv) a.push_back(const_cast<char*>(s.c_str()));
  for (const auto& s : env) v.push_back(const_cast<char*>(s.c_str()));
  a.push_back(nullptr);
  v.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  if (posix_spawnp(&pid, a[0], &actions, nullptr, a.data(), v.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Waits (bounded) until pred holds.
template <class Pred>
bool WaitFor(Pred pred, std::chrono::milliseconds limit) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (pred()) return true;
    std::this_thread::sleep_for(50ms);
  }
  return pred();
}

// The exit status of a child that ends within the limit, or nothing.
std::optional<int> WaitExit(pid_t pid, std::chrono::milliseconds limit) {
  int status = 0;
  bool done = WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, limit);
  if (!done) return std::nullopt;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string RunCommand(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, p)) out += buffer;
    pclose(p);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

std::vector<uint8_t> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The pixels of an xwd dump of a 24-bit window (32 bits a pixel), as an RGBA texture.
bool DecodeXwd(const std::vector<uint8_t>& d, Texture2D& out) {
  auto field = [&](int i) {
    size_t o = size_t(i) * 4;
    return o + 4 <= d.size() ? uint32_t(d[o]) << 24 | uint32_t(d[o + 1]) << 16 | uint32_t(d[o + 2]) << 8 | d[o + 3] : 0u;
  };
  uint32_t header = field(0), width = field(4), height = field(5), byteOrder = field(7), bpp = field(11);
  uint32_t stride = field(12), colours = field(19);
  if (bpp != 32 || width == 0 || height == 0) return false;
  size_t start = header + size_t(colours) * 12;
  if (d.size() < start + size_t(stride) * height) return false;
  std::vector<uint8_t> rgba(size_t(width) * height * 4);
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      const uint8_t* p = d.data() + start + size_t(y) * stride + size_t(x) * 4;
      uint32_t v = byteOrder == 0 ? uint32_t(p[0]) | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24
                                  : uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
      uint8_t* q = rgba.data() + (size_t(y) * width + x) * 4;
      q[0] = uint8_t(v >> 16);
      q[1] = uint8_t(v >> 8);
      q[2] = uint8_t(v);
      q[3] = 255;
    }
  out.SetPixels(int(width), int(height), std::move(rgba));
  return true;
}

// Pixels that differ between two pictures inside a rectangle.
int Differences(const Texture2D& a, const Texture2D& b, int x0, int y0, int x1, int y1) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return -1;
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      size_t i = (size_t(y) * size_t(a.Width()) + size_t(x)) * 4;
      n += (a.Pixels()[i] != b.Pixels()[i] || a.Pixels()[i + 1] != b.Pixels()[i + 1]) ? 1 : 0;
    }
  return n;
}

class XvfbWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!HasTool("Xvfb") || !HasTool("xdotool") || !HasTool("xwd")) GTEST_SKIP() << "needs Xvfb, xdotool and xwd";
    // The server picks a free display number itself and writes it to a pipe (-displayfd), so
    // tests that start servers at the same time never race for one number.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    xvfb = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "800x1100x24", "-nolisten", "tcp"}, {},
                 (dir / "xvfb.log").string());
    close(fds[1]);
    ASSERT_GT(xvfb, 0);
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    char c = 0;
    while (number.find('\n') == std::string::npos && poll(&ready, 1, 10000) == 1 && read(fds[0], &c, 1) == 1) number += c;
    close(fds[0]);
    ASSERT_NE(number.find('\n'), std::string::npos) << "Xvfb did not start";
    display = ":" + number.substr(0, number.find('\n'));
  }
  void TearDown() override {
    if (game > 0 && !WaitExit(game, 0ms)) {
      kill(game, SIGKILL);
      WaitExit(game, 5s);
    }
    if (xvfb > 0) {
      kill(xvfb, SIGTERM);
      if (!WaitExit(xvfb, 5s)) kill(xvfb, SIGKILL), WaitExit(xvfb, 5s);
    }
  }
  std::string X(const std::string& args) { return RunCommand("DISPLAY=" + display + " timeout 10 " + args + " 2>/dev/null"); }
  bool Grab(const std::string& window, Texture2D& out) {
    fs::path file = dir / "window.xwd";
    X("xwd -silent -id " + window + " -out " + file.string());
    return DecodeXwd(ReadBytes(file), out);
  }
  fs::path Shot(int n) const {
    char name[32];
    std::snprintf(name, sizeof name, "emblemix-%04d.png", n);
    return dir / "shots" / name;
  }

  TempDir scratch{"emblemix-xvfb"};
  fs::path dir = scratch.path();
  std::string display;
  pid_t xvfb = -1, game = -1;
};

TEST_F(XvfbWindowTest, SampleSceneAnswersToClicksAndKeys) {
  game = Spawn({EMBLEMIX_BINARY, "--scene", "sample", "--data-dir", (dir / "data").string(), "--screenshot-dir",
                (dir / "shots").string()},
               {"DISPLAY=" + display, "ALSOFT_DRIVERS=null"}, (dir / "game.log").string());
  ASSERT_GT(game, 0);
  std::string window = X("xdotool search --sync --onlyvisible --name '^EMBLEMIX$'");
  window = window.substr(0, window.find('\n'));
  ASSERT_FALSE(window.empty()) << "no window; game log: " << std::string(ReadBytes(dir / "game.log").begin(), ReadBytes(dir / "game.log").end());
  ASSERT_TRUE(WaitFor([&] { return fs::exists(Shot(1)); }, 10s));
  // The title bar and task bar show the game's own icon (its width and height come first); it is
  // set just after the first frame shows, so it is waited for.
  if (HasTool("xprop")) {
    EXPECT_TRUE(WaitFor(
        [&] { return X("xprop -len 8 -id " + window + " _NET_WM_ICON").find("Icon (512 x 512)") != std::string::npos; }, 5s));
  }

  // The window is 540 x 960 and shows the sample scene: the cream background and the yellow
  // button at (270, 580).
  Texture2D before, afterClick, afterKeys;
  ASSERT_TRUE(WaitFor([&] { return Grab(window, before) && before.Pixels()[(580 * 540 + 270) * 4 + 2] < 120; }, 5s));
  ASSERT_EQ(before.Width(), 540);
  ASSERT_EQ(before.Height(), 960);
  const uint8_t* cream = before.Pixels().data() + (50 * 540 + 20) * 4;
  EXPECT_GT(cream[0], 230);
  EXPECT_GT(cream[2], 190);

  // A click on the button counts a tap: the counter label (around y 405) changes, in the window
  // and in a new screenshot.
  X("xdotool mousemove --window " + window + " 270 580 click 1");
  EXPECT_TRUE(WaitFor([&] { return Grab(window, afterClick) && Differences(before, afterClick, 40, 375, 500, 435) > 50; }, 5s));
  EXPECT_TRUE(WaitFor([&] { return fs::exists(Shot(2)); }, 5s));

  // Tab focuses the button (a ring appears around it), Enter presses it: the counter changes again.
  X("xdotool windowfocus --sync " + window);
  X("xdotool key --delay 100 Tab Return");
  EXPECT_TRUE(WaitFor([&] { return Grab(window, afterKeys) && Differences(afterClick, afterKeys, 40, 375, 500, 435) > 50; }, 5s));
  EXPECT_GT(Differences(afterClick, afterKeys, 130, 531, 410, 535), 500);  // the ring above the button

  Texture2D first;
  ASSERT_TRUE(first.LoadImage(ReadBytes(Shot(1))));
  EXPECT_EQ(first.Width(), 540);

  // Closing ends the game the way quitting does: exit status 0.
  kill(game, SIGTERM);
  std::optional<int> status = WaitExit(game, 10s);
  game = -1;
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 0);
}
TEST_F(XvfbWindowTest, FullScreenWithoutAWindowManagerCoversTheWholeScreen) {
  game = Spawn({EMBLEMIX_BINARY, "--scene", "sample", "--fullscreen", "--data-dir", (dir / "data").string()},
               {"DISPLAY=" + display, "ALSOFT_DRIVERS=null"}, (dir / "game.log").string());
  ASSERT_GT(game, 0);
  std::string window = X("xdotool search --sync --onlyvisible --name '^EMBLEMIX$'");
  window = window.substr(0, window.find('\n'));
  ASSERT_FALSE(window.empty());
  // The X window is the 800 x 1100 screen, and the scene (cream, kept to its shape) is laid out
  // on all of it: from the top row to the bottom one.
  Texture2D shown;
  auto cream = [&](int x, int y) { return shown.Pixels()[(size_t(y) * size_t(shown.Width()) + size_t(x)) * 4] > 230; };
  ASSERT_TRUE(WaitFor([&] { return Grab(window, shown) && shown.Width() == 800 && cream(400, 550); }, 5s))
      << "the window is " << shown.Width() << " x " << shown.Height();
  EXPECT_EQ(shown.Height(), 1100);
  EXPECT_TRUE(cream(400, 3));
  EXPECT_TRUE(cream(400, 1096));
  kill(game, SIGTERM);
  EXPECT_EQ(WaitExit(game, 10s), 0);
  game = -1;
}

TEST_F(XvfbWindowTest, AGameThatCannotStartInAWindowSaysWhyInAMessageBox) {
  game = Spawn({EMBLEMIX_BINARY, "--assets", (dir / "no-assets").string(), "--data-dir", (dir / "data").string()},
               {"DISPLAY=" + display}, (dir / "game.log").string());
  ASSERT_GT(game, 0);
  // The box's name is in UTF-8 only, which xdotool does not read: found in the window tree.
  std::string box;
  WaitFor([&] {
    box = X(R"(sh -c "xwininfo -root -tree | grep '\"EMBLEMIX cannot start\"' | awk '{print \$1}'")");
    return !box.empty();
  }, 10s);
  ASSERT_FALSE(box.empty()) << "no message box";
  EXPECT_FALSE(WaitExit(game, 0ms).has_value()) << "the game waits for the player to read it";
  X("xdotool windowfocus " + box + " key Return");
  std::optional<int> status = WaitExit(game, 10s);
  game = -1;
  ASSERT_TRUE(status.has_value()) << "OK closes the box";
  EXPECT_EQ(*status, 1);
  std::vector<uint8_t> log = ReadBytes(dir / "game.log");
  EXPECT_NE(std::string(log.begin(), log.end()).find("no-assets\" does not exist"), std::string::npos);
}
}  // namespace
