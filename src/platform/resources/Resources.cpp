#include "platform/resources/Resources.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <unordered_map>
#include <mutex>
#include <sstream>
#include <system_error>

#include <sndfile.h>

#include "platform/core/Debug.h"
#include "platform/media/MediaLibraries.h"

namespace fs = std::filesystem;

namespace {
// One listing of a folder under Resources/: the files it holds by name. A plain file resolves to
// the resolved folder and its name; a link keeps where it leads, or is refused when that is
// outside the assets directory.
struct Entry {
  bool outside = false;
  std::string target;  // a link's resolved file; empty for a plain file
};

struct Folder {
  bool listed = false;
  bool inside = true;  // the folder itself (every link on its way resolved) is under the assets
  std::string resolved;
  std::unordered_map<std::string, Entry> files;
};

struct LoaderState {
  std::mutex mutex;
  std::string assets = ".";
  std::string canonicalRoot;  // the assets directory with every link resolved, made on first use
  std::unordered_map<std::string, std::weak_ptr<Sprite>> sprites;  // by resolved file
  std::unordered_map<std::string, Folder> folders;       // by folder below Resources/
};

LoaderState& State() {
  static LoaderState state;
  return state;
}

std::string AssetsCopy() {
  std::lock_guard lock(State().mutex);
  return State().assets;
}

// Resolving the root costs a walk of its links; it changes only with SetAssetsDirectory.
fs::path CanonicalRootLocked() {
  if (State().canonicalRoot.empty()) {
    std::error_code ec;
    fs::path root = fs::weakly_canonical(fs::absolute(State().assets, ec), ec);
    if (ec) return {};
    State().canonicalRoot = root.string();
  }
  return State().canonicalRoot;
}

fs::path CanonicalRoot() {
  std::lock_guard lock(State().mutex);
  return CanonicalRootLocked();
}

// The path as it can be printed in a log line (a NUL would cut the line short).
std::string Printable(std::string_view path) {
  std::string out;
  for (char c : path) {
    if (c == '\0') out += "\\0";
    else out += c;
  }
  return out;
}

bool Inside(const fs::path& candidate, const fs::path& root) {
  auto [r, c] = std::mismatch(root.begin(), root.end(), candidate.begin(), candidate.end());
  return r == root.end() || (std::next(r) == root.end() && r->empty());  // a trailing "/" on root
}

// Resolves every symbolic link and dot segment of the file (as far as it exists) and checks it
// still lies under the assets directory.
bool StaysInside(const fs::path& file, std::string* resolved = nullptr) {
  fs::path root = CanonicalRoot();
  if (root.empty()) return false;
  std::error_code ec;
  fs::path target = fs::weakly_canonical(fs::absolute(file, ec), ec);
  if (ec) return false;
  if (resolved) *resolved = target.string();
  return Inside(target, root);
}

// For a folder that does not exist: whether the part of it that does stays inside.
bool StaysInsideOf(const fs::path& file, const fs::path& root) {
  std::error_code ec;
  fs::path target = fs::weakly_canonical(fs::absolute(file, ec), ec);
  return !ec && Inside(target, root);
}

bool WellFormed(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos) return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::string Stem(const std::string& file) { return fs::path(file).stem().string(); }
}  // namespace

void Resources::SetAssetsDirectory(std::string directory) {
  std::lock_guard lock(State().mutex);
  State().assets = directory.empty() ? "." : std::move(directory);
  State().canonicalRoot.clear();
  State().sprites.clear();
  State().folders.clear();
}

const std::string& Resources::AssetsDirectory() { return State().assets; }

bool Resources::IsSafePath(std::string_view path) {
  if (!WellFormed(path)) return false;
  return StaysInside(fs::path(AssetsCopy()) / "Resources" / fs::path(std::string(path)));
}

namespace {
// Lists the folder once: its regular files, each resolved (a link is followed, and refused when
// it leads outside the assets directory). Called with the state locked.
void List(const std::string& relative, Folder& folder) {
  folder = Folder{};
  folder.listed = true;
  fs::path root = CanonicalRootLocked();
  std::error_code ec;
  fs::path dir = fs::path(State().assets) / "Resources" / relative;
  if (!fs::is_directory(dir, ec)) {
    folder.inside = !root.empty() && StaysInsideOf(dir, root);
    return;
  }
  fs::path resolved = fs::canonical(fs::absolute(dir, ec), ec);
  folder.inside = !ec && !root.empty() && Inside(resolved, root);
  if (!folder.inside) return;
  folder.resolved = resolved.string();
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code entryError;
    std::string name = it->path().filename().string();
    if (it->is_symlink(entryError)) {
      fs::path target = fs::canonical(it->path(), entryError);
      if (entryError || !fs::is_regular_file(target, entryError)) continue;
      bool inside = Inside(target, root);
      folder.files[name] = {!inside, inside ? target.string() : std::string()};
    } else if (it->is_regular_file(entryError)) {
      folder.files[name] = {};
    }
  }
}

// The file a resource path names and, in canonical, that file with every link resolved. The text
// of the path is checked, then its folder's listing answers; no file is resolved on its own.
std::string ResolveFile(std::string_view path, std::initializer_list<const char*> extensions, std::string& canonical) {
  auto refuse = [&] {
    Debug::LogError("Resources: refused path \"" + Printable(path) + "\"");
    return std::string();
  };
  if (!WellFormed(path)) return refuse();
  size_t slash = path.rfind('/');
  std::string relative(slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash));
  std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
  std::lock_guard lock(State().mutex);
  // Built as text: a path object per load costs more than the rest of the lookup.
  const std::string& assets = State().assets;
  std::string base = assets;
  if (base.back() != '/') base += '/';
  base += "Resources/";
  base += path;
  Folder& folder = State().folders[relative];
  for (int pass = 0; pass < 2; ++pass) {
    if (!folder.listed) List(relative, folder);
    if (!folder.inside) return refuse();
    for (const char* extension : extensions)
      if (auto it = folder.files.find(name + extension); it != folder.files.end()) {
        if (it->second.outside) return refuse();
        canonical = it->second.target.empty() ? folder.resolved + '/' + it->first : it->second.target;
        return base + extension;
      }
    // A file made since the listing: list the folder again, once.
    bool appeared = false;
    for (const char* extension : extensions) {
      std::error_code ec;
      appeared = appeared || fs::is_regular_file(base + extension, ec) || fs::is_symlink(base + extension, ec);
    }
    if (!appeared) break;
    folder.listed = false;
  }
  // Nothing to load; still say so when the path leads out through a link.
  fs::path root = CanonicalRootLocked();
  if (root.empty() || !StaysInsideOf(base, root)) return refuse();
  return {};
}
}  // namespace

std::string Resources::Resolve(std::string_view path, std::initializer_list<const char*> extensions) {
  std::string canonical;
  return ResolveFile(path, extensions, canonical);
}

SpritePtr Resources::LoadSprite(std::string_view path) {
  std::string key;  // the canonical file: one entry however the path is spelt
  std::string file = ResolveFile(path, {".png", ".jpg"}, key);
  if (file.empty()) return nullptr;
  std::lock_guard lock(State().mutex);
  std::weak_ptr<Sprite>& slot = State().sprites[std::move(key)];
  if (SpritePtr cached = slot.lock()) return cached;
  auto sprite = std::make_shared<Sprite>();
  // The file's name without its extension is the last part of the path.
  size_t slash = path.rfind('/');
  sprite->name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
  sprite->texture = std::make_shared<Texture2D>(Texture2D::FromFile(file));
  slot = sprite;
  return sprite;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  std::string file = Resolve(path, {".txt"});
  if (file.empty()) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Debug::LogError("Resources: cannot read \"" + file + "\"");
    return std::nullopt;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return std::move(bytes).str();
}

namespace {
// A plain WAV file's channels, rate and length in frames from its header, so that a game that
// only times its sounds (headless) never opens libsndfile and the codecs it brings. False for
// anything else (another container, a header that does not add up): libsndfile reads those.
bool ReadWavHeader(const std::string& file, SF_INFO& info) {
  std::ifstream in(file, std::ios::binary);
  auto u32 = [](const unsigned char* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; };
  auto u16 = [](const unsigned char* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; };
  unsigned char head[12];
  if (!in.read(reinterpret_cast<char*>(head), 12) || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0)
    return false;
  std::error_code ec;
  uint64_t size = fs::file_size(file, ec);
  if (ec) return false;
  uint32_t blockAlign = 0;
  info = SF_INFO{};
  // Chunks: a four-letter name, a 32-bit size, the bytes and a pad byte after an odd size.
  for (uint64_t at = 12; at + 8 <= size;) {
    unsigned char chunk[8];
    if (!in.seekg(std::streamoff(at)) || !in.read(reinterpret_cast<char*>(chunk), 8)) return false;
    uint64_t length = u32(chunk + 4), body = at + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (length < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return false;
      uint32_t format = u16(fmt);
      if (format != 1 && format != 3 && format != 0xFFFE) return false;  // integer or float samples only
      info.channels = int(u16(fmt + 2));
      info.samplerate = int(u32(fmt + 4));
      blockAlign = u16(fmt + 12);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (blockAlign == 0 || info.channels < 1 || info.samplerate < 1 || body + length > size) return false;
      info.frames = sf_count_t(length / blockAlign);
      return true;
    }
    at = body + length + (length & 1);
  }
  return false;
}
}  // namespace

AudioClipPtr Resources::LoadAudioClip(std::string_view path) {
  std::string file = Resolve(path, {".wav", ".ogg"});
  if (file.empty()) return nullptr;
  SF_INFO info{};
  if (!ReadWavHeader(file, info)) {
    if (!MediaLibraries::Open(MediaLibrary::SndFile)) return nullptr;
    SNDFILE* sound = sf_open(file.c_str(), SFM_READ, &info);
    if (!sound) {
      Debug::LogError("Resources: cannot read sound \"" + file + "\": " + sf_strerror(nullptr));
      return nullptr;
    }
    sf_close(sound);
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = Stem(file);
  clip->path = file;
  clip->channels = info.channels;
  clip->frequency = info.samplerate;
  clip->length = info.samplerate > 0 ? float(double(info.frames) / info.samplerate) : 0.0f;
  return clip;
}

void Resources::ClearCache() {
  std::lock_guard lock(State().mutex);
  State().sprites.clear();
  State().folders.clear();
}
