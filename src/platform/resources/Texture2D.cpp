/*
 * Gives a texture its pixels on first need and turns them back into PNG bytes. EnsureDecoded is
 * the gate: its first call takes pixels from the draw function, the picture cache or SDL2_image,
 * and later calls only report whether there are any. decodeTried_ is what the lazy and the
 * in-memory ways share: once it is set, nothing is fetched again. The SDL_RWops callbacks let
 * SDL2_image write a PNG into a vector instead of a file.
 */
#include "platform/resources/Texture2D.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <utility>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/Debug.h"
#include "platform/media/MediaLibraries.h"
#include "platform/resources/PictureCache.h"

namespace {
// Copies any surface into tightly packed RGBA rows; false when SDL cannot convert it.
bool CopyRgba(SDL_Surface* surface, int& width, int& height, std::vector<uint8_t>& pixels) {
  // RGBA32 is the byte order R, G, B, A in memory on any machine. The conversion makes a new
  // surface, freed below; the one passed in stays the caller's.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return false;
  width = rgba->w;
  height = rgba->h;
  pixels.assign(size_t(width) * size_t(height) * 4, 0);
  SDL_LockSurface(rgba);
  // Row by row, because SDL may pad its rows: a row 3 pixels wide holds 12 bytes, but its pitch
  // can be larger, and one copy of the whole block would then slant the picture.
  for (int y = 0; y < height; ++y)
    std::memcpy(pixels.data() + size_t(y) * size_t(width) * 4, static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                size_t(width) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

// An SDL_RWops that appends everything written to a byte vector (with seeking, as encoders may
// go back to patch a header).
struct GrowingBuffer {
  std::vector<uint8_t>* bytes;
  size_t position = 0;
};

Sint64 BufferSize(SDL_RWops* rw) {
  return Sint64(static_cast<GrowingBuffer*>(rw->hidden.unknown.data1)->bytes->size());
}

// The position may go past the end: a read there gives nothing, and a write grows the vector and
// fills the gap with zeros.
Sint64 BufferSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  auto* b = static_cast<GrowingBuffer*>(rw->hidden.unknown.data1);
  Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? Sint64(b->position) : Sint64(b->bytes->size());
  if (base + offset < 0) return -1;  // before the start
  b->position = size_t(base + offset);
  return Sint64(b->position);
}

size_t BufferRead(SDL_RWops* rw, void* out, size_t size, size_t count) {
  auto* b = static_cast<GrowingBuffer*>(rw->hidden.unknown.data1);
  if (size == 0 || b->position >= b->bytes->size()) return 0;
  // Whole items only: with 10 bytes left and items of 4, two are read and the position moves by 8.
  size_t n = std::min(count, (b->bytes->size() - b->position) / size);
  std::memcpy(out, b->bytes->data() + b->position, n * size);
  b->position += n * size;
  return n;
}

size_t BufferWrite(SDL_RWops* rw, const void* in, size_t size, size_t count) {
  auto* b = static_cast<GrowingBuffer*>(rw->hidden.unknown.data1);
  size_t n = size * count;
  // Grows but never shrinks, so patching 4 bytes at position 8 of 100 leaves 100, while writing
  // them at 100 makes 104.
  if (b->bytes->size() < b->position + n) b->bytes->resize(b->position + n);
  std::memcpy(b->bytes->data() + b->position, in, n);
  b->position += n;
  return count;
}

bool ReadWhole(const std::string& path, std::string& bytes) {
  // Opened at the end, so that tellg gives the size.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  std::streamoff size = in.tellg();
  // The limit of 1 GiB also keeps the size within the int that SDL_RWFromConstMem takes. On false,
  // EnsureDecoded leaves the cache aside and decodes from the path.
  if (size <= 0 || size > (std::streamoff(1) << 30)) return false;
  bytes.resize(size_t(size));
  in.seekg(0);
  return bool(in.read(bytes.data(), size));
}

// Frees only the SDL_RWops; the GrowingBuffer and its vector belong to EncodeToPNG.
int BufferClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}
}  // namespace

// pixels_ is sized from width_ and height_, which are declared before it and so already hold their
// clamped values. With decodeTried_ set, no decoding is attempted.
Texture2D::Texture2D(int width, int height)
    : decodeTried_(true),
      width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      pixels_(size_t(width_) * size_t(height_) * 4, 0) {}

Texture2D Texture2D::FromFile(std::string path) {
  Texture2D texture;
  texture.path_ = std::move(path);
  return texture;
}

Texture2D Texture2D::Drawn(int width, int height, std::function<std::vector<uint8_t>()> draw) {
  Texture2D texture;
  texture.width_ = std::max(width, 0);
  texture.height_ = std::max(height, 0);
  texture.draw_ = std::move(draw);
  return texture;
}

bool Texture2D::EnsureDecoded() const {
  if (decodeTried_) return !pixels_.empty();
  // Set before any work, so a failure is neither tried nor logged a second time.
  decodeTried_ = true;
  if (draw_) {
    // Taking the function out of draw_ first lets it, and whatever it captured, go after this one
    // call; from then on Width and Height treat the texture like any other.
    std::vector<uint8_t> rgba = std::exchange(draw_, nullptr)();
    if (rgba.size() == size_t(width_) * size_t(height_) * 4 && !rgba.empty()) {
      pixels_ = std::move(rgba);
      return true;
    }
    Debug::LogError("Texture2D: a drawn picture of " + std::to_string(width_) + "x" + std::to_string(height_) + " came with " +
                    std::to_string(rgba.size()) + " bytes");
    width_ = height_ = 0;
    return false;
  }
  if (path_.empty()) return false;
  // With the cache on, the file's bytes are read here: the cache knows them by their hash, and
  // when it has no entry they are decoded from memory.
  std::string encoded;
  bool cached = PictureCache::IsOn() && ReadWhole(path_, encoded);
  if (cached && PictureCache::Find(encoded, width_, height_, pixels_)) return true;
  if (!MediaLibraries::Open(MediaLibrary::SdlImage)) {
    Debug::LogError("Texture2D: cannot decode \"" + path_ + "\" without SDL2_image");
    return false;
  }
  // The final 1 makes SDL2_image free the SDL_RWops, whether or not it decodes. encoded outlives
  // the call, as the SDL_RWops only points into it.
  SDL_Surface* surface = cached ? IMG_Load_RW(SDL_RWFromConstMem(encoded.data(), int(encoded.size())), 1)
                                : IMG_Load(path_.c_str());
  bool ok = surface && CopyRgba(surface, width_, height_, pixels_);
  if (surface) SDL_FreeSurface(surface);
  if (ok && cached) PictureCache::Store(encoded, width_, height_, pixels_);
  if (!ok) {
    width_ = height_ = 0;
    pixels_.clear();
    Debug::LogError("Texture2D: cannot decode \"" + path_ + "\": " + IMG_GetError());
  }
  return ok;
}

// A pending drawing counts as valid by its declared size, without being run.
bool Texture2D::IsValid() const { return (draw_ || EnsureDecoded()) && width_ > 0 && height_ > 0; }

int Texture2D::Width() const {
  // A drawn texture knows its size beforehand; a file's size is 0 until it is decoded.
  if (!draw_) EnsureDecoded();
  return width_;
}

int Texture2D::Height() const {
  if (!draw_) EnsureDecoded();
  return height_;
}

const std::vector<uint8_t>& Texture2D::Pixels() const {
  EnsureDecoded();
  return pixels_;
}

void Texture2D::SetPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  // Must come before the bounds check, since a file's width and height are 0 until then. At width
  // 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  EnsureDecoded();
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = pixels_.data() + (size_t(y) * size_t(width_) + size_t(x)) * 4;
  p[0] = r;
  p[1] = g;
  p[2] = b;
  p[3] = a;
}

void Texture2D::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
  // Negative sizes are ruled out first, because the casts to size_t would turn them into huge
  // numbers.
  if (width < 0 || height < 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
    Debug::LogError("Texture2D: SetPixels needs width x height x 4 bytes, got " + std::to_string(rgba.size()) + " for " +
                    std::to_string(width) + "x" + std::to_string(height));
    return;
  }
  decodeTried_ = true;  // the file or drawing, if any, no longer matters
  draw_ = nullptr;
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
}

bool Texture2D::LoadImage(const std::vector<uint8_t>& encoded) {
  if (encoded.empty() || !MediaLibraries::Open(MediaLibrary::SdlImage)) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(encoded.data(), int(encoded.size()));
  if (!rw) return false;
  SDL_Surface* surface = IMG_Load_RW(rw, 1);
  if (!surface) return false;
  // Decoded into locals, so that a failure leaves the texture as it was.
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  bool ok = CopyRgba(surface, width, height, pixels);
  SDL_FreeSurface(surface);
  if (!ok) return false;
  SetPixels(width, height, std::move(pixels));
  Apply();
  return true;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
  std::vector<uint8_t> png;
  if (!EnsureDecoded() || width_ == 0 || height_ == 0 || !MediaLibraries::Open(MediaLibrary::SdlImage)) return png;
  // The surface borrows pixels_ without copying, so freeing it leaves them alone; the const_cast
  // is there because SDL takes a non-const pointer.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels_.data()), width_, height_, 32,
                                                            width_ * 4, SDL_PIXELFORMAT_RGBA32);
  SDL_RWops* rw = SDL_AllocRW();
  if (!surface || !rw) {
    if (surface) SDL_FreeSurface(surface);
    if (rw) SDL_FreeRW(rw);
    return png;
  }
  GrowingBuffer buffer{&png};
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->size = BufferSize;
  rw->seek = BufferSeek;
  rw->read = BufferRead;
  rw->write = BufferWrite;
  rw->close = BufferClose;
  rw->hidden.unknown.data1 = &buffer;
  // The 1 closes rw through BufferClose, so it must not be freed again here.
  if (IMG_SavePNG_RW(surface, rw, 1) != 0) {
    Debug::LogError(std::string("Texture2D: PNG encoding failed: ") + IMG_GetError());
    png.clear();
  }
  SDL_FreeSurface(surface);
  return png;
}
