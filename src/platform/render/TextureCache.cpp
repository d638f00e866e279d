/*
 * Uploads pictures as textures in the renderer's own format and keeps them within a byte budget.
 * Get finds a slot by the picture's address, checks that it still belongs to that picture and
 * version, and otherwise evicts it and uploads again. entries_, uses_ and bytes_ describe the same
 * slots, so Get, Evict and Clear change them together.
 */
#include "platform/render/TextureCache.h"

#include <string>
#include <vector>

#include "platform/core/Debug.h"

namespace {
// The renderer's own first 32-bit format: uploading in it spares a conversion on every blit of
// the software renderer.
Uint32 PreferredFormat(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0)
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
      if (SDL_BITSPERPIXEL(info.texture_formats[i]) == 32 && SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[i]))
        return info.texture_formats[i];
  return SDL_PIXELFORMAT_ARGB8888;
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, size_t maxBytes)
    : renderer_(renderer), format_(PreferredFormat(renderer)), maxBytes_(maxBytes) {}

TextureCache::~TextureCache() {
  Clear();
  if (white_) SDL_DestroyTexture(white_);
}

// The white texture is not counted in bytes_ and stays; the destructor frees it.
void TextureCache::Clear() {
  for (auto& [key, slot] : entries_)
    if (slot.entry.texture) SDL_DestroyTexture(slot.entry.texture);
  entries_.clear();
  uses_.clear();
  bytes_ = 0;
}

void TextureCache::Evict(const Texture2D* key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  if (it->second.entry.texture) SDL_DestroyTexture(it->second.entry.texture);
  bytes_ -= it->second.bytes;
  // The list node goes first, because its iterator is stored in the slot that the next line
  // destroys.
  uses_.erase(it->second.use);
  entries_.erase(it);
}

TextureCache::Entry TextureCache::Get(const std::shared_ptr<Texture2D>& picture) {
  if (!picture) return {};
  const Texture2D* key = picture.get();
  if (auto it = entries_.find(key); it != entries_.end()) {
    Slot& slot = it->second;
    if (slot.picture.lock() == picture && slot.version == picture->Version()) {
      uses_.splice(uses_.begin(), uses_, slot.use);
      return slot.entry;
    }
    Evict(key);
  }
  if (!picture->IsValid()) return {};
  int w = picture->Width(), h = picture->Height();
  const std::vector<uint8_t>& rgba = picture->Pixels();
  Entry entry;
  entry.opaque = true;
  // Starts at 3, the alpha byte of the first RGBA pixel; one value below 255 settles it.
  for (size_t i = 3; i < rgba.size(); i += 4)
    if (rgba[i] != 255) {
      entry.opaque = false;
      break;
    }
  entry.texture = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STATIC, w, h);
  if (entry.texture) {
    std::vector<uint8_t> converted(size_t(w) * size_t(h) * 4);
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4, format_, converted.data(), w * 4);
    SDL_UpdateTexture(entry.texture, nullptr, converted.data(), w * 4);
    SDL_SetTextureScaleMode(entry.texture,
                            picture->filterMode == FilterMode::POINT ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  } else {
    Debug::LogError("TextureCache: cannot make a " + std::to_string(w) + "x" + std::to_string(h) +
                    " texture for \"" + picture->Path() + "\": " + SDL_GetError());
  }
  // A 1024 x 1024 picture counts as 4 MiB, so the default limit of 256 MiB holds 64 of them.
  size_t bytes = size_t(w) * size_t(h) * 4;
  // Make room first; the picture being drawn now always gets its slot, even when it alone is over.
  while (!uses_.empty() && bytes_ + bytes > maxBytes_) Evict(uses_.back());
  uses_.push_front(key);
  // An entry whose texture could not be made is stored too, so the error is not logged on every
  // draw.
  entries_[key] = Slot{picture, picture->Version(), entry, bytes, uses_.begin()};
  bytes_ += bytes;
  return entry;
}

SDL_Texture* TextureCache::White() {
  if (!white_) {
    white_ = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STATIC, 1, 1);
    // All bits set is opaque white in any order of the channels, so no conversion is needed.
    Uint32 pixel = 0xFFFFFFFF;
    if (white_) SDL_UpdateTexture(white_, nullptr, &pixel, 4);
  }
  return white_;
}
