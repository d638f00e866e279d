// A home install, as the README gives it (cmake --install ... --prefix ~/.local): the desktop
// entry starts the installed binary by its full path (<prefix>/games is on no PATH but Debian's),
// the binary runs and plays from there, and the menu's icon, the software centres' metainfo and
// the manual page are where desktops look for them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;

int Shell(const std::string& command, std::string& output) {
  output.clear();
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  return WEXITSTATUS(pclose(pipe));
}

TEST(Install, AHomeInstallStartsFromItsDesktopEntry) {
  TempDir dir;
  fs::path prefix = dir / "home" / ".local";
  std::string output;
  ASSERT_EQ(Shell("cmake --install '" + fs::path(EMBLEMIX_BINARY).parent_path().string() + "' --prefix '" + prefix.string() + "'",
                output),
            0)
      << output;

  std::ifstream entry(prefix / "share" / "applications" / "emblemix.desktop");
  std::string text(std::istreambuf_iterator<char>(entry), {});
  std::smatch exec;
  ASSERT_TRUE(std::regex_search(text, exec, std::regex("\nExec=([^\n]*)\n"))) << text;
  EXPECT_EQ(exec[1].str(), (prefix / "games" / "emblemix").string());
  ASSERT_EQ(access(exec[1].str().c_str(), X_OK), 0) << exec[1].str();
  ASSERT_EQ(Shell("'" + exec[1].str() + "' --headless --fast --autoplay --levels 1", output), 0) << output;
  EXPECT_NE(output.find("level 1 of "), std::string::npos) << output;

  for (fs::path file : {fs::path("share/icons/hicolor/256x256/apps/emblemix.png"),
                        fs::path("share/metainfo/org.example.emblemix.metainfo.xml"), fs::path("share/man/man6/emblemix.6.gz"),
                        fs::path("share/emblemix/assets/Resources")})
    EXPECT_TRUE(fs::exists(prefix / file)) << file;
}
}  // namespace
