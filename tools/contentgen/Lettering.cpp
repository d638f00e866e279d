/*
 * Turns text into coverage masks with one shared font and stamps them on a raster. Open has to
 * succeed before text is measured or drawn, because those calls use the font handle as it stands.
 * Draw renders a mask, finds the rectangle of its ink and puts the centre of that rectangle on the
 * requested point.
 */
#include "Lettering.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <mutex>

namespace {
// Size and outline are settings of the shared font, so setting them and rendering must happen
// under one lock. Draw must not take the lock itself: Render does, and the mutex is not recursive.
std::mutex fontMutex;
TTF_Font* font = nullptr;
const char* const FALLBACK_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

std::string FindFontFile() {
  std::string file;
  if (!FcInit()) return FALLBACK_FONT;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans:bold"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcChar8* path = nullptr;
  // The path belongs to the match, so it is copied into the string before the match is destroyed.
  if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) file = reinterpret_cast<char*>(path);
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  // A match that is not DejaVu would change every picture from machine to machine.
  if (file.find("DejaVuSans-Bold") == std::string::npos) file = FALLBACK_FONT;
  return file;
}

// Ink rectangle of a mask: rows and columns with any coverage.
struct Ink {
  int left, top, right, bottom;
};
Ink InkOf(const Mask& m) {
  // Starts inside out, so the first inked pixel sets all four sides and right stays -1 when there
  // is no ink.
  Ink ink{m.width, m.height, -1, -1};
  for (int y = 0; y < m.height; ++y)
    for (int x = 0; x < m.width; ++x)
      if (m.At(x, y) > 0.02f) {
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
      }
  if (ink.right < 0) return {0, 0, m.width - 1, m.height - 1};
  return ink;
}
}  // namespace

bool Lettering::Open() {
  if (font) return true;
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "contentgen: SDL2_ttf: %s\n", TTF_GetError());
    return false;
  }
  std::string file = FindFontFile();
  font = TTF_OpenFont(file.c_str(), 64);
  if (!font) std::fprintf(stderr, "contentgen: cannot open font %s: %s\n", file.c_str(), TTF_GetError());
  if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  return font != nullptr;
}

void Lettering::Close() {
  if (font) TTF_CloseFont(font);
  font = nullptr;
  TTF_Quit();
}

Mask Lettering::Render(const std::string& utf8, int pixelSize, int outline) {
  Mask mask;
  if (utf8.empty()) return mask;
  std::lock_guard lock(fontMutex);
  TTF_SetFontSize(font, std::max(pixelSize, 4));
  TTF_SetFontOutline(font, std::max(outline, 0));
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  // FitSize measures without setting an outline, so one left on here would widen its results.
  TTF_SetFontOutline(font, 0);
  if (!rendered) return mask;
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!surface) return mask;
  mask.width = surface->w;
  mask.height = surface->h;
  mask.coverage.resize(size_t(mask.width) * size_t(mask.height));
  for (int y = 0; y < mask.height; ++y) {
    // Rows lie pitch bytes apart, which can be more than width * 4.
    const auto* row = static_cast<const Uint8*>(surface->pixels) + size_t(y) * size_t(surface->pitch);
    for (int x = 0; x < mask.width; ++x) mask.coverage[size_t(y) * size_t(mask.width) + size_t(x)] = float(row[x * 4 + 3]) / 255.0f;
  }
  SDL_FreeSurface(surface);
  return mask;
}

int Lettering::FitSize(const std::string& utf8, int maxSize, int maxWidth) {
  std::lock_guard lock(fontMutex);
  // Tries sizes downwards and treats a failed measurement as too wide. With a maxSize of 6 or less
  // nothing is measured and the answer is 6.
  for (int size = maxSize; size > 6; --size) {
    TTF_SetFontSize(font, size);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, utf8.c_str(), &w, &h) == 0 && w <= maxWidth) return size;
  }
  return 6;
}

void Lettering::Draw(Raster& raster, const std::string& utf8, Vec2 centre, int pixelSize, Colour colour, int outline) {
  Mask mask = Render(utf8, pixelSize, outline);
  if (mask.width == 0) return;
  Ink ink = InkOf(mask);
  Vec2 at = raster.PixelOf(centre);
  // The sides are inclusive, hence the + 1: ink in columns 2 to 5 has its centre at 4.0, so with
  // at.x = 64 the mask starts at column 60.
  float inkX = float(ink.left + ink.right + 1) * 0.5f, inkY = float(ink.top + ink.bottom + 1) * 0.5f;
  raster.Stamp(mask, int(std::lround(at.x - inkX)), int(std::lround(at.y - inkY)), colour);
}
