// The sample content pack as the build writes it: the bundled question table, order list and
// cross-promotion list are well formed, every picture the table names exists at its size, the
// four answers of a level really differ, the interface art and sounds are complete, and drawing
// the pack twice gives the same bytes.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "quiz/ContentValidator.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
#ifdef EMBLEMIX_CONTENTGEN
const char* const CONTENTGEN = EMBLEMIX_CONTENTGEN;
#else
const std::string CONTENTGEN = std::string(EMBLEMIX_ASSETS_DIR) + "/../tools/contentgen/contentgen";
#endif

const fs::path ASSETS = EMBLEMIX_ASSETS_DIR;
const fs::path RESOURCES = ASSETS / "Resources";

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Split(const std::string& text, const std::string& separators) {
  std::vector<std::string> pieces(1);
  for (char c : text) {
    if (separators.find(c) != std::string::npos) pieces.emplace_back();
    else pieces.back() += c;
  }
  return pieces;
}

// The bundled table, split the way the game splits it.
std::vector<std::vector<std::string>> BundledRows() {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : Split(ReadAll(ASSETS / "content" / "preguntas.txt"), "\t\n")) rows.push_back(Split(line, ","));
  return rows;
}

std::string Pad3(int n) {
  std::string s = std::to_string(n);
  return std::string(s.size() < 3 ? 3 - s.size() : 0, '0') + s;
}

struct Picture {
  fs::path path;
  int size;
};

// Every picture a row asks for, named as the game loads them.
std::vector<Picture> PicturesOf(size_t position, const std::vector<std::string>& row) {
  std::string id = Pad3(std::stoi(row[0]) - 1), nivel = Pad3(int(position) + 1);
  std::vector<Picture> pictures = {
      {RESOURCES / "IMAGENES EMBLEMIX" / ("FOTO_00" + id + ".png"), 512},
      {RESOURCES / "CORRECTAS EMBLEMIX" / ("CORRECTO_00" + id + ".png"), 512},
  };
  for (int k = 0; k < 4; ++k)
    pictures.push_back({RESOURCES / "RESPUESTAS EMBLEMIX" / ("NIVEL " + nivel + "_0000" + std::to_string(k) + ".png"), 256});
  if (!row[8].empty()) pictures.push_back({RESOURCES / "PATROCINIOS" / (row[8] + ".png"), 128});
  return pictures;
}

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The picture decoded and converted to RGBA bytes, or null.
SurfacePtr LoadRgba(const fs::path& path) {
  SurfacePtr loaded(IMG_Load(path.c_str()), SDL_FreeSurface);
  if (!loaded) return {nullptr, SDL_FreeSurface};
  return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
}

uint8_t AlphaAt(const SDL_Surface* s, int x, int y) {
  return static_cast<const uint8_t*>(s->pixels)[size_t(y) * size_t(s->pitch) + size_t(x) * 4 + 3];
}

bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
  if (a->w != b->w || a->h != b->h) return false;
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<const uint8_t*>(a->pixels) + size_t(y) * size_t(a->pitch),
                    static_cast<const uint8_t*>(b->pixels) + size_t(y) * size_t(b->pitch), size_t(a->w) * 4) != 0)
      return false;
  return true;
}

int RunContentgen(const fs::path& out, const std::string& extra) {
  std::string command = "\"" + std::string(CONTENTGEN) + "\" --content \"" + std::string(EMBLEMIX_SOURCE_DIR) + "/content\" --out \"" +
                        out.string() + "\" " + extra + " > /dev/null";
  return std::system(command.c_str());
}

// Relative path -> bytes of every file under a folder.
std::map<std::string, std::string> FilesUnder(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file()) files[fs::relative(entry.path(), root).string()] = ReadAll(entry.path());
  return files;
}
}  // namespace

TEST(ContentPackTest, BundledTableIsWellFormed) {
  auto rows = BundledRows();
  ASSERT_GE(rows.size(), 40u);
  std::set<std::string> names;
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& row = rows[i];
    SCOPED_TRACE("row " + std::to_string(i + 1));
    // Ten fields exactly: a comma inside a text would shift every later field.
    ASSERT_EQ(row.size(), 10u);
    EXPECT_EQ(row[0], std::to_string(i + 1));
    for (int k = 1; k <= 7; ++k) EXPECT_FALSE(row[size_t(k)].empty()) << "field " << k;
    EXPECT_EQ(row[9].find('\r'), std::string::npos);
    EXPECT_TRUE(names.insert(row[3]).second) << "name used twice: " << row[3];
    std::set<std::string> answers(row.begin() + 3, row.begin() + 7);
    EXPECT_EQ(answers.size(), 4u) << "answers repeat";
    // Sponsors come in pairs of icon and link, and links stay on the reserved example domains.
    EXPECT_EQ(row[8].empty(), row[9].empty());
    if (!row[9].empty()) {
      EXPECT_TRUE(row[9].rfind("https://www.example.com/", 0) == 0 || row[9].rfind("https://www.example.org/", 0) == 0) << row[9];
    }
  }
  // "patrocinioUnico" shows the first level's sponsor on every level.
  EXPECT_FALSE(rows[0][8].empty());
}

TEST(ContentPackTest, OrderListsEveryLevelOnceAndCrossPromotionParses) {
  std::set<std::string> ids;
  for (const auto& row : BundledRows()) ids.insert(Pad3(std::stoi(row[0]) - 1));
  std::string order = ReadAll(ASSETS / "content" / "order.txt");
  // Entries are cut at each single space, so any other whitespace would make an unmatched entry.
  auto entries = Split(order, " ");
  EXPECT_EQ(std::set<std::string>(entries.begin(), entries.end()), ids);
  EXPECT_EQ(entries.size(), ids.size());

  auto list = nlohmann::json::parse(ReadAll(ASSETS / "content" / "crosspromo.json"));
  ASSERT_TRUE(list["crossItems"].is_array());
  EXPECT_GE(list["crossItems"].size(), 2u);
  for (const auto& item : list["crossItems"]) {
    for (const char* key : {"game", "urlIcon", "urlPlayStore"}) EXPECT_TRUE(item[key].is_string()) << key;
    // The bundled entries show pictures of the pack, so a first launch downloads nothing.
    auto icon = LoadRgba(RESOURCES / (item["urlIcon"].get<std::string>() + ".png"));
    ASSERT_TRUE(icon) << item["urlIcon"];
    EXPECT_EQ(icon->w, 128);
  }
}

TEST(ContentPackTest, GameContentCheckerFindsNothingToReport) {
  // The game's own reading of the table and order must agree with the pictures drawn for it.
  std::ostringstream report;
  int status = RunValidate((ASSETS / "content" / "preguntas.txt").string(), (ASSETS / "content" / "order.txt").string(), ASSETS.string(), report);
  EXPECT_EQ(status, 0) << report.str();
}

TEST(ContentPackTest, EveryPictureTheTableNamesDecodesAtItsSizeWithTransparentCorners) {
  auto rows = BundledRows();
  int checked = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    ASSERT_GE(rows[i].size(), 10u);
    for (const Picture& picture : PicturesOf(i, rows[i])) {
      SCOPED_TRACE(picture.path.string());
      auto surface = LoadRgba(picture.path);
      ASSERT_TRUE(surface) << IMG_GetError();
      EXPECT_EQ(surface->w, picture.size);
      EXPECT_EQ(surface->h, picture.size);
      // Shapes sit inside the picture: corners are clear, the centre is painted.
      EXPECT_EQ(AlphaAt(surface.get(), 0, 0), 0);
      EXPECT_EQ(AlphaAt(surface.get(), surface->w - 1, surface->h - 1), 0);
      EXPECT_EQ(AlphaAt(surface.get(), surface->w / 2, surface->h / 2), 255);
      ++checked;
    }
  }
  EXPECT_GE(checked, 6 * 40);
}

TEST(ContentPackTest, FourAnswersOfEveryLevelDiffer) {
  auto rows = BundledRows();
  for (size_t i = 0; i < rows.size(); ++i) {
    auto pictures = PicturesOf(i, rows[i]);
    std::vector<SurfacePtr> answers;
    for (int k = 0; k < 4; ++k) answers.push_back(LoadRgba(pictures[size_t(2 + k)].path));
    for (const auto& a : answers) ASSERT_TRUE(a) << "level " << i + 1;
    for (int a = 0; a < 4; ++a)
      for (int b = a + 1; b < 4; ++b) EXPECT_FALSE(SamePixels(answers[size_t(a)].get(), answers[size_t(b)].get())) << "level " << i + 1 << " answers " << a << " and " << b;
  }
}

TEST(ContentPackTest, InterfaceArtIsComplete) {
  const std::pair<const char*, std::pair<int, int>> items[] = {
      {"button_primary.png", {96, 96}},    {"button_secondary.png", {96, 96}}, {"button_danger.png", {96, 96}},
      {"button_disabled.png", {96, 96}},   {"panel.png", {128, 128}},          {"panel_dark.png", {128, 128}},
      {"shadow.png", {128, 128}},          {"icon_heart.png", {128, 128}},     {"icon_coin.png", {128, 128}},
      {"icon_bomb.png", {128, 128}},       {"icon_magnifier.png", {128, 128}}, {"icon_music_on.png", {128, 128}},
      {"icon_music_off.png", {128, 128}},  {"icon_sound_on.png", {128, 128}},  {"icon_sound_off.png", {128, 128}},
      {"icon_back.png", {128, 128}},       {"icon_share.png", {128, 128}},     {"icon_star.png", {128, 128}},
      {"icon_gift.png", {128, 128}},       {"icon_wheel.png", {128, 128}},     {"badge_es.png", {128, 128}},
      {"badge_en.png", {128, 128}},        {"logo_studio.png", {512, 512}},    {"logo_game.png", {1024, 384}},
      {"icon_game.png", {512, 512}},
  };
  for (const auto& [file, size] : items) {
    auto surface = LoadRgba(RESOURCES / "UI" / file);
    ASSERT_TRUE(surface) << file;
    EXPECT_EQ(surface->w, size.first) << file;
    EXPECT_EQ(surface->h, size.second) << file;
  }
  // The on and off switches must be told apart.
  EXPECT_FALSE(SamePixels(LoadRgba(RESOURCES / "UI" / "icon_music_on.png").get(), LoadRgba(RESOURCES / "UI" / "icon_music_off.png").get()));
  EXPECT_FALSE(SamePixels(LoadRgba(RESOURCES / "UI" / "icon_sound_on.png").get(), LoadRgba(RESOURCES / "UI" / "icon_sound_off.png").get()));
}

TEST(ContentPackTest, TheDesktopIconIsDrawnAtEveryThemeSize) {
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    std::string folder = std::to_string(size) + "x" + std::to_string(size);
    auto icon = LoadRgba(ASSETS / "hicolor" / folder / "apps" / "emblemix.png");
    ASSERT_TRUE(icon) << folder;
    EXPECT_EQ(icon->w, size);
    EXPECT_EQ(icon->h, size);
  }
}

TEST(ContentPackTest, SoundsAreMono16BitAtTheirLengths) {
  const std::pair<const char*, double> sounds[] = {
      {"right.wav", 0.6},   {"wrong.wav", 0.55}, {"coin.wav", 0.35},   {"bomb.wav", 1.0},        {"magnifier.wav", 0.8},
      {"window.wav", 0.35}, {"click.wav", 0.06}, {"reward.wav", 1.4},  {"music_menu.wav", 8.0}, {"music_game.wav", 8.0},
  };
  for (const auto& [file, seconds] : sounds) {
    SCOPED_TRACE(file);
    SF_INFO info{};
    SNDFILE* sound = sf_open((RESOURCES / "Sounds" / file).c_str(), SFM_READ, &info);
    ASSERT_NE(sound, nullptr) << sf_strerror(nullptr);
    EXPECT_EQ(info.samplerate, 44100);
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    EXPECT_EQ(info.frames, sf_count_t(std::lround(seconds * 44100)));
    std::vector<float> samples(size_t(info.frames));
    sf_read_float(sound, samples.data(), info.frames);
    sf_close(sound);
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.5f) << "silent or nearly";
    EXPECT_LT(peak, 0.99f) << "clipped";
  }
}

TEST(ContentPackTest, DrawingIsDeterministicAndMatchesTheFullBuild) {
  TempDir first("emblemix-content"), second("emblemix-content");
  // Different thread counts too: the output must not depend on how the work was spread.
  ASSERT_EQ(RunContentgen(first.path(), "--only 1 --only 17 --threads 1"), 0);
  ASSERT_EQ(RunContentgen(second.path(), "--only 1 --only 17 --threads 3"), 0);
  auto a = FilesUnder(first.path()), b = FilesUnder(second.path());
  ASSERT_FALSE(a.empty());
  EXPECT_TRUE(a.count("Resources/RESPUESTAS EMBLEMIX/NIVEL 017_00003.png"));
  EXPECT_FALSE(a.count("Resources/RESPUESTAS EMBLEMIX/NIVEL 002_00000.png")) << "--only drew another level";
  ASSERT_EQ(a.size(), b.size());
  for (const auto& [path, bytes] : a) {
    ASSERT_TRUE(b.count(path)) << path;
    EXPECT_TRUE(bytes == b.at(path)) << path << " differs between two runs";
    // The build's own pack was drawn by the same tool from the same table.
    EXPECT_TRUE(bytes == ReadAll(ASSETS / path)) << path << " differs from the built assets";
  }
}
