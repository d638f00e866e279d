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

namespace {
std::string& Preference() {
  static std::string preference;
  return preference;
}

// The run's alignment of lines: left, centre or right by the anchor's column.
int Column(TextAnchor anchor) { return int(anchor) % 3; }

Uint8 Channel(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

bool TextRenderer::Key::operator<(const Key& o) const {
  return std::tie(pixels, wrap, align, bold, rgb, minPixels, fitHeight, text) <
         std::tie(o.pixels, o.wrap, o.align, o.bold, o.rgb, o.minPixels, o.fitHeight, o.text);
}

void TextRenderer::SetFontPreference(std::string fileOrPattern) { Preference() = std::move(fileOrPattern); }

#ifdef __EMSCRIPTEN__
// The browser has no font finder: the page carries DejaVu Sans and its bold (the fonts the
// desktop's fontconfig picks for the same patterns), so both draw the same letters.
std::string TextRenderer::FindFont(const std::string& pattern) {
  bool bold = pattern.size() >= 5 && pattern.compare(pattern.size() - 5, 5, ":bold") == 0;
  std::string file = bold ? "/fonts/DejaVuSans-Bold.ttf" : "/fonts/DejaVuSans.ttf";
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec) ? file : std::string();
}
#else
std::string TextRenderer::FindFont(const std::string& pattern) {
  if (!FcInit()) return {};
  std::string file;
  if (FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()))) {
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, wanted, &result)) {
      FcChar8* path = nullptr;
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
  std::string wanted = env && *env ? env : Preference();
  std::error_code ec;
  if (!wanted.empty() && std::filesystem::is_regular_file(wanted, ec)) return wanted;  // bold is synthesised
  std::string family = wanted.empty() ? "DejaVu Sans" : wanted;
  return FindFont(bold ? family + ":bold" : family);
}

TextRenderer::TextRenderer(SDL_Renderer* renderer, size_t maxRuns) : renderer_(renderer), maxRuns_(maxRuns) {
  if (!TTF_WasInit() && TTF_Init() != 0) Debug::LogError(std::string("TextRenderer: SDL2_ttf: ") + TTF_GetError());
}

TextRenderer::~TextRenderer() {
  for (auto& [key, slot] : runs_)
    if (slot.run.texture) SDL_DestroyTexture(slot.run.texture);
  if (uncached_) SDL_DestroyTexture(uncached_);
  // Fonts stay open only while SDL2_ttf is; another renderer may still be using it.
  if (TTF_WasInit())
    for (auto& [size, font] : fonts_)
      if (font) TTF_CloseFont(font);
}

TTF_Font* TextRenderer::Font(int pixels, bool bold) {
  auto key = std::make_pair(pixels, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  static bool warned = false;
  std::string file = FontFile(bold);
  TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixels);
  if (font && bold && file == FontFile(false)) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  if (!font && !warned) {
    warned = true;
    Debug::LogError(file.empty() ? "No font was found (install fonts-dejavu-core); labels are not drawn."
                                 : "Cannot open the font \"" + file + "\": " + TTF_GetError() + "; labels are not drawn.");
  }
  fonts_[key] = font;
  return font;
}

SDL_Surface* TextRenderer::Surface(const Key& key, int pixels) {
  TTF_Font* font = Font(pixels, key.bold);
  if (!font) return nullptr;
  TTF_SetFontWrappedAlign(font, key.align == 0 ? TTF_WRAPPED_ALIGN_LEFT
                                : key.align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                 : TTF_WRAPPED_ALIGN_RIGHT);
  SDL_Color colour{Uint8(key.rgb >> 16), Uint8(key.rgb >> 8), Uint8(key.rgb), 255};
  return TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), colour, Uint32(key.wrap));
}

TextRenderer::Run TextRenderer::Render(const Key& key) {
  SDL_Surface* surface = Surface(key, key.pixels);
  // Too big for its rectangle (too many lines, or a word longer than a line): a size a tenth
  // smaller each time, until it fits or reaches the smallest allowed. Only the last run is kept.
  auto tooBig = [&key](const SDL_Surface* s) { return s->h > key.fitHeight || s->w > key.wrap; };
  for (int pixels = key.pixels; surface && key.minPixels > 0 && tooBig(surface) && pixels > key.minPixels;) {
    pixels = std::max(key.minPixels, std::min(pixels - 1, pixels * 9 / 10));
    if (SDL_Surface* smaller = Surface(key, pixels)) {
      SDL_FreeSurface(surface);
      surface = smaller;
    }
  }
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
  Key key{c.text,   c.fontPixels,    c.wrapWidth, Column(c.alignment),
          c.bold,   c.minFontPixels, c.fitHeight,
          Uint32(Channel(c.color.r)) << 16 | Uint32(Channel(c.color.g)) << 8 | Uint32(Channel(c.color.b))};
  if (!caching_) {
    if (uncached_) SDL_DestroyTexture(uncached_);
    Run run = Render(key);
    uncached_ = run.texture;
    return run;
  }
  if (auto it = runs_.find(key); it != runs_.end()) {
    uses_.splice(uses_.begin(), uses_, it->second.use);
    return it->second.run;
  }
  while (!uses_.empty() && runs_.size() >= maxRuns_) {
    auto old = runs_.find(uses_.back());
    if (old->second.run.texture) SDL_DestroyTexture(old->second.run.texture);
    runs_.erase(old);
    uses_.pop_back();
  }
  Run run = Render(key);
  uses_.push_front(key);
  runs_[key] = Slot{run, uses_.begin()};
  return run;
}
