#pragma once
// Builds the sample content pack: reads content/preguntas.txt, paints every level picture the
// table names (riddle, solved emblem, four answers, sponsor icons), the interface art and the
// sounds into <out>/Resources/..., and copies the table, the order list and the cross-promotion
// list into <out>/content/. Work is spread over threads one picture at a time; each picture
// depends only on its own inputs, so the output does not depend on the number of threads.
#include <string>
#include <vector>

struct GeneratorOptions {
  std::string contentDir;     // holds preguntas.txt, order.txt, crosspromo.json
  std::string outDir;         // the assets directory
  std::vector<int> onlyLevels;  // 1-based table positions to paint; empty = all (and stale pictures are removed)
  int threads = 0;            // 0 = one per core
};

class ContentGenerator {
public:
  explicit ContentGenerator(GeneratorOptions options);
  // Writes the pack; returns false (after messages on stderr) when anything could not be written.
  bool Run();

private:
  GeneratorOptions options_;
};
