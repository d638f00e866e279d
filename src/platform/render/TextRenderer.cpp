/*
 * Turns text draw commands into textures and picks the font file behind them. Get reduces a
 * command to a Key and looks it up in runs_; on a miss Render lays the text out with FitText,
 * Surface draws the letters over their outline, and the result is uploaded and stored. runs_ and
 * uses_ must change together, since each slot holds the iterator of its key in the recency list.
 */
#include "platform/render/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <tuple>

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include "platform/core/Debug.h"
#include "platform/media/MediaLibraries.h"

namespace {
std::string& Preference() {
  static std::string preference;
  return preference;
}

// The run's alignment of lines: left, centre or right by the anchor's column.
int Column(TextAnchor anchor) { return int(anchor) % 3; }

// Clamped before rounding, so the cast cannot wrap: 0.5 gives 127.5 and becomes 128, 1.7 becomes
// 255.
Uint8 Channel(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

bool TextRenderer::Key::operator<(const Key& o) const {
  // Every field of Key has to be in both ties, or two runs that differ only in the missing one
  // would share a texture. The text comes last, so strings are compared only when all the numbers
  // are equal.
  return std::tie(pixels, wrap, align, bold, rgb, minPixels, fitHeight, outline, outlineRgb, text) <
         std::tie(o.pixels, o.wrap, o.align, o.bold, o.rgb, o.minPixels, o.fitHeight, o.outline, o.outlineRgb, o.text);
}

void TextRenderer::SetFontPreference(std::string fileOrPattern) { Preference() = std::move(fileOrPattern); }

#ifdef __EMSCRIPTEN__
// The browser has no font finder: the page carries DejaVu Sans and its bold (the fonts the
// desktop's fontconfig picks for the same patterns), so both draw the same letters.
std::string TextRenderer::FindFont(const std::string& pattern) {
  // The size test comes first because size() - 5 would wrap round for a shorter pattern.
  bool bold = pattern.size() >= 5 && pattern.compare(pattern.size() - 5, 5, ":bold") == 0;
  std::string file = bold ? "/fonts/DejaVuSans-Bold.ttf" : "/fonts/DejaVuSans.ttf";
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec) ? file : std::string();
}
#else
std::string TextRenderer::FindFont(const std::string& pattern) {
  if (!MediaLibraries::Open(MediaLibrary::FontConfig) || !FcInit()) return {};
  std::string file;
  if (FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()))) {
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, wanted, &result)) {
      FcChar8* path = nullptr;
      // path points into match, so it is copied into file before the pattern is destroyed.
      if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
        file = reinterpret_cast<const char*>(path);
      FcPatternDestroy(match);
    }
    FcPatternDestroy(wanted);
  }
  return file;
}
#endif

std::string TextRenderer::FontFile(bool bold) {
  const char* env = std::getenv("EMBLEMIX_FONT");
  // An empty variable counts as unset. A name that is no regular file goes on as a font pattern,
  // so bold "Noto Sans" is looked up as "Noto Sans:bold".
  std::string wanted = env && *env ? env : Preference();
  std::error_code ec;
  if (!wanted.empty() && std::filesystem::is_regular_file(wanted, ec)) return wanted;  // bold is synthesised
#ifndef __EMSCRIPTEN__
  // The game's own face where Debian's fonts-dejavu-core puts it (what fontconfig would answer
  // for it): no font lookup at all, which costs a tenth of the window's start.
  if (wanted.empty()) {
    std::string file = bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                            : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (std::filesystem::is_regular_file(file, ec)) return file;
  }
#endif
  std::string family = wanted.empty() ? "DejaVu Sans" : wanted;
  return FindFont(bold ? family + ":bold" : family);
}

TextRenderer::TextRenderer(SDL_Renderer* renderer, size_t maxRuns) : renderer_(renderer), maxRuns_(maxRuns) {}

TextRenderer::~TextRenderer() {
  for (auto& [key, slot] : runs_)
    if (slot.run.texture) SDL_DestroyTexture(slot.run.texture);
  if (uncached_) SDL_DestroyTexture(uncached_);
}

namespace {
SDL_Color Rgb(Uint32 rgb) { return {Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb), 255}; }
Uint32 Packed(const Color& c) {
  return Uint32(Channel(c.r)) << 16 | Uint32(Channel(c.g)) << 8 | Uint32(Channel(c.b));
}
}  // namespace

SDL_Surface* TextRenderer::Surface(const Key& key, const TextFit& fit) {
  TTF_Font* font = fonts_.Font(fit.pixels, key.bold);
  if (!font) return nullptr;
  auto align = key.align == 0 ? TTF_WRAPPED_ALIGN_LEFT : key.align == 1 ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_RIGHT;
  std::string text = fit.Joined();
  // A wrap width of 0 breaks lines only where the layout put its newlines.
  TTF_SetFontWrappedAlign(font, align);
  SDL_Surface* front = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), Rgb(key.rgb), 0);
  TTF_Font* outlined = key.outline > 0 && front ? fonts_.Font(fit.pixels, key.bold, key.outline) : nullptr;
  // Without an outline, or when its font or surface cannot be made, the plain letters are still
  // returned.
  if (!outlined) return front;
  TTF_SetFontWrappedAlign(outlined, align);
  SDL_Surface* back = TTF_RenderUTF8_Blended_Wrapped(outlined, text.c_str(), Rgb(key.outlineRgb), 0);
  if (!back) return front;
  SDL_SetSurfaceBlendMode(front, SDL_BLENDMODE_BLEND);
  // The outlined surface is larger by the outline width on every side, so with an outline of 2 the
  // letters go in at (2, 2). They are blended, so their transparent pixels leave the outline
  // visible.
  SDL_Rect at{key.outline, key.outline, front->w, front->h};
  SDL_BlitSurface(front, nullptr, back, &at);
  SDL_FreeSurface(front);
  return back;
}

TextRenderer::Run TextRenderer::Render(const Key& key, const DrawCommand& command) {
  SDL_Surface* surface = Surface(key, command.FitText(fonts_));
  if (!surface) return {};
  Run run;
  run.width = surface->w;
  run.height = surface->h;
  run.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (run.texture) {
    SDL_SetTextureBlendMode(run.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(run.texture, SDL_ScaleModeLinear);
  }
  return run;
}

TextRenderer::Run TextRenderer::Get(const DrawCommand& c) {
  Key key{c.text, c.fontPixels,    c.wrapWidth, Column(c.alignment), c.bold,
          c.minFontPixels, c.fitHeight, Packed(c.color), c.outlinePixels, Packed(c.outlineColor)};
  // Without caching one texture is held at a time, and the run handed out before dies here.
  if (!caching_) {
    if (uncached_) SDL_DestroyTexture(uncached_);
    Run run = Render(key, c);
    uncached_ = run.texture;
    return run;
  }
  if (auto it = runs_.find(key); it != runs_.end()) {
    // splice moves the node without copying it, so the iterator kept in the slot stays valid.
    uses_.splice(uses_.begin(), uses_, it->second.use);
    return it->second.run;
  }
  // Room is made before rendering, so the new run cannot be the one thrown out. The empty test
  // ends the loop even when maxRuns_ is 0, and one run is then still kept.
  while (!uses_.empty() && runs_.size() >= maxRuns_) {
    auto old = runs_.find(uses_.back());
    if (old->second.run.texture) SDL_DestroyTexture(old->second.run.texture);
    runs_.erase(old);
    uses_.pop_back();
  }
  Run run = Render(key, c);
  uses_.push_front(key);
  // A failed, empty run is stored as well, so the same text is not tried again until its slot is
  // evicted.
  runs_[key] = Slot{run, uses_.begin()};
  return run;
}
