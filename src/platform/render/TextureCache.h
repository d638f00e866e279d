#pragma once
// The SDL textures of one renderer, made from Texture2D pictures on first draw and kept while
// they are used: a bounded cache, least recently used out first, keyed by the picture and its
// version (Texture2D::Apply bumps it, so an edited capture is uploaded again). The cache holds
// its pictures weakly: a picture that nobody holds any more can never be mistaken for a new one
// made at the same address. It also knows whether a picture is fully opaque, so that it can be
// drawn without blending.
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>

#include <SDL.h>

#include "platform/resources/Texture2D.h"

class TextureCache {
public:
  struct Entry {
    SDL_Texture* texture = nullptr;
    bool opaque = false;  // every pixel has alpha 255
  };

  // maxBytes bounds the texture memory kept (4 bytes a pixel).
  explicit TextureCache(SDL_Renderer* renderer, size_t maxBytes = size_t(256) << 20);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture for the picture at this version, made now if needed; null (texture empty) when the
  // picture has no pixels or SDL cannot make it.
  Entry Get(const std::shared_ptr<Texture2D>& picture);
  // The 1 x 1 white texture that plain colours are drawn with where a rectangle cannot be filled.
  SDL_Texture* White();
  size_t Count() const { return entries_.size(); }
  size_t Bytes() const { return bytes_; }
  void Clear();

private:
  struct Slot {
    std::weak_ptr<Texture2D> picture;
    uint64_t version = 0;
    Entry entry;
    size_t bytes = 0;
    std::list<const Texture2D*>::iterator use;
  };
  void Evict(const Texture2D* key);

  SDL_Renderer* renderer_;
  Uint32 format_;
  size_t maxBytes_;
  size_t bytes_ = 0;
  std::unordered_map<const Texture2D*, Slot> entries_;
  std::list<const Texture2D*> uses_;  // most recent first
  SDL_Texture* white_ = nullptr;
};
