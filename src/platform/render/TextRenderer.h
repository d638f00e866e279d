#pragma once
// Text for one SDL renderer: the font found through fontconfig (DejaVu Sans unless a setting names
// another), opened once per pixel size, and every run of text rendered with SDL2_ttf into a
// texture that is kept and reused until something about it changes. A run is UTF-8 laid out by
// the labels' rule (TextFit: broken between words at the wrap width, shrunk to fit), its lines
// aligned left, centred or right, with an optional outline; it is cached by text, size, colours
// (alpha is applied when drawing, so a fading label is not rendered again), wrap width, weight,
// outline and alignment, at most maxRuns of them, least recently used out first. No font at all
// means labels draw nothing, said once.
#include <cstddef>
#include <list>
#include <map>
#include <string>
#include <unordered_map>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/render/DrawCommand.h"
#include "platform/render/FontMeasure.h"

class TextRenderer {
public:
  struct Run {
    SDL_Texture* texture = nullptr;  // owned by the renderer's cache; valid until the next Get
    int width = 0;
    int height = 0;
  };

  explicit TextRenderer(SDL_Renderer* renderer, size_t maxRuns = 512);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // The rendered run of a TEXT command (empty when no font can be opened or SDL2_ttf fails).
  Run Get(const DrawCommand& command);
  // Off: every Get renders again (for measuring what the cache saves).
  void SetCaching(bool on) { caching_ = on; }
  size_t Count() const { return runs_.size(); }

  // The font the game uses: a file path or a fontconfig pattern ("Noto Sans"). The environment
  // variable EMBLEMIX_FONT wins over this; empty (the default) means DejaVu Sans.
  static void SetFontPreference(std::string fileOrPattern);
  // The font file for regular or bold text after the preference, or empty when none is found.
  static std::string FontFile(bool bold);
  // The file fontconfig matches for a pattern, or empty.
  static std::string FindFont(const std::string& pattern);

private:
  struct Key {
    std::string text;
    int pixels, wrap, align;
    bool bold;
    int minPixels, fitHeight;  // shrink to fit (0: draw at `pixels` whatever the height)
    Uint32 rgb;
    int outline;
    Uint32 outlineRgb;
    bool operator<(const Key& o) const;
  };
  struct Slot {
    Run run;
    std::list<Key>::iterator use;
  };
  Run Render(const Key& key, const DrawCommand& command);
  // The key's text laid out as `fit` says, outline under it (null when it cannot be made).
  SDL_Surface* Surface(const Key& key, const TextFit& fit);

  SDL_Renderer* renderer_;
  size_t maxRuns_;
  bool caching_ = true;
  std::map<Key, Slot> runs_;
  std::list<Key> uses_;  // most recent first
  FontMeasure fonts_;
  SDL_Texture* uncached_ = nullptr;
};
