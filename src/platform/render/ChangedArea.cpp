/*
 * Finds the rectangle that has to be redrawn by comparing a new command list with the stored one.
 * Update trims the matching start and end of both lists, turns the differing commands into pixel
 * rectangles through Bounds, merges those and cuts the result to the output. The stored list
 * changes in the same pass, so the returned rectangle has to be drawn before the next call, or
 * that change is lost.
 */
#include "platform/render/ChangedArea.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace {
// An empty side yields the other one, so the {0, 0, 0, 0} that Update starts from does not pull
// the result towards the origin.
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  if (a.w <= 0 || a.h <= 0) return b;
  if (b.w <= 0 || b.h <= 0) return a;
  SDL_Rect r;
  SDL_UnionRect(&a, &b, &r);
  return r;
}

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect r;
  if (!SDL_IntersectRect(&a, &b, &r)) r = {0, 0, 0, 0};
  return r;
}

// The size comes from the rounded edges: x from 0.4 to 10.6 gives 0 and 11, so 11 wide, and
// neighbours sharing an edge leave no gap.
SDL_Rect Rounded(const UiRect& r) {
  int x0 = int(std::lround(r.min.x)), y0 = int(std::lround(r.min.y));
  int x1 = int(std::lround(r.max.x)), y1 = int(std::lround(r.max.y));
  return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

SDL_Rect ChangedArea::Bounds(const DrawCommand& c) {
  SDL_Rect r;
  if (c.rotation == 0.0f && !c.flipX && !c.flipY && c.kind != DrawCommand::Kind::PIE) {
    // Drawn through whole-pixel rectangles inside dest: dest's own rounded edges.
    r = Rounded(c.dest);
  } else {
    float a = c.rotation * float(M_PI) / 180.0f, cs = std::cos(a), sn = std::sin(a);
    glm::vec2 lo{INFINITY}, hi{-INFINITY};
    for (glm::vec2 p : {c.dest.min, glm::vec2(c.dest.max.x, c.dest.min.y), c.dest.max, glm::vec2(c.dest.min.x, c.dest.max.y)}) {
      glm::vec2 d = p - c.pivot;
      // With y down this turns counter-clockwise: at 90 degrees a corner at d = (1, 0) lands at
      // (0, -1) from the pivot, above it.
      glm::vec2 q{c.pivot.x + d.x * cs + d.y * sn, c.pivot.y - d.x * sn + d.y * cs};
      lo = glm::min(lo, q);
      hi = glm::max(hi, q);
    }
    // A pixel either side for the rasteriser's rounding.
    int x0 = int(std::floor(lo.x)) - 1, y0 = int(std::floor(lo.y)) - 1;
    int x1 = int(std::ceil(hi.x)) + 1, y1 = int(std::ceil(hi.y)) + 1;
    r = {x0, y0, x1 - x0, y1 - y0};
  }
  if (c.clipped) r = Intersect(r, Rounded(c.clip));
  if (r.w <= 0 || r.h <= 0) r = {0, 0, 0, 0};
  return r;
}

SDL_Rect ChangedArea::Update(const std::vector<DrawCommand>& commands, int w, int h) {
  const SDL_Rect output{0, 0, w, h};
  if (!valid_ || w != width_ || h != height_) {
    valid_ = true;
    width_ = w;
    height_ = h;
    shown_ = commands;
    return output;
  }
  auto like = [](const DrawCommand& a, const DrawCommand& b) { return a.DrawsLike(b); };
  size_t oldSize = shown_.size(), newSize = commands.size();
  size_t head = 0;
  while (head < oldSize && head < newSize && like(shown_[head], commands[head])) ++head;
  size_t tail = 0;
  // Counting only what head left over keeps a command out of both runs: going from A A A to A A,
  // head is 2 and tail stops at 0.
  while (tail < oldSize - head && tail < newSize - head && like(shown_[oldSize - 1 - tail], commands[newSize - 1 - tail]))
    ++tail;
  SDL_Rect changed{0, 0, 0, 0};
  if (oldSize == newSize) {
    // Same length: only the pairs that differ count, so two small changes far apart in the list
    // do not drag everything drawn between them along.
    for (size_t i = head; i < newSize - tail; ++i)
      if (!like(shown_[i], commands[i])) {
        changed = Union(changed, Union(Bounds(shown_[i]), Bounds(commands[i])));
        shown_[i] = commands[i];
      }
  } else {
    for (size_t i = head; i < oldSize - tail; ++i) changed = Union(changed, Bounds(shown_[i]));
    for (size_t i = head; i < newSize - tail; ++i) changed = Union(changed, Bounds(commands[i]));
    // Built apart from shown_, because both its head and its tail are still copied from there.
    std::vector<DrawCommand> kept(shown_.begin(), shown_.begin() + long(head));
    kept.insert(kept.end(), commands.begin() + long(head), commands.begin() + long(newSize - tail));
    kept.insert(kept.end(), shown_.end() - long(tail), shown_.end());
    shown_ = std::move(kept);
  }
  changed = Intersect(changed, output);
  if (double(changed.w) * double(changed.h) > double(wholeShare) * double(w) * double(h)) return output;
  return changed;
}
