#pragma once
// The resource loader: packaged files under the assets directory, by path without extension,
// e.g. Resources::LoadSprite("IMAGENES EMBLEMIX/7") reads "<assets>/Resources/IMAGENES EMBLEMIX/7.png".
// Sprites are not decoded here (see Texture2D). A path that would leave the assets directory
// (absolute, "..", backslash, NUL) loads nothing and writes an error line; a missing file loads
// nothing (nullptr) quietly, as the game tests for it.
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/resources/Sprite.h"

class Resources {
public:
  static void SetAssetsDirectory(std::string directory);
  static const std::string& AssetsDirectory();

  static SpritePtr LoadSprite(std::string_view path);             // .png (or .jpg)
  static std::optional<std::string> LoadText(std::string_view path);  // .txt
  static AudioClipPtr LoadAudioClip(std::string_view path);        // .wav or .ogg
  // The file a resource path names, or empty when the path is refused or nothing exists.
  static std::string Resolve(std::string_view path, std::initializer_list<const char*> extensions);
  // True when the path stays inside the assets directory.
  static bool IsSafePath(std::string_view path);
};
