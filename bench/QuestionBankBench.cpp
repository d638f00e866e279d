// Cost of the question bank on a large table: building 10,000 levels (their pictures load only
// when a level is shown) against a builder that also loads and decodes every picture; and putting
// 10,000 levels into a 10,000-entry order through the ID index against walking the whole list
// once per entry.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "config/RemoteConfigMain.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Texture2D.h"
#include "quiz/GameManager.h"
#include "quiz/QuestionPrefab.h"
#include "quiz/QuestionTable.h"
#include "platform/ui/UiSystem.h"
#include "scenes/game/GameScene.h"

#include <unistd.h>

namespace fs = std::filesystem;

#ifndef EMBLEMIX_ASSETS_DIR
#define EMBLEMIX_ASSETS_DIR "build/release/assets"
#endif

namespace {
constexpr int LEVELS = 10'000;

std::string Table(int rows) {
  std::string text;
  for (int n = 1; n <= rows; ++n) {
    std::string s = std::to_string(n);
    if (n > 1) text += '\n';
    text += s + ",¿Cuál es el escudo " + s + "?,Which crest is " + s + "?,Club " + s + ",Otro " + s + ",Falso " + s +
            ",Nada " + s + ",Explicación del nivel " + s + ",Patrocinador" + std::to_string(n % 20) +
            ",https://sponsor.example.org/" + s;
  }
  return text;
}

// An assets folder holding every picture the generated table names, as small real PNGs.
struct BenchAssets {
  fs::path root;
  std::string previous;
  BenchAssets() {
    std::string pattern = (fs::temp_directory_path() / "emblemix-bank-bench-XXXXXX").string();
    root = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::temp_directory_path() / "emblemix-bank-bench";
    fs::path r = root / "Resources";
    for (const char* folder : {"IMAGENES EMBLEMIX", "CORRECTAS EMBLEMIX", "RESPUESTAS EMBLEMIX", "PATROCINIOS"})
      fs::create_directories(r / folder);
    Texture2D picture(32, 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) picture.SetPixel(x, y, uint8_t(x * 8), uint8_t(y * 8), 90);
    std::vector<uint8_t> png = picture.EncodeToPNG();
    auto put = [&](const fs::path& file) {
      std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    };
    for (int n = 1; n <= LEVELS; ++n) {
      std::string id = QuestionTable::IdFromNumber(n).str(), nivel = QuestionTable::NivelFromIndex(size_t(n - 1)).str();
      put(r / "IMAGENES EMBLEMIX" / ("FOTO_00" + id + ".png"));
      put(r / "CORRECTAS EMBLEMIX" / ("CORRECTO_00" + id + ".png"));
      for (int k = 0; k < 4; ++k) put(r / "RESPUESTAS EMBLEMIX" / ("NIVEL " + nivel + "_0000" + std::to_string(k) + ".png"));
    }
    for (int k = 0; k < 20; ++k) put(r / "PATROCINIOS" / ("Patrocinador" + std::to_string(k) + ".png"));
    // The interface art, sounds and bundled content of the built pack, for the game scene.
    const char* built = std::getenv("EMBLEMIX_ASSETS");
    fs::path pack = built ? built : EMBLEMIX_ASSETS_DIR;
    std::error_code ec;
    fs::copy(pack / "Resources" / "UI", r / "UI", fs::copy_options::recursive, ec);
    fs::copy(pack / "Resources" / "Sounds", r / "Sounds", fs::copy_options::recursive, ec);
    fs::copy(pack / "content", root / "content", fs::copy_options::recursive, ec);
    previous = Resources::AssetsDirectory();
    Resources::SetAssetsDirectory(root.string());
  }
  ~BenchAssets() {
    Resources::SetAssetsDirectory(previous);
    fs::remove_all(root);
  }
};

BenchAssets& Assets() {
  static BenchAssets assets;
  return assets;
}

// A game manager fed by a remote table of LEVELS rows, ready for GeneraContenido.
struct BankWorld {
  Engine engine;
  GameManager* manager = nullptr;
  BankWorld() {
    Debug::SetStderr(false);
    Assets();
    engine.services.Set<PreferencesStore>(std::make_shared<MemoryPreferences>());
    auto* remote = GameObject::Create("RemoteConfig")->AddComponent<RemoteConfigMain>();
    remote->SetEnabled(false);
    remote->preguntasEmblemix = Table(LEVELS);
    engine.BeginBuild();
    GameObject* holder = GameObject::Create("Preguntas");
    holder->AddComponent<QuestionPrefab>();
    manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    manager->preguntasPrefab = holder;
    engine.EndBuild();
  }
  ~BankWorld() { Debug::SetStderr(true); }
  void Build() {
    manager->questionsList->clear();
    manager->GeneraContenido("IMAGENES EMBLEMIX/", "CORRECTAS EMBLEMIX/", "RESPUESTAS EMBLEMIX/");
  }
};

void BM_BuildBank(benchmark::State& state) {
  BankWorld world;
  for (auto _ : state) {
    world.Build();
    benchmark::DoNotOptimize(world.manager->questionsList->data());
  }
  if (world.manager->questionsList->size() != size_t(LEVELS) || !world.manager->questionsList->back().Icono(3))
    state.SkipWithError("the bank was not built or does not find its pictures");
}

// The same build, then every picture loaded and decoded at once, as a bank that holds its
// pictures decoded would.
void BM_BuildBankDecodingPictures(benchmark::State& state) {
  BankWorld world;
  for (auto _ : state) {
    world.Build();
    std::vector<SpritePtr> held;
    for (const Question& q : *world.manager->questionsList)
      for (SpritePtr sprite : {q.Image(), q.ImageCorrecta(), q.IconoPatrocinio(), q.Icono(0), q.Icono(1), q.Icono(2),
                               q.Icono(3)})
        if (sprite) {
          benchmark::DoNotOptimize(sprite->texture->EnsureDecoded());
          held.push_back(std::move(sprite));
        }
  }
}

double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The game's 10,000 levels and every ID once, shuffled.
struct ReorderInput {
  std::vector<Question> questions;
  std::vector<std::string> order;
  ReorderInput() {
    BankWorld world;
    world.Build();
    questions = *world.manager->questionsList;
    for (const Question& q : questions) order.emplace_back(q.ID);
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
  }
};

void BM_ReorderIndexed(benchmark::State& state) {
  ReorderInput input;
  for (auto _ : state) {
    std::vector<Question> result = QuestionTable::Reordered(input.questions, input.order);
    benchmark::DoNotOptimize(result.data());
  }
}

// The simple form of the reorder: every order entry walks the whole list.
void BM_ReorderWalkPerEntry(benchmark::State& state) {
  ReorderInput input;
  for (auto _ : state) {
    std::vector<Question> result;
    for (const std::string& id : input.order)
      for (const Question& q : input.questions)
        if (q.ID == id) result.push_back(q);
    benchmark::DoNotOptimize(result.data());
  }
}
}  // namespace

// The game scene built and its first frame run with a table of N rows (every picture present),
// against the 42 rows of the sample pack; the process's resident memory after it.
void BM_GameSceneFirstFrame(benchmark::State& state) {
  int rows = int(state.range(0));
  Debug::SetStderr(false);
  Assets();
  for (auto _ : state) {
    state.PauseTiming();
    {
      Engine engine;
      engine.services.Set<PreferencesStore>(std::make_shared<MemoryPreferences>());
      InstallUi(engine);
      GameScene::Register(engine);
      auto* remote = GameObject::Create("RemoteConfig")->AddComponent<RemoteConfigMain>();
      remote->SetEnabled(false);
      remote->preguntasEmblemix = Table(rows);
      state.ResumeTiming();
      engine.LoadSceneNow(GameScene::INDEX);
      engine.Tick(1.0f / 60);
      state.PauseTiming();
      if (!GameManager::instance || GameManager::instance->questionsList->size() != size_t(rows))
        state.SkipWithError("the game scene did not build the table");
      state.counters["rss_MiB"] = ResidentMiB();
    }
    state.ResumeTiming();
  }
  Debug::SetStderr(true);
}
BENCHMARK(BM_GameSceneFirstFrame)->Arg(42)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK(BM_BuildBank)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BuildBankDecodingPictures)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReorderIndexed)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReorderWalkPerEntry)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
