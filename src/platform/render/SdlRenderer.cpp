#include "platform/render/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "platform/render/FrameLook.h"
#include "platform/ui/Canvas.h"

namespace {
Uint8 Byte(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Edges rounded one by one, so that parts sharing an edge meet without a gap or an overlap.
SDL_Rect Pixels(const UiRect& r) {
  int x0 = int(std::lround(r.min.x)), y0 = int(std::lround(r.min.y));
  int x1 = int(std::lround(r.max.x)), y1 = int(std::lround(r.max.y));
  return {x0, y0, x1 - x0, y1 - y0};
}

SDL_Rect ClipTo(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect r;
  if (!SDL_IntersectRect(&a, &b, &r)) r = {a.x, a.y, 0, 0};
  return r;
}

UiRect Mirror(UiRect part, const UiRect& whole, bool flipX, bool flipY) {
  if (flipX) part = {{whole.min.x + whole.max.x - part.max.x, part.min.y}, {whole.min.x + whole.max.x - part.min.x, part.max.y}};
  if (flipY) part = {{part.min.x, whole.min.y + whole.max.y - part.max.y}, {part.max.x, whole.min.y + whole.max.y - part.min.y}};
  return part;
}

// A point turned counter-clockwise on screen (y down) about pivot.
SDL_FPoint Turn(glm::vec2 p, glm::vec2 pivot, float degrees) {
  if (degrees == 0.0f) return {p.x, p.y};
  float a = degrees * float(M_PI) / 180.0f, c = std::cos(a), s = std::sin(a);
  glm::vec2 d = p - pivot;
  return {pivot.x + d.x * c + d.y * s, pivot.y - d.x * s + d.y * c};
}

SDL_RendererFlip Flip(const DrawCommand& c) {
  return SDL_RendererFlip((c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0));
}

SDL_Color ColourOf(const Color& c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer), textures_(renderer), slices_(renderer), texts_(renderer) {
  // GPU scissors cut a stretched copy without changing its sampling; SDL's software blitter does not.
  SDL_RendererInfo info;
  stretchExactly_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

bool SdlRenderer::Draw(const std::vector<DrawCommand>& commands) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  drawn_ = changes_.Update(commands, w, h);
  if (drawn_.w <= 0 || drawn_.h <= 0) {
    drawn_ = {0, 0, 0, 0};
    return false;
  }
  DrawArea(changes_.Shown(), drawn_, drawn_.w == w && drawn_.h == h);
  return true;
}

void SdlRenderer::DrawAlways(const std::vector<DrawCommand>& commands) {
  changes_.Forget();
  Draw(commands);
  // Whoever draws whole frames may draw something else in between (a capture at another size):
  // the next Draw does not trust what is on the output.
  changes_.Forget();
}

void SdlRenderer::DrawArea(const std::vector<DrawCommand>& commands, const SDL_Rect& area, bool whole) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  const Color& bars = FrameLook::Current().bars;
  SDL_SetRenderDrawColor(renderer_, Byte(bars.r), Byte(bars.g), Byte(bars.b), 255);
  if (whole) {
    SDL_RenderClear(renderer_);
  } else {
    // A clear would ignore the clip rectangle: the area is filled instead.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, &area);
  }
  glm::vec2 offset = Canvas::ScreenOffset();
  float scale = Canvas::ScaleFactor();
  SDL_Rect picture = ClipTo(area, Pixels({offset, offset + glm::vec2(Canvas::kReferenceWidth, Canvas::kReferenceHeight) * scale}));
  for (const DrawCommand& c : commands) {
    SDL_Rect bounds = ChangedArea::Bounds(c);
    if (whole || SDL_HasIntersection(&area, &bounds)) DrawOne(c, picture);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::DrawOne(const DrawCommand& c, const SDL_Rect& picture) {
  clip_ = c.clipped ? ClipTo(picture, Pixels(c.clip)) : picture;
  if (clip_.w <= 0 || clip_.h <= 0) return;
  SDL_RenderSetClipRect(renderer_, &clip_);
  switch (c.kind) {
    case DrawCommand::Kind::FILL: DrawFill(c); break;
    case DrawCommand::Kind::IMAGE: DrawImage(c); break;
    case DrawCommand::Kind::PIE: DrawPie(c); break;
    case DrawCommand::Kind::TEXT: DrawText(c); break;
  }
}

void SdlRenderer::DrawFill(const DrawCommand& c) {
  SDL_Color colour = ColourOf(c.color);
  if (c.rotation == 0.0f) {
    SDL_SetRenderDrawBlendMode(renderer_, colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
    SDL_Rect r = Pixels(c.dest);
    SDL_RenderFillRect(renderer_, &r);
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  glm::vec2 corners[4] = {c.dest.min, {c.dest.max.x, c.dest.min.y}, c.dest.max, {c.dest.min.x, c.dest.max.y}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = {Turn(corners[i], c.pivot, c.rotation), colour, {0.0f, 0.0f}};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

void SdlRenderer::CopyPart(const DrawCommand& c, SDL_Texture* texture, const SDL_Rect& source, const UiRect& part,
                           const std::shared_ptr<Texture2D>& picture, bool stretchWhole) {
  if (source.w <= 0 || source.h <= 0) return;
  UiRect placed = Mirror(part, c.dest, c.flipX, c.flipY);
  if (c.rotation == 0.0f && !c.flipX && !c.flipY) {
    SDL_Rect d = Pixels(placed);
    if (d.w <= 0 || d.h <= 0) return;
    SDL_Rect shown;
    bool cut = SDL_IntersectRect(&d, &clip_, &shown) && !SDL_RectEquals(&shown, &d);
    if (stretchWhole && cut && (d.w != source.w || d.h != source.h)) {
      // The software renderer samples a stretched copy that a clip cuts differently from the same
      // copy uncut, which would show as a seam where a redrawn part meets the rest: the picture is
      // stretched whole first and then copied one to one.
      CopyStretched(texture, source, d, picture);
      return;
    }
    SDL_RenderCopy(renderer_, texture, &source, &d);
    return;
  }
  SDL_FRect d{placed.min.x, placed.min.y, placed.Size().x, placed.Size().y};
  SDL_FPoint centre{c.pivot.x - placed.min.x, c.pivot.y - placed.min.y};
  SDL_RenderCopyExF(renderer_, texture, &source, &d, -double(c.rotation), &centre, Flip(c));
}

void SdlRenderer::CopyStretched(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& dest,
                                const std::shared_ptr<Texture2D>& picture) {
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_GetTextureColorMod(texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(texture, &a);
  SDL_GetTextureBlendMode(texture, &blend);
  // One part as a slicing: empty outer columns and rows, the whole picture part in the middle.
  SliceCache::Slicing one;
  one.source = {source.x, source.x, source.x + source.w, source.x + source.w,
                source.y, source.y, source.y + source.h, source.y + source.h};
  one.dest = {0, 0, dest.w, dest.w, 0, 0, dest.h, dest.h};
  SDL_Texture* stretched = picture ? slices_.Get(picture, texture, one) : slices_.Render(texture, one);
  if (stretched) {
    SDL_SetTextureColorMod(stretched, r, g, b);
    SDL_SetTextureAlphaMod(stretched, a);
    SDL_SetTextureBlendMode(stretched, blend);
    SDL_RenderCopy(renderer_, stretched, nullptr, &dest);
    if (!picture) SDL_DestroyTexture(stretched);  // a run of text: stretched for this copy only
  } else {
    SDL_RenderCopy(renderer_, texture, &source, &dest);
  }
  // The source keeps its own settings for the copies that follow.
  SDL_SetTextureColorMod(texture, r, g, b);
  SDL_SetTextureAlphaMod(texture, a);
  SDL_SetTextureBlendMode(texture, blend);
}

void SdlRenderer::DrawImage(const DrawCommand& c) {
  TextureCache::Entry entry = textures_.Get(c.texture);
  if (!entry.texture) return;
  if (c.border != glm::vec4(0.0f)) {
    DrawSliced(c, entry);
    return;
  }
  Modulate(c, entry.texture, entry.opaque);
  CopyPart(c, entry.texture, Pixels(c.source), c.dest, c.texture, stretchExactly_);
}

void SdlRenderer::Modulate(const DrawCommand& c, SDL_Texture* texture, bool opaque) {
  SDL_Color colour = ColourOf(c.color);
  SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
  SDL_SetTextureAlphaMod(texture, colour.a);
  // A turned picture leaves corners to fill, so only an upright opaque one may skip blending.
  opaque = opaque && colour.a == 255 && c.rotation == 0.0f;
  SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void SdlRenderer::DrawSliced(const DrawCommand& c, const TextureCache::Entry& entry) {
  SDL_Texture* texture = entry.texture;
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  // Picture columns and rows (y down: the top border is border.w, the bottom one border.y).
  float sl = std::min(c.border.x, float(tw)), sr = std::min(c.border.z, float(tw) - sl);
  float st = std::min(c.border.w, float(th)), sb = std::min(c.border.y, float(th) - st);
  int sx[4] = {0, int(sl), tw - int(sr), tw}, sy[4] = {0, int(st), th - int(sb), th};
  // Screen borders, shrunk together when the rectangle is too small for both.
  glm::vec2 size = c.dest.Size();
  float dl = sl * c.borderScale.x, dr = sr * c.borderScale.x, dt = st * c.borderScale.y, db = sb * c.borderScale.y;
  if (dl + dr > size.x && dl + dr > 0) {
    float k = size.x / (dl + dr);
    dl *= k;
    dr *= k;
  }
  if (dt + db > size.y && dt + db > 0) {
    float k = size.y / (dt + db);
    dt *= k;
    db *= k;
  }
  float dx[4] = {c.dest.min.x, c.dest.min.x + dl, c.dest.max.x - dr, c.dest.max.x};
  float dy[4] = {c.dest.min.y, c.dest.min.y + dt, c.dest.max.y - db, c.dest.max.y};
  if (sliceCaching_) {
    // The panel at its whole-pixel size, its part edges rounded as the nine copies would round them.
    SDL_Rect whole = Pixels(c.dest);
    SliceCache::Slicing slicing;
    for (int i = 0; i < 4; ++i) {
      slicing.source[i] = sx[i];
      slicing.source[4 + i] = sy[i];
      slicing.dest[i] = int(std::lround(dx[i])) - whole.x;
      slicing.dest[4 + i] = int(std::lround(dy[i])) - whole.y;
    }
    if (whole.w <= 0 || whole.h <= 0) return;
    if (SDL_Texture* panel = slices_.Get(c.texture, texture, slicing)) {
      Modulate(c, panel, entry.opaque);
      CopyPart(c, panel, {0, 0, whole.w, whole.h}, c.dest);
      return;
    }
  }
  Modulate(c, texture, entry.opaque);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      SDL_Rect source{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
      UiRect part{{dx[col], dy[row]}, {dx[col + 1], dy[row + 1]}};
      if (part.Size().x > 0.0f && part.Size().y > 0.0f) CopyPart(c, texture, source, part);
    }
}

void SdlRenderer::DrawPie(const DrawCommand& c) {
  SDL_Texture* texture = nullptr;
  float tw = 1.0f, th = 1.0f;
  if (c.texture) {
    TextureCache::Entry entry = textures_.Get(c.texture);
    if (!entry.texture) return;
    texture = entry.texture;
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    tw = float(std::max(w, 1));
    th = float(std::max(h, 1));
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  // The pie is cut in the unit square (u, v in -1..1, v up) so that half a fill is half the
  // rectangle whatever its shape; its rim follows the square's edges through the corners.
  const float startAngles[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
  float start = startAngles[std::clamp(c.fillOrigin, 0, 3)];
  float sweep = std::clamp(c.fillAmount, 0.0f, 1.0f) * 360.0f * (c.clockwise ? -1.0f : 1.0f);
  std::vector<float> angles{start};
  float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
  std::vector<float> corners;
  for (float a = -405.0f; a < 540.0f; a += 90.0f)
    if (a > lo && a < hi) corners.push_back(a);
  if (c.clockwise) std::reverse(corners.begin(), corners.end());
  angles.insert(angles.end(), corners.begin(), corners.end());
  angles.push_back(start + sweep);

  SDL_Color colour = ColourOf(c.color);
  glm::vec2 centre = c.dest.Center(), half = c.dest.Size() * 0.5f;
  auto vertex = [&](float u, float v) {
    glm::vec2 p{centre.x + (c.flipX ? -u : u) * half.x, centre.y - (c.flipY ? -v : v) * half.y};
    SDL_FPoint tex{(c.source.min.x + (u + 1.0f) * 0.5f * c.source.Size().x) / tw,
                   (c.source.min.y + (1.0f - v) * 0.5f * c.source.Size().y) / th};
    return SDL_Vertex{Turn(p, c.pivot, c.rotation), colour, tex};
  };
  std::vector<SDL_Vertex> vertices{vertex(0.0f, 0.0f)};
  for (float a : angles) {
    float r = a * float(M_PI) / 180.0f, cu = std::cos(r), sv = std::sin(r);
    float k = 1.0f / std::max(std::abs(cu), std::abs(sv));
    vertices.push_back(vertex(cu * k, sv * k));
  }
  std::vector<int> indices;
  for (int i = 1; i + 1 < int(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
  SDL_RenderGeometry(renderer_, texture, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()));
}

void SdlRenderer::DrawText(const DrawCommand& c) {
  TextRenderer::Run run = texts_.Get(c);
  if (!run.texture) return;
  SDL_SetTextureAlphaMod(run.texture, Byte(c.color.a));
  glm::vec2 size = glm::vec2(float(run.width), float(run.height)) * c.textScale;
  int row = int(c.alignment) / 3, col = int(c.alignment) % 3;
  glm::vec2 room = c.dest.Size() - size;
  glm::vec2 at{c.dest.min.x + room.x * 0.5f * float(col), c.dest.min.y + room.y * 0.5f * float(row)};
  // Text that does not fit is cut at the label's edges, keeping the side it is aligned to.
  UiRect placed{at, at + size};
  UiRect shown{glm::max(placed.min, c.dest.min), glm::min(placed.max, c.dest.max)};
  if (shown.Size().x <= 0.0f || shown.Size().y <= 0.0f) return;
  glm::vec2 from = (shown.min - placed.min) / c.textScale, to = (shown.max - placed.min) / c.textScale;
  SDL_Rect source = Pixels({from, to});
  source.w = std::min(source.w, run.width - source.x);
  source.h = std::min(source.h, run.height - source.y);
  CopyPart(c, run.texture, source, shown, nullptr, stretchExactly_);
}
