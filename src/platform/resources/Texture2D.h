#pragma once
// A picture: either a file decoded on first use (so loading many sprites costs only their paths)
// pixels drawn by the game on first use (its own art), or pixels set in memory (captures,
// downloads). Pixels are RGBA, 8 bits a channel, top row first.
// Files decode through SDL2_image into RGBA32. A texture that fails to decode stays empty and
// writes one error line, once. Main thread only (decoding fills the const object lazily).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// How a picture is sampled when drawn larger or smaller than it is: between pixels (smooth) or
// from the nearest one (a renderer's quick stretch; for pictures where neighbours hardly differ).
enum class FilterMode { POINT, BILINEAR };

class Texture2D {
public:
  FilterMode filterMode = FilterMode::BILINEAR;  // read when a renderer takes the picture in

  Texture2D() = default;
  Texture2D(int width, int height);           // in memory, transparent black
  static Texture2D FromFile(std::string path);  // lazy
  // Pixels that DRAW makes (width * height * 4 bytes, else an error line and an empty texture)
  // the first time anything reads them: art the game draws for itself costs nothing until it is
  // shown. The size is known without drawing.
  static Texture2D Drawn(int width, int height, std::function<std::vector<uint8_t>()> draw);

  const std::string& Path() const { return path_; }
  // Decodes a file texture now if it was not yet; false when it cannot be decoded.
  bool EnsureDecoded() const;
  bool IsValid() const;  // decoded (or in memory) with a size
  int Width() const;
  int Height() const;
  const std::vector<uint8_t>& Pixels() const;  // decodes on demand
  // In-memory editing; Apply bumps the version so renderers refresh their copy.
  void SetPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);  // outside: ignored
  // Replaces size and pixels; rgba must hold width * height * 4 bytes, else an error line and no change.
  void SetPixels(int width, int height, std::vector<uint8_t> rgba);
  void Apply() { ++version_; }
  uint64_t Version() const { return version_; }
  // Loads encoded bytes (PNG, JPEG, ...) into this texture and bumps the version; false (texture
  // unchanged, nothing logged: the caller knows what it was loading) when they do not decode.
  bool LoadImage(const std::vector<uint8_t>& encoded);
  // PNG bytes of the texture; empty when it has no pixels.
  std::vector<uint8_t> EncodeToPNG() const;

private:
  std::string path_;
  mutable bool decodeTried_ = false;
  mutable int width_ = 0;
  mutable int height_ = 0;
  mutable std::vector<uint8_t> pixels_;
  mutable std::function<std::vector<uint8_t>()> draw_;
  uint64_t version_ = 1;
};
