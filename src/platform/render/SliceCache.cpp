/*
 * Renders a picture cut into three columns and three rows as one texture, and keeps the results
 * within a byte budget. Get looks for a kept panel and moves it to the front of the use list; on a
 * miss it calls Render, evicts from the back of the list until the new panel fits, and stores it.
 * The map, the list and the byte total describe the same panels, so they change together.
 */
#include "platform/render/SliceCache.h"

#include <functional>
#include <string>

#include "platform/core/Debug.h"

SliceCache::SliceCache(SDL_Renderer* renderer, size_t maxBytes) : renderer_(renderer), maxBytes_(maxBytes) {}

SliceCache::~SliceCache() { Clear(); }

size_t SliceCache::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<const void*>()(k.picture) ^ (std::hash<uint64_t>()(k.version) * 31);
  for (int v : k.slicing.source) h = h * 1000003 ^ size_t(v);
  for (int v : k.slicing.dest) h = h * 1000003 ^ size_t(v);
  return h;
}

void SliceCache::Clear() {
  for (auto& [key, slot] : entries_)
    if (slot.texture) SDL_DestroyTexture(slot.texture);
  entries_.clear();
  uses_.clear();
  bytes_ = 0;
}

void SliceCache::Evict(const Key& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  if (it->second.texture) SDL_DestroyTexture(it->second.texture);
  bytes_ -= it->second.bytes;
  // key may be a reference into this list (Get passes uses_.back()), so it is dead after this
  // line; the map entry is therefore erased by its iterator.
  uses_.erase(it->second.use);
  entries_.erase(it);
}

SDL_Texture* SliceCache::Get(const std::shared_ptr<Texture2D>& picture, SDL_Texture* texture, const Slicing& slicing) {
  if (!picture || !texture) return nullptr;
  Key key{picture.get(), picture->Version(), slicing};
  if (auto it = entries_.find(key); it != entries_.end()) {
    // An expired weak pointer locks to null, which cannot equal the picture checked above.
    if (it->second.picture.lock() == picture) {
      uses_.splice(uses_.begin(), uses_, it->second.use);
      return it->second.texture;
    }
    Evict(key);  // another picture now at the same address
  }
  int w = slicing.dest[3], h = slicing.dest[7];
  if (w <= 0 || h <= 0) return nullptr;
  SDL_Texture* panel = Render(texture, slicing);
  if (!panel) return nullptr;
  // A panel larger than the whole budget empties the cache and is still kept, alone, until the
  // next one is stored.
  size_t bytes = size_t(w) * size_t(h) * 4;
  while (!uses_.empty() && bytes_ + bytes > maxBytes_) Evict(uses_.back());
  uses_.push_front(key);
  entries_[key] = Slot{picture, panel, bytes, uses_.begin()};
  bytes_ += bytes;
  return panel;
}

SDL_Texture* SliceCache::Render(SDL_Texture* texture, const Slicing& s) {
  Uint32 format = 0;
  SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
  int w = s.dest[3], h = s.dest[7];
  SDL_Texture* panel = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!panel) {
    Debug::LogError("SliceCache: cannot make a " + std::to_string(w) + "x" + std::to_string(h) +
                    " panel: " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureScaleMode(panel, SDL_ScaleModeLinear);
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  SDL_Rect clip;
  SDL_bool clipped = SDL_RenderIsClipEnabled(renderer_);
  SDL_RenderGetClipRect(renderer_, &clip);
  SDL_SetRenderTarget(renderer_, panel);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  // The parts are copied as they are (no tint, no blending): the tint and the blend come when
  // the panel is drawn, as a single scaled copy would have them.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  // These settings stay on the source texture afterwards; CopyStretched saves and restores its own
  // around the call.
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      // With source x edges 0, 10, 50, 60, column 1 starts at 10 and is 40 wide; the y edges sit
      // four places further on.
      SDL_Rect source{s.source[col], s.source[4 + row], s.source[col + 1] - s.source[col],
                      s.source[5 + row] - s.source[4 + row]};
      SDL_Rect dest{s.dest[col], s.dest[4 + row], s.dest[col + 1] - s.dest[col], s.dest[5 + row] - s.dest[4 + row]};
      if (source.w > 0 && source.h > 0 && dest.w > 0 && dest.h > 0) SDL_RenderCopy(renderer_, texture, &source, &dest);
    }
  // The clip is set on whichever target is current, so the target goes back first.
  SDL_SetRenderTarget(renderer_, target);
  SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
  return panel;
}
