#pragma once
// Points the resource loader at an assets folder for as long as the object lives and gives the
// previous folder back when it goes, so no test leaves its folder to the next one. Declared
// before a fixture's world, it is in place while the scene is built and torn down.
#include <string>

#include "platform/resources/Resources.h"

class ScopedAssets {
public:
  // The generated content pack of this build by default.
  explicit ScopedAssets(const std::string& directory = EMBLEMIX_ASSETS_DIR) : previous_(Resources::AssetsDirectory()) {
    Resources::SetAssetsDirectory(directory);
  }
  ~ScopedAssets() { Resources::SetAssetsDirectory(previous_); }
  ScopedAssets(const ScopedAssets&) = delete;
  ScopedAssets& operator=(const ScopedAssets&) = delete;

private:
  std::string previous_;
};
