/*
 * Keeps decoded RGBA pixels in files named by a hash of the encoded picture, so that the same
 * bytes need no second decoding. SetFolder starts a session, Find answers from disk, and Store
 * queues pixels in memory until Finish writes them, removes the entries that were not used and
 * turns the cache off. They share one static state with no lock, so calls must not overlap.
 */
#include "platform/resources/PictureCache.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>

#include <unistd.h>

#include "platform/core/Debug.h"

namespace fs = std::filesystem;

namespace {
// A file with other first bytes is a miss, so changing these retires every older entry.
constexpr char MAGIC[8] = {'E', 'M', 'X', 'P', 'I', 'X', '0', '1'};
// 40 bytes in all; Find reads the fields at offsets 8, 12, 16, 24 and 32.
constexpr size_t HEADER = 8 + 4 + 4 + 8 + 8 + 8;  // magic, width, height, encoded size and hash, pixel hash
constexpr int MAX_SIDE = 16384;

struct Pending {
  std::string name;
  uint64_t encodedSize, encodedHash;
  int width, height;
  std::vector<uint8_t> pixels;
};

struct CacheState {
  std::string folder;
  std::set<std::string> used;  // entry names found or stored since the folder was set
  std::vector<Pending> pending;
};

CacheState& Cache() {
  static CacheState state;
  return state;
}

std::string EntryName(uint64_t hash) {
  static const char* digits = "0123456789abcdef";
  std::string name(16, '0');
  // Filled from the last digit back, which keeps the leading zeros: 0x2A gives
  // 000000000000002a.rgba.
  for (int i = 15; i >= 0; --i, hash >>= 4) name[size_t(i)] = digits[hash & 15];
  return name + ".rgba";
}

void Put64(std::string& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out += char((v >> (8 * i)) & 0xFF);
}
uint64_t Get64(const unsigned char* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

bool Write(const fs::path& folder, const Pending& entry) {
  std::string header(MAGIC, 8);
  for (uint32_t side : {uint32_t(entry.width), uint32_t(entry.height)})
    for (int i = 0; i < 4; ++i) header += char((side >> (8 * i)) & 0xFF);
  Put64(header, entry.encodedSize);
  Put64(header, entry.encodedHash);
  Put64(header, PictureCache::Hash({reinterpret_cast<const char*>(entry.pixels.data()), entry.pixels.size()}));
  // Written aside and renamed into place: a reader sees a whole entry or none.
  fs::path file = folder / entry.name;
  fs::path part = folder / (entry.name + ".part" + std::to_string(getpid()));
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(header.data(), std::streamsize(header.size()));
    out.write(reinterpret_cast<const char*>(entry.pixels.data()), std::streamsize(entry.pixels.size()));
    // The flush brings out a failed open or write while the entry can still be dropped; the
    // block's end then closes the stream before the rename.
    if (!out.flush()) {
      std::error_code ec;
      fs::remove(part, ec);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(part, file, ec);
  if (ec) fs::remove(part, ec);
  return !ec;
}
}  // namespace

// Pending entries are dropped unwritten, so Finish has to come before a change of folder.
void PictureCache::SetFolder(std::string folder) {
  CacheState& s = Cache();
  s.folder = std::move(folder);
  s.used.clear();
  s.pending.clear();
}

bool PictureCache::IsOn() { return !Cache().folder.empty(); }

uint64_t PictureCache::Hash(std::string_view bytes) {
  // Eight bytes at a time, each word mixed in by a multiply and a rotation, then a final mix.
  uint64_t h = 0x9E3779B97F4A7C15ull ^ bytes.size();
  // A 19-byte input is mixed as two words and three single bytes. File names and stored pixel
  // hashes both depend on the result, so a change to this function makes existing entries miss.
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    h = (h ^ (word * 0xFF51AFD7ED558CCDull)) * 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 29;
  }
  for (; i < bytes.size(); ++i) h = (h ^ uint8_t(bytes[i])) * 0x100000001B3ull;
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  return h ^ (h >> 33);
}

bool PictureCache::Find(std::string_view encoded, int& width, int& height, std::vector<uint8_t>& pixels) {
  CacheState& s = Cache();
  if (s.folder.empty()) return false;
  uint64_t hash = Hash(encoded);
  std::string name = EntryName(hash);
  std::ifstream in(fs::path(s.folder) / name, std::ios::binary);
  unsigned char header[HEADER];
  if (!in || !in.read(reinterpret_cast<char*>(header), HEADER) || std::memcmp(header, MAGIC, 8) != 0) return false;
  uint32_t w = uint32_t(header[8]) | uint32_t(header[9]) << 8 | uint32_t(header[10]) << 16 | uint32_t(header[11]) << 24;
  uint32_t h = uint32_t(header[12]) | uint32_t(header[13]) << 8 | uint32_t(header[14]) << 16 | uint32_t(header[15]) << 24;
  // Checked before the buffer is sized, so a damaged header can ask for 16384 x 16384 x 4 bytes, 1
  // GiB, at most.
  if (w == 0 || h == 0 || w > MAX_SIDE || h > MAX_SIDE) return false;
  if (Get64(header + 16) != encoded.size() || Get64(header + 24) != hash) return false;  // another picture's entry
  std::vector<uint8_t> read(size_t(w) * size_t(h) * 4);
  // A short file fails the read and a long one fails the peek, so just the exact length passes.
  if (!in.read(reinterpret_cast<char*>(read.data()), std::streamsize(read.size())) || in.peek() != EOF) return false;
  if (Hash({reinterpret_cast<const char*>(read.data()), read.size()}) != Get64(header + 32)) return false;
  // The outputs stay untouched until every check has passed; marking the name as used then makes
  // Finish keep the file.
  width = int(w);
  height = int(h);
  pixels = std::move(read);
  s.used.insert(name);
  return true;
}

void PictureCache::Store(std::string_view encoded, int width, int height, const std::vector<uint8_t>& pixels) {
  CacheState& s = Cache();
  if (s.folder.empty() || width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE ||
      pixels.size() != size_t(width) * size_t(height) * 4)
    return;
  uint64_t hash = Hash(encoded);
  std::string name = EntryName(hash);
  // A name already found or queued is not queued again. The copy of the pixels stays in memory
  // until Finish.
  if (!s.used.insert(name).second) return;
  s.pending.push_back({name, encoded.size(), hash, width, height, pixels});
}

void PictureCache::Finish() {
  CacheState& s = Cache();
  if (s.folder.empty()) return;
  fs::path folder = s.folder;
  std::error_code ec;
  fs::create_directories(folder, ec);
  for (const Pending& entry : s.pending)
    if (!Write(folder, entry)) {
      Debug::LogError("PictureCache: cannot write \"" + (folder / entry.name).string() + "\"");
      break;
    }
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    std::error_code removed;
    // Removes what was neither found nor stored in this session, so the folder must hold nothing
    // but cache entries.
    if (!s.used.count(name)) fs::remove(it->path(), removed);
  }
  SetFolder("");
}
