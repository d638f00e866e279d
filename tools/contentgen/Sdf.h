#pragma once
// Signed distance functions for the art drawn by contentgen: a shape is a function from a point to
// its distance from the outline, negative inside. The painters combine them (union, intersection,
// insets, rings) and the raster turns distance into coverage, which gives anti-aliased edges
// without supersampling. Coordinates are the raster's unit space: y grows downwards.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

struct Vec2 {
  float x = 0, y = 0;
  Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(float s) const { return {x * s, y * s}; }
  Vec2 operator/(float s) const { return {x / s, y / s}; }
};

namespace sdf {

constexpr float PI = std::numbers::pi_v<float>;

inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float Length(Vec2 a) { return std::sqrt(Dot(a, a)); }
// The point turned by the angle (radians, clockwise on screen since y points down).
inline Vec2 Rotate(Vec2 p, float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

inline float Union(float a, float b) { return std::min(a, b); }
inline float Intersect(float a, float b) { return std::max(a, b); }
inline float Subtract(float a, float b) { return std::max(a, -b); }
// The band of the given half width around an outline.
inline float Ring(float d, float halfWidth) { return std::abs(d) - halfWidth; }

inline float Circle(Vec2 p, float r) { return Length(p) - r; }

inline float RoundBox(Vec2 p, Vec2 half, float radius) {
  Vec2 q{std::abs(p.x) - half.x + radius, std::abs(p.y) - half.y + radius};
  Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// A segment from a to b thickened to the radius.
inline float Capsule(Vec2 p, Vec2 a, Vec2 b, float radius) {
  Vec2 pa = p - a, ba = b - a;
  float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
  return Length(pa - ba * h) - radius;
}

// Any simple polygon (vertices in order, either winding).
inline float Polygon(Vec2 p, const std::vector<Vec2>& v) {
  float d = Dot(p - v[0], p - v[0]);
  float sign = 1.0f;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    Vec2 e = v[j] - v[i], w = p - v[i];
    Vec2 b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
    d = std::min(d, Dot(b, b));
    bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
  }
  return sign * std::sqrt(d);
}

// Vertices of a regular polygon of the circumradius, first vertex at the angle (0 = straight up).
inline std::vector<Vec2> RegularVertices(int sides, float radius, float startAngle = 0) {
  std::vector<Vec2> v;
  for (int i = 0; i < sides; ++i) {
    float a = startAngle + 2 * PI * float(i) / float(sides);
    v.push_back({radius * std::sin(a), -radius * std::cos(a)});
  }
  return v;
}

// Vertices of a star with the given points, outer and inner radius, one point straight up.
inline std::vector<Vec2> StarVertices(int points, float outer, float inner) {
  std::vector<Vec2> v;
  for (int i = 0; i < points * 2; ++i) {
    float a = PI * float(i) / float(points);
    float r = i % 2 == 0 ? outer : inner;
    v.push_back({r * std::sin(a), -r * std::cos(a)});
  }
  return v;
}

// A heart about one unit tall, its tip at (0, 0.5) and its lobes above.
inline float Heart(Vec2 p) {
  // Worked in a frame with y up and the tip at the origin: lobes are circles, the point a square.
  Vec2 q{std::abs(p.x), 0.5f - p.y};
  auto dot2 = [](Vec2 a) { return Dot(a, a); };
  if (q.y + q.x > 1.0f) return std::sqrt(dot2(q - Vec2{0.25f, 0.75f})) - std::sqrt(2.0f) / 4.0f;
  float m = std::max(q.x + q.y, 0.0f) * 0.5f;
  return std::sqrt(std::min(dot2(q - Vec2{0.0f, 1.0f}), dot2(q - Vec2{m, m}))) * (q.x - q.y > 0 ? 1.0f : -1.0f);
}

// The part of the plane between two directions (angles from straight up, clockwise), for pie
// slices narrower than a half turn.
inline float Wedge(Vec2 p, float fromAngle, float toAngle) {
  Vec2 n1{-std::cos(fromAngle), -std::sin(fromAngle)};
  Vec2 n2{std::cos(toAngle), std::sin(toAngle)};
  // Normals point out of the slice; the direction at angle a is (sin a, -cos a).
  return std::max(Dot(p, n1), Dot(p, n2));
}

// Repeats the coordinate with the period, centred on zero.
inline float Repeat(float x, float period) { return x - period * std::round(x / period); }

}  // namespace sdf
