// Decoded pictures kept between starts: a picture decoded once is read back from its entry, an
// entry that is damaged or belongs to other bytes is passed over and written again, and a start
// leaves only the entries it used.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/core/Debug.h"
#include "platform/resources/PictureCache.h"
#include "platform/resources/Texture2D.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
class PictureCacheTest : public ::testing::Test {
protected:
  void SetUp() override { Debug::StartCapture(); }
  void TearDown() override {
    PictureCache::SetFolder("");
    Debug::StopCapture();
  }
  static std::vector<uint8_t> Pattern(int w, int h, uint8_t seed) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {uint8_t(i * 7 + seed), uint8_t(i * 3), seed, 255});
    return rgba;
  }
  // A PNG file of the pattern; its bytes.
  std::string WritePng(const std::string& name, int w, int h, uint8_t seed) {
    Texture2D t;
    t.SetPixels(w, h, Pattern(w, h, seed));
    std::vector<uint8_t> png = t.EncodeToPNG();
    std::ofstream((dir.path() / name), std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    return std::string(png.begin(), png.end());
  }
  static std::vector<uint8_t> Decoded(const fs::path& file) { return Texture2D::FromFile(file.string()).Pixels(); }
  std::vector<fs::path> Entries() const {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(cache, ec)) files.push_back(entry.path());
    return files;
  }
  // One start: the cache on, the pictures decoded, the cache finished.
  void Start(const std::vector<std::string>& pictures) {
    PictureCache::SetFolder(cache.string());
    for (const std::string& name : pictures) EXPECT_FALSE(Decoded(dir.path() / name).empty()) << name;
    PictureCache::Finish();
  }

  TempDir dir;
  fs::path cache = dir.path() / "cache" / "pictures";
};

TEST_F(PictureCacheTest, AnEntryThatReadsBackRightIsUsedAndOnlyUsedEntriesStay) {
  std::string logo = WritePng("logo.png", 6, 4, 10);
  WritePng("other.png", 3, 3, 99);
  Start({"logo.png", "other.png"});
  ASSERT_EQ(Entries().size(), 2u);

  // The logo's entry, rewritten to hold other pixels under a matching checksum: a start that
  // reads entries shows those, not the file's.
  fs::path entry = cache / Entries()[0].filename();
  for (const fs::path& e : Entries()) {
    std::ifstream in(e, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    if (bytes.size() == 40 + 6 * 4 * 4) entry = e;
  }
  std::string bytes;
  {
    std::ifstream in(entry, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<uint8_t> marked = Pattern(6, 4, 10);
  marked[0] ^= 0xFF;
  std::copy(marked.begin(), marked.end(), bytes.begin() + 40);
  uint64_t sum = PictureCache::Hash({reinterpret_cast<const char*>(marked.data()), marked.size()});
  for (int i = 0; i < 8; ++i) bytes[size_t(32 + i)] = char((sum >> (8 * i)) & 0xFF);
  std::ofstream(entry, std::ios::binary | std::ios::trunc) << bytes;

  PictureCache::SetFolder(cache.string());
  EXPECT_EQ(Decoded(dir.path() / "logo.png"), marked);
  int w = 0, h = 0;
  std::vector<uint8_t> found;
  EXPECT_TRUE(PictureCache::Find(logo, w, h, found));
  EXPECT_EQ(w, 6);
  EXPECT_EQ(h, 4);
  PictureCache::Finish();
  // The other picture was not shown this time: its entry is gone.
  ASSERT_EQ(Entries().size(), 1u);
  EXPECT_EQ(Entries()[0], entry);
  // Off: nothing is found or kept.
  EXPECT_FALSE(PictureCache::Find(logo, w, h, found));
  EXPECT_EQ(Decoded(dir.path() / "logo.png"), Pattern(6, 4, 10));
}

TEST_F(PictureCacheTest, ADamagedOrForeignEntryIsPassedOverAndWrittenAgain) {
  std::string logo = WritePng("logo.png", 5, 5, 3);
  const std::vector<uint8_t> truth = Pattern(5, 5, 3);
  struct Damage {
    const char* name;
    std::function<void(std::string&)> apply;
  };
  const Damage damages[] = {
      {"cut short", [](std::string& b) { b.resize(b.size() - 7); }},
      {"longer", [](std::string& b) { b += "xx"; }},
      {"a pixel changed", [](std::string& b) { b[50] ^= 1; }},
      {"not an entry", [](std::string& b) { b[0] = 'X'; }},
      {"other bytes' entry", [](std::string& b) { b[16] ^= 1; }},  // the recorded file size
      {"absurd size", [](std::string& b) { b[11] = char(0x7F); }},
      {"empty", [](std::string& b) { b.clear(); }},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    fs::remove_all(cache);
    Start({"logo.png"});
    ASSERT_EQ(Entries().size(), 1u);
    fs::path entry = Entries()[0];
    std::string bytes;
    {
      std::ifstream in(entry, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    damage.apply(bytes);
    std::ofstream(entry, std::ios::binary | std::ios::trunc) << bytes;

    Start({"logo.png"});
    PictureCache::SetFolder(cache.string());
    EXPECT_EQ(Decoded(dir.path() / "logo.png"), truth);
    int w = 0, h = 0;
    std::vector<uint8_t> found;
    EXPECT_TRUE(PictureCache::Find(logo, w, h, found));
    EXPECT_EQ(found, truth);
    PictureCache::SetFolder("");
  }
  for (const LogLine& line : Debug::Captured()) EXPECT_NE(line.level, LogLevel::ERROR) << line.text;
}
}  // namespace
