// Resource paths from anywhere (a table row, a served list) against a small assets folder with a
// link that leads out of it: whatever the loader resolves lies inside the folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "platform/core/Debug.h"
#include "platform/resources/Resources.h"

namespace fs = std::filesystem;

namespace {
struct Assets {
  fs::path root;
  std::string inside;  // the assets' Resources folder, resolved
  Assets() {
    Debug::SetStderr(false);
    root = fs::temp_directory_path() / ("emblemix-fuzz-assets-" + std::to_string(::getpid()));
    fs::create_directories(root / "assets" / "Resources" / "UI");
    fs::create_directories(root / "outside");
    std::ofstream(root / "assets" / "Resources" / "UI" / "note.txt") << "inside";
    std::ofstream(root / "outside" / "secret.txt") << "outside";
    std::error_code ec;
    fs::create_directory_symlink(root / "outside", root / "assets" / "Resources" / "away", ec);
    Resources::SetAssetsDirectory((root / "assets").string());
    inside = fs::canonical(root / "assets" / "Resources").string() + "/";
  }
  ~Assets() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Assets assets;
  std::string_view path(reinterpret_cast<const char*>(data), size);
  bool safe = Resources::IsSafePath(path);
  std::string file = Resources::Resolve(path, {".txt", ""});
  if (!file.empty()) {
    std::error_code ec;
    std::string real = fs::weakly_canonical(file, ec).string();
    if (!safe || real.rfind(assets.inside, 0) != 0) std::abort();
  }
  if (auto text = Resources::LoadText(path); text && *text != "inside") std::abort();
  return 0;
}
