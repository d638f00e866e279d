// contentgen: draws EMBLEMIX's sample content pack. Usage:
//   contentgen --content <dir with preguntas.txt> --out <assets dir> [--only N ...] [--threads N]
#include <SDL.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>

#include "ContentGenerator.h"
#include "Lettering.h"

int main(int argc, char** argv) {
  GeneratorOptions options;
  CLI::App app{"Draws the EMBLEMIX sample content pack (pictures, interface art, sounds)"};
  app.add_option("--content", options.contentDir, "folder with preguntas.txt, order.txt and crosspromo.json")->required();
  app.add_option("--out", options.outDir, "assets folder to write")->required();
  app.add_option("--only", options.onlyLevels, "paint only these levels (1-based table positions)");
  app.add_option("--threads", options.threads, "worker threads, 0 = one per core");
  // Returns from main on a bad argument or --help, before SDL or the lettering is opened.
  CLI11_PARSE(app, argc, argv);

  auto started = std::chrono::steady_clock::now();
  // The || tries the lettering only once SDL has started, here with no subsystem requested; if
  // either fails, the exit code is 1.
  if (SDL_Init(0) != 0 || !Lettering::Open()) return 1;
  // The generator is a temporary that dies at the end of this statement, before the lettering and
  // then SDL are closed in reverse order of opening.
  bool ok = ContentGenerator(options).Run();
  Lettering::Close();
  SDL_Quit();
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("contentgen: %s %s in %.2f s\n", ok ? "wrote" : "FAILED writing", options.outDir.c_str(), seconds);
  return ok ? 0 : 1;
}
