/*
 * Produces the game's resource folder from the content files: level, sponsor, interface, video and
 * icon pictures, sounds, and copies of the content itself. Run reads the question table, creates
 * the folders, and collects the painting and synthesis as independent jobs that return success or
 * failure. A pool of workers then runs them; each job owns what it needs and writes its own file,
 * so the jobs share no data. The folders have to exist before the pool starts. One failure makes
 * the whole run report false, but the remaining work is still done.
 */
#include "ContentGenerator.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "EmblemPainter.h"
#include "QuestionTable.h"
#include "SoundSynth.h"
#include "UiPainter.h"
#include "VideoPainter.h"

namespace fs = std::filesystem;

namespace {
const char* const LEVEL_FOLDERS[] = {"IMAGENES EMBLEMIX", "CORRECTAS EMBLEMIX", "RESPUESTAS EMBLEMIX", "PATROCINIOS"};
const char* const CONTENT_FILES[] = {"preguntas.txt", "order.txt", "crosspromo.json"};

// Read in binary, so line endings arrive unchanged. `text` keeps its old value when the file
// cannot be opened.
bool ReadFile(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

bool WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return bool(out);
}

// Runs the jobs on `threads` workers; true when every job succeeded.
bool RunAll(const std::vector<std::function<bool()>>& jobs, int threads) {
  // Each worker claims the next index with one atomic increment, so every job runs exactly once
  // and a worker that draws short jobs simply takes more of them.
  std::atomic<size_t> next{0};
  // Only ever changed to false, so a failure is remembered without stopping the other jobs.
  std::atomic<bool> ok{true};
  auto worker = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++)
      if (!jobs[i]()) ok = false;
  };
  std::vector<std::thread> pool;
  // Counts from 1 because the calling thread works as well: 4 threads means 3 started here plus
  // the caller, and 1 or less runs everything on the caller.
  for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  // The workers refer to local variables of this function, so all of them must end before it
  // returns.
  for (auto& t : pool) t.join();
  return ok;
}

struct CrossPromoIcon {
  std::string game, path;
};
// Entries of crosspromo.json whose "urlIcon" is a picture name of the pack ("CrossPromo/x"), not
// a web address: the game finds those in its Resources folder.
std::vector<CrossPromoIcon> BundledCrossPromoIcons(const std::string& json) {
  std::vector<CrossPromoIcon> icons;
  // With exceptions switched off, malformed JSON yields a value that is not an object, and the
  // next check turns it into an empty list.
  auto list = nlohmann::json::parse(json, nullptr, false);
  if (!list.is_object() || !list.contains("crossItems") || !list["crossItems"].is_array()) return icons;
  for (const auto& item : list["crossItems"]) {
    if (!item.is_object() || !item.contains("urlIcon") || !item["urlIcon"].is_string()) continue;
    std::string path = item["urlIcon"].get<std::string>();
    // The name is joined to the Resources folder later. A leading '/' would make the join drop
    // that folder, and ".." could climb out of it. "CrossPromo/x" passes and becomes
    // Resources/CrossPromo/x.png.
    bool plainName = !path.empty() && path.find("://") == std::string::npos && path.find("..") == std::string::npos &&
                     path.front() != '/';
    // An entry without a "game" is painted under its path instead.
    if (plainName) icons.push_back({item.value("game", path), path});
  }
  return icons;
}

// The job holds copies of its path, size and painter, because it runs after the loop that made it
// has moved on. The raster is created inside the job, so only pictures being painted take up
// memory.
template <class Paint>
std::function<bool()> PictureJob(fs::path path, int width, int height, Paint paint) {
  return [path = std::move(path), width, height, paint] {
    Raster raster(width, height);
    paint(raster);
    return raster.SavePng(path.string());
  };
}
}  // namespace

ContentGenerator::ContentGenerator(GeneratorOptions options) : options_(std::move(options)) {}

bool ContentGenerator::Run() {
  fs::path content(options_.contentDir), out(options_.outDir), resources = out / "Resources";
  std::string table;
  // Without the table the run stops here, before any output folder is emptied.
  if (!ReadFile(content / "preguntas.txt", table)) {
    std::fprintf(stderr, "contentgen: cannot read %s\n", (content / "preguntas.txt").string().c_str());
    return false;
  }
  std::vector<std::string> warnings;
  std::vector<LevelRow> rows = QuestionTable::Parse(table, &warnings);
  for (const std::string& w : warnings) std::fprintf(stderr, "contentgen: preguntas.txt %s\n", w.c_str());

  std::error_code error;
  // An empty list of levels means a full run. A partial run keeps the existing level pictures and
  // replaces only those of the chosen levels; interface, videos, icons and sounds are made either
  // way.
  bool everything = options_.onlyLevels.empty();
  for (const char* folder : LEVEL_FOLDERS) {
    // A full run rewrites the level folders, so pictures of removed rows do not linger.
    if (everything) fs::remove_all(resources / folder, error);
    fs::create_directories(resources / folder, error);
  }
  fs::create_directories(resources / "UI", error);
  fs::create_directories(resources / "Sounds", error);
  fs::create_directories(out / "content", error);
  if (error) {
    std::fprintf(stderr, "contentgen: cannot create folders under %s: %s\n", out.string().c_str(), error.message().c_str());
    return false;
  }

  std::vector<std::function<bool()>> jobs;
  std::set<std::string> sponsors;
  for (const LevelRow& row : rows) {
    // Rows count from 0 and the option counts from 1, so level 1 is the row at position 0.
    int level = row.position + 1;
    if (!everything && std::find(options_.onlyLevels.begin(), options_.onlyLevels.end(), level) == options_.onlyLevels.end()) continue;
    // answers[0] is used for the riddle, the solved picture and the first answer, so the three
    // show the same emblem. Each level adds 2 + 4 = 6 pictures.
    auto answers = EmblemDesign::Answers(row);
    std::string name = row.Field(3);
    jobs.push_back(PictureJob(resources / (row.EmblemPath() + ".png"), 512, 512, [d = answers[0]](Raster& r) { EmblemPainter::PaintRiddle(r, d); }));
    jobs.push_back(PictureJob(resources / (row.SolvedPath() + ".png"), 512, 512, [d = answers[0], name](Raster& r) { EmblemPainter::PaintSolved(r, d, name); }));
    for (int k = 0; k < 4; ++k)
      jobs.push_back(PictureJob(resources / (row.AnswerPath(k) + ".png"), 256, 256, [d = answers[size_t(k)]](Raster& r) { EmblemPainter::PaintAnswer(r, d); }));
    // An empty field means no sponsor. The set lets each sponsor through once, so two workers
    // never write the same file.
    if (!row.Field(8).empty() && sponsors.insert(row.Field(8)).second)
      jobs.push_back(PictureJob(resources / (row.SponsorPath() + ".png"), 128, 128, [sponsor = row.Field(8)](Raster& r) { EmblemPainter::PaintSponsor(r, sponsor); }));
  }
  for (const UiItem& item : UiPainter::Items())
    jobs.push_back(PictureJob(resources / "UI" / item.file, item.width, item.height, [file = item.file](Raster& r) { UiPainter::Paint(file, r); }));
  for (const VideoClip& clip : VideoPainter::Clips()) {
    fs::path folder = resources / "Videos" / clip.code;
    fs::create_directories(folder, error);
    for (int frame = 0; frame < clip.frames; ++frame) {
      char file[32];
      // Two digits keep the frames in order by name: frame 7 becomes frame_07.png.
      std::snprintf(file, sizeof file, "frame_%02d.png", frame);
      jobs.push_back(PictureJob(folder / file, clip.width, clip.height, [clip, frame](Raster& r) { VideoPainter::Paint(clip, frame, r); }));
    }
    jobs.push_back([folder, clip] { return WriteFile(folder / "clip.txt", VideoPainter::Description(clip)); });
  }
  for (int size : UiPainter::IconSizes()) {
    std::string folder = std::to_string(size) + "x" + std::to_string(size);
    fs::create_directories(out / "hicolor" / folder / "apps", error);
    jobs.push_back(PictureJob(out / "hicolor" / folder / "apps" / "emblemix.png", size, size, UiPainter::PaintGameIcon));
  }
  // The more-games list's own icons: entries that name a picture of the pack rather than an address.
  std::string promo;
  // The list is optional only at this point: without the file no icons are queued, but copying it
  // at the end then fails and so does the run.
  if (ReadFile(content / "crosspromo.json", promo))
    for (const CrossPromoIcon& icon : BundledCrossPromoIcons(promo)) {
      fs::create_directories((resources / (icon.path + ".png")).parent_path(), error);
      jobs.push_back(PictureJob(resources / (icon.path + ".png"), 128, 128,
                                [name = icon.game](Raster& r) { EmblemPainter::PaintSponsor(r, name); }));
    }
  for (const SoundEntry& sound : SoundSynth::Sounds())
    jobs.push_back([path = resources / "Sounds" / sound.file, file = std::string(sound.file)] {
      return SoundSynth::WriteWav(path.string(), SoundSynth::Render(file));
    });

  // The longest jobs (the music) are queued last; start them first so no core idles at the end.
  std::reverse(jobs.begin(), jobs.end());
  // The number of cores may be reported as 0, so at least one thread is assumed. The cap of 16
  // applies to a requested number as well.
  int threads = options_.threads > 0 ? options_.threads : int(std::max(1u, std::thread::hardware_concurrency()));
  bool ok = RunAll(jobs, std::min(threads, 16));

  // The write stands before `&& ok`, so the palette is written even when a picture has failed.
  ok = WriteFile(resources / "UI" / "palette.txt", UiPainter::PaletteText()) && ok;
  for (const char* file : CONTENT_FILES) {
    fs::copy_file(content / file, out / "content" / file, fs::copy_options::overwrite_existing, error);
    if (error) {
      std::fprintf(stderr, "contentgen: cannot copy %s: %s\n", file, error.message().c_str());
      ok = false;
    }
  }
  return ok;
}
