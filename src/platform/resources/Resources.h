#pragma once
// The resource loader: packaged files under the assets directory, by path without extension,
// e.g. Resources::LoadSprite("IMAGENES EMBLEMIX/7") reads "<assets>/Resources/IMAGENES EMBLEMIX/7.png".
// Sprites are not decoded here (see Texture2D). A path that would leave the assets directory
// (absolute, "..", backslash, NUL) loads nothing and writes an error line; a missing file loads
// nothing (nullptr) quietly, as the game tests for it. Loaded sprites are cached weakly by file:
// asking again for a sprite that someone still holds returns the same object, and a sprite that
// nobody holds any more frees its pixels. Thread-safe.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/resources/Sprite.h"

class Resources {
public:
  // The folder that holds "Resources/" and "StreamingAssets/" (the current directory until set).
  static void SetAssetsDirectory(std::string directory);
  static const std::string& AssetsDirectory();

  // A sprite named after the file, its texture not decoded yet (only a stat happens here).
  static SpritePtr LoadSprite(std::string_view path);             // .png (or .jpg)
  // The file's bytes exactly as stored (line ends kept).
  static std::optional<std::string> LoadText(std::string_view path);  // .txt
  // Name, path, length, channels and frequency from the file header; samples are not decoded.
  static AudioClipPtr LoadAudioClip(std::string_view path);        // .wav or .ogg
  // The file a resource path names (extensions with their dot, tried in order), or empty when the
  // path is refused (one error line) or nothing exists.
  static std::string Resolve(std::string_view path, std::initializer_list<const char*> extensions);
  // True when the path stays inside the assets directory: relative, no "..", no backslash, no NUL,
  // and no symbolic link on the way that leads outside. Writes nothing.
  static bool IsSafePath(std::string_view path);
  // Forgets the cached sprites (tests; a changed assets directory clears it too).
  static void ClearCache();
};
