#pragma once
// Sliced panels drawn once at their size on screen: the nine parts of a sliced picture are copied
// into a texture of the panel's whole-pixel size, which the renderer then draws as one picture,
// instead of nine scaled, blended copies every frame. A bounded cache, least recently used out
// first, keyed by the picture, its version and the slicing in whole pixels (the column and row
// edges in the picture and on screen), so a panel that changes size or border gets a new entry.
// Pictures are held weakly, as TextureCache holds them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>

#include <SDL.h>

#include "platform/resources/Texture2D.h"

class SliceCache {
public:
  // Column and row edges: in the picture (source) and on screen relative to the panel's corner
  // (dest; dest[3] is the panel's width, dest[7] its height). x edges first, then y edges.
  struct Slicing {
    std::array<int, 8> source{};
    std::array<int, 8> dest{};
    bool operator==(const Slicing&) const = default;
  };

  // maxBytes bounds the texture memory kept (4 bytes a pixel).
  explicit SliceCache(SDL_Renderer* renderer, size_t maxBytes = size_t(64) << 20);
  ~SliceCache();
  SliceCache(const SliceCache&) = delete;
  SliceCache& operator=(const SliceCache&) = delete;

  // The panel for this picture (drawn from its SDL texture) sliced so, rendered now if needed;
  // null when SDL cannot make it. Leaves the renderer's target and clip as they were.
  SDL_Texture* Get(const std::shared_ptr<Texture2D>& picture, SDL_Texture* texture, const Slicing& slicing);
  // The slicing rendered into a new target texture that the caller owns (null when SDL cannot).
  SDL_Texture* Render(SDL_Texture* texture, const Slicing& s);
  size_t Count() const { return entries_.size(); }
  size_t Bytes() const { return bytes_; }
  void Clear();

private:
  struct Key {
    const Texture2D* picture;
    uint64_t version;
    Slicing slicing;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Slot {
    std::weak_ptr<Texture2D> picture;
    SDL_Texture* texture = nullptr;
    size_t bytes = 0;
    std::list<Key>::iterator use;
  };
  void Evict(const Key& key);

  SDL_Renderer* renderer_;
  size_t maxBytes_;
  size_t bytes_ = 0;
  std::unordered_map<Key, Slot, KeyHash> entries_;
  std::list<Key> uses_;  // most recent first
};
