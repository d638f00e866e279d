/*
 * Measures text through a cache of open fonts keyed by pixel size, weight and outline. Width and
 * Height both ask Font, which opens a font on first use and stores the result, so the const
 * methods still change the mutable map. The destructor closes what the map holds, so a returned
 * font must not outlive this object.
 */
#include "platform/render/FontMeasure.h"

#include <string>

#include "platform/core/Debug.h"
#include "platform/media/MediaLibraries.h"
#include "platform/render/TextRenderer.h"

FontMeasure::FontMeasure() {
  if (!MediaLibraries::Open(MediaLibrary::SdlTtf)) return;  // no labels; Font says so once
  if (!TTF_WasInit() && TTF_Init() != 0) Debug::LogError(std::string("TextRenderer: SDL2_ttf: ") + TTF_GetError());
}

FontMeasure::~FontMeasure() {
  // Fonts stay open only while SDL2_ttf is; another renderer may still be using it.
  if (MediaLibraries::IsOpen(MediaLibrary::SdlTtf) && TTF_WasInit())
    for (auto& [key, font] : fonts_)
      if (font) TTF_CloseFont(font);
}

TTF_Font* FontMeasure::Font(int pixels, bool bold, int outline) const {
  auto key = std::make_tuple(pixels, bold, outline);
  // A stored null is returned as well: a font that failed to open is not tried again.
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  static bool warned = false;
  // Returns before anything is stored, so a later call can still succeed once the library is open.
  if (!MediaLibraries::IsOpen(MediaLibrary::SdlTtf)) return nullptr;
  std::string file = TextRenderer::FontFile(bold);
  TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixels);
  // Without a separate bold file, SDL2_ttf thickens the regular one.
  if (font && bold && file == TextRenderer::FontFile(false)) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  if (font && outline > 0) TTF_SetFontOutline(font, outline);
  if (!font && !warned) {
    warned = true;
    Debug::LogError(file.empty() ? "No font was found (install fonts-dejavu-core); labels are not drawn."
                                 : "Cannot open the font \"" + file + "\": " + TTF_GetError() + "; labels are not drawn.");
  }
  fonts_[key] = font;
  return font;
}

float FontMeasure::Width(std::string_view line, int pixels, bool bold) const {
  TTF_Font* font = Font(pixels, bold);
  int w = 0, h = 0;
  // The view may not end in a zero byte, which SDL2_ttf needs, hence the copy.
  if (!font || line.empty() || TTF_SizeUTF8(font, std::string(line).c_str(), &w, &h) != 0) return 0.0f;
  return float(w);
}

float FontMeasure::Height(int lines, int pixels, bool bold) const {
  TTF_Font* font = Font(pixels, bold);
  if (!font || lines <= 0) return 0.0f;
  // The last line adds its height, not a full line step: height 20 and skip 24 give 68 for 3
  // lines.
  return float(TTF_FontHeight(font) + (lines - 1) * TTF_FontLineSkip(font));
}
