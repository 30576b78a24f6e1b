#include "tools/assetmaker/Scenes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetmaker {

namespace {

const float kPi = 3.14159265358979f;

struct Rng {
  uint32_t s;
  explicit Rng(uint32_t seed) : s(seed * 2654435761u + 0x9e3779b9u) { next(); }
  uint32_t next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }
  float f(float lo = 0, float hi = 1) { return lo + (hi - lo) * float(next() % 100000) / 100000.0f; }
  int i(int lo, int hi) { return lo + int(next() % uint32_t(hi - lo + 1)); }
};

Rgba Hsv(float h, float s, float v) {
  h = std::fmod(h, 1.0f) * 6;
  if (h < 0) h += 6;
  int k = int(h);
  float f = h - k, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (k % 6) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
  }
}

void Sky(Canvas& c, Rng& r, float horizon, bool night) {
  float hue = r.f(0.52f, 0.62f);
  Rgba top = night ? Hsv(0.66f, 0.7f, 0.18f) : Hsv(hue, 0.6f, 0.85f);
  Rgba low = night ? Hsv(0.72f, 0.5f, 0.4f) : Hsv(hue - 0.04f, 0.25f, 1.0f);
  for (int y = 0; y < int(horizon) + 2 && y < c.height(); ++y) {
    Rgba col = Mix(top, low, y / std::max(1.0f, horizon));
    for (int x = 0; x < c.width(); ++x) c.set(x, y, col);
  }
}

void Sun(Canvas& c, float x, float y, float r, bool moon) {
  Rgba core = moon ? Rgba{0.95f, 0.95f, 0.85f, 1} : Rgba{1.0f, 0.86f, 0.3f, 1};
  for (int k = 4; k >= 1; --k) c.fillCircle(x, y, r * (1 + 0.25f * k), {core.r, core.g, core.b, 0.12f});
  c.fillCircle(x, y, r, core);
  if (moon) c.fillCircle(x + r * 0.4f, y - r * 0.2f, r * 0.85f, {0.3f, 0.3f, 0.5f, 0.6f});
}

void Cloud(Canvas& c, float x, float y, float s) {
  Rgba w{1, 1, 1, 0.92f};
  c.fillCircle(x, y, s * 0.5f, w);
  c.fillCircle(x + s * 0.5f, y - s * 0.2f, s * 0.6f, w);
  c.fillCircle(x + s * 1.05f, y, s * 0.45f, w);
  c.fillRoundRect(x - s * 0.3f, y, s * 1.7f, s * 0.45f, s * 0.2f, w);
}

void Mountains(Canvas& c, Rng& r, float base, float height, Rgba col) {
  const int n = r.i(3, 5);
  const float w = float(c.width());
  for (int k = 0; k < n; ++k) {
    float cx = w * (k + r.f(0.1f, 0.9f)) / n, hw = w * r.f(0.18f, 0.32f), h = height * r.f(0.6f, 1.0f);
    Rgba m = Mix(col, Rgba{1, 1, 1, 1}, 0.08f * k);
    c.fillPolygon({cx - hw, base, cx, base - h, cx + hw, base}, m);
    c.fillPolygon({cx - hw * 0.22f, base - h * 0.78f, cx, base - h, cx + hw * 0.22f, base - h * 0.78f,
                   cx + hw * 0.08f, base - h * 0.72f, cx - hw * 0.05f, base - h * 0.8f},
                  {1, 1, 1, 0.95f});
  }
}

void Hills(Canvas& c, Rng& r, float base, Rgba col) {
  float a = r.f(20, 60), f = r.f(1.5f, 3.5f), ph = r.f(0, 6);
  c.fillSdf([&](float px, float py) { return (base + a * std::sin(px / c.width() * kPi * f + ph)) - py; },
            [&](float, float py) { return Mix(Lighten(col, 0.12f), Darken(col, 0.25f), (py - base) / (c.height() - base + 1)); },
            0, int(base - a - 2), c.width(), c.height());
}

void Tree(Canvas& c, float x, float ground, float s, Rgba leaf) {
  c.fillRect(x - s * 0.08f, ground - s * 0.6f, s * 0.16f, s * 0.6f, {0.45f, 0.28f, 0.12f, 1});
  c.fillCircle(x, ground - s * 0.8f, s * 0.38f, leaf);
  c.fillCircle(x - s * 0.22f, ground - s * 0.62f, s * 0.26f, Darken(leaf, 0.1f));
  c.fillCircle(x + s * 0.24f, ground - s * 0.64f, s * 0.27f, Lighten(leaf, 0.08f));
}

void Pine(Canvas& c, float x, float ground, float s, Rgba leaf) {
  c.fillRect(x - s * 0.06f, ground - s * 0.25f, s * 0.12f, s * 0.25f, {0.4f, 0.25f, 0.1f, 1});
  for (int k = 0; k < 3; ++k) {
    float y0 = ground - s * 0.2f - k * s * 0.28f, hw = s * (0.38f - k * 0.09f);
    c.fillPolygon({x - hw, y0, x, y0 - s * 0.45f, x + hw, y0}, Mix(leaf, Rgba{0, 0.2f, 0, 1}, 0.1f * k));
  }
}

void House(Canvas& c, Rng& r, float x, float ground, float s) {
  Rgba wall = Hsv(r.f(0, 1), 0.35f, 0.95f), roof = Hsv(r.f(0, 0.1f), 0.7f, 0.7f);
  c.fillRect(x, ground - s, s * 1.2f, s, wall);
  c.fillPolygon({x - s * 0.12f, ground - s, x + s * 0.6f, ground - s * 1.6f, x + s * 1.32f, ground - s}, roof);
  c.fillRect(x + s * 0.48f, ground - s * 0.5f, s * 0.26f, s * 0.5f, {0.45f, 0.3f, 0.2f, 1});
  for (int k = 0; k < 2; ++k) {
    float wx = x + s * (0.12f + 0.74f * k);
    c.fillRect(wx, ground - s * 0.78f, s * 0.24f, s * 0.24f, {0.55f, 0.8f, 1, 1});
    c.line(wx + s * 0.12f, ground - s * 0.78f, wx + s * 0.12f, ground - s * 0.54f, 2, {1, 1, 1, 1});
  }
}

void Flower(Canvas& c, float x, float y, float s, Rgba petal) {
  c.line(x, y, x, y + s * 2.2f, std::max(2.0f, s * 0.15f), {0.2f, 0.55f, 0.15f, 1});
  for (int k = 0; k < 6; ++k) {
    float a = k * kPi / 3;
    c.fillCircle(x + std::cos(a) * s * 0.6f, y + std::sin(a) * s * 0.6f, s * 0.45f, petal);
  }
  c.fillCircle(x, y, s * 0.4f, {1, 0.85f, 0.2f, 1});
}

void Fish(Canvas& c, float x, float y, float s, Rgba col, bool left) {
  float d = left ? -1.0f : 1.0f;
  c.fillSdf([=](float px, float py) {
    float dx = (px - x) / (s * 1.0f), dy = (py - y) / (s * 0.5f);
    return (std::sqrt(dx * dx + dy * dy) - 1) * s * 0.5f;
  }, col);
  c.fillPolygon({x - d * s * 0.9f, y, x - d * s * 1.5f, y - s * 0.5f, x - d * s * 1.5f, y + s * 0.5f}, Darken(col, 0.15f));
  c.fillCircle(x + d * s * 0.55f, y - s * 0.1f, s * 0.12f, {1, 1, 1, 1});
  c.fillCircle(x + d * s * 0.58f, y - s * 0.1f, s * 0.06f, {0, 0, 0, 1});
  for (int k = 0; k < 3; ++k) c.line(x - d * s * (0.3f - k * 0.25f), y - s * 0.4f, x - d * s * (0.3f - k * 0.25f), y + s * 0.4f, 2, Lighten(col, 0.3f));
}

void Nature(Canvas& c, Rng& r) {
  const float W = float(c.width()), H = float(c.height());
  const float horizon = H * r.f(0.42f, 0.55f);
  Sky(c, r, horizon + 40, false);
  Sun(c, W * r.f(0.15f, 0.85f), H * r.f(0.1f, 0.22f), W * 0.06f, false);
  for (int k = 0; k < 4; ++k) Cloud(c, W * r.f(0.0f, 0.85f), H * r.f(0.06f, 0.3f), W * r.f(0.05f, 0.09f));
  Mountains(c, r, horizon + 10, H * 0.3f, Hsv(r.f(0.55f, 0.75f), 0.3f, 0.55f));
  Hills(c, r, horizon, Hsv(r.f(0.22f, 0.33f), 0.55f, 0.65f));
  // A lake on one side, trees and houses on the other, flowers in front.
  bool lakeLeft = r.next() & 1;
  float lx = lakeLeft ? W * 0.05f : W * 0.5f;
  c.fillSdf([&](float px, float py) {
    float dx = (px - (lx + W * 0.22f)) / (W * 0.22f), dy = (py - (horizon + H * 0.2f)) / (H * 0.07f);
    return (std::sqrt(dx * dx + dy * dy) - 1) * H * 0.07f;
  }, [&](float px, float) { return Mix(Hsv(0.56f, 0.6f, 0.8f), Hsv(0.6f, 0.7f, 0.6f), (px - lx) / (W * 0.44f)); });
  for (int k = 0; k < 5; ++k) c.line(lx + W * (0.08f + 0.06f * k), horizon + H * (0.17f + 0.012f * k), lx + W * (0.16f + 0.06f * k), horizon + H * (0.17f + 0.012f * k), 3, {1, 1, 1, 0.6f});
  float tx = lakeLeft ? W * 0.55f : W * 0.05f;
  for (int k = 0; k < 6; ++k) {
    float x = tx + W * 0.07f * k + r.f(-10, 10), g = horizon + H * r.f(0.06f, 0.14f);
    if (k % 2) Pine(c, x, g, H * r.f(0.14f, 0.2f), Hsv(r.f(0.25f, 0.36f), 0.7f, 0.45f));
    else Tree(c, x, g, H * r.f(0.12f, 0.17f), Hsv(r.f(0.2f, 0.33f), 0.65f, 0.55f));
  }
  House(c, r, tx + W * 0.12f, horizon + H * 0.3f, H * 0.1f);
  for (int k = 0; k < 18; ++k)
    Flower(c, W * r.f(0.02f, 0.98f), H * r.f(0.78f, 0.93f), H * r.f(0.012f, 0.02f), Hsv(r.f(0, 1), 0.7f, 0.95f));
}

void Town(Canvas& c, Rng& r) {
  const float W = float(c.width()), H = float(c.height());
  bool night = r.next() % 3 == 0;
  Sky(c, r, H, night);
  if (night) {
    for (int k = 0; k < 120; ++k) c.fillCircle(r.f(0, W), r.f(0, H * 0.5f), r.f(1, 3), {1, 1, 0.9f, r.f(0.5f, 1)});
    Sun(c, W * r.f(0.6f, 0.9f), H * 0.12f, W * 0.05f, true);
  } else {
    Sun(c, W * r.f(0.1f, 0.4f), H * 0.12f, W * 0.05f, false);
    for (int k = 0; k < 3; ++k) Cloud(c, W * r.f(0.1f, 0.8f), H * r.f(0.08f, 0.2f), W * 0.07f);
  }
  for (int layer = 0; layer < 2; ++layer) {
    float x = -r.f(0, 40);
    float base = H * (layer ? 0.78f : 0.68f);
    while (x < W) {
      float bw = W * r.f(0.07f, 0.13f), bh = H * r.f(0.2f, 0.45f) * (layer ? 0.8f : 1.0f);
      Rgba col = Hsv(r.f(0, 1), layer ? 0.35f : 0.2f, night ? 0.35f : (layer ? 0.8f : 0.6f));
      c.fillRect(x, base - bh, bw, bh, col);
      if (r.next() % 3 == 0) c.fillPolygon({x, base - bh, x + bw / 2, base - bh - bw * 0.4f, x + bw, base - bh}, Darken(col, 0.2f));
      Rgba win = night ? Rgba{1, 0.9f, 0.4f, 1} : Rgba{0.7f, 0.88f, 1, 1};
      for (float wy = base - bh + 14; wy < base - 24; wy += 30)
        for (float wx = x + 8; wx < x + bw - 16; wx += 22)
          if (!night || r.next() % 3) c.fillRect(wx, wy, 12, 16, win);
      x += bw + r.f(2, 12);
    }
  }
  c.fillRect(0, H * 0.78f, W, H * 0.22f, {0.3f, 0.3f, 0.33f, 1});
  for (float x = 20; x < W; x += 120) c.fillRect(x, H * 0.88f, 60, 8, {1, 1, 0.9f, 1});
  for (int k = 0; k < 4; ++k) {
    float x = W * r.f(0.05f, 0.85f), y = H * r.f(0.8f, 0.93f);
    Rgba car = Hsv(r.f(0, 1), 0.8f, 0.85f);
    c.fillRoundRect(x, y, W * 0.11f, H * 0.035f, 8, car);
    c.fillRoundRect(x + W * 0.025f, y - H * 0.025f, W * 0.06f, H * 0.03f, 8, Lighten(car, 0.3f));
    c.fillCircle(x + W * 0.025f, y + H * 0.035f, H * 0.012f, {0.1f, 0.1f, 0.1f, 1});
    c.fillCircle(x + W * 0.085f, y + H * 0.035f, H * 0.012f, {0.1f, 0.1f, 0.1f, 1});
  }
}

void Garden(Canvas& c, Rng& r) {
  const float W = float(c.width()), H = float(c.height());
  Sky(c, r, H * 0.35f, false);
  Hills(c, r, H * 0.3f, Hsv(0.3f, 0.5f, 0.7f));
  // Flower beds in stripes of different colours, a path, a fence and a pond.
  int beds = 6;
  for (int b = 0; b < beds; ++b) {
    float y0 = H * (0.4f + 0.1f * b);
    Rgba petal = Hsv(float(b) / beds + r.f(0, 0.05f), 0.75f, 0.95f);
    for (int k = 0; k < 14; ++k) Flower(c, W * (k + r.f(0.1f, 0.9f)) / 14, y0 + r.f(0, H * 0.04f), H * 0.014f * (1 + 0.2f * b), petal);
  }
  c.fillPolygon({W * 0.45f, H, W * 0.55f, H, W * 0.52f, H * 0.36f, W * 0.5f, H * 0.36f}, {0.85f, 0.75f, 0.55f, 1});
  for (float x = 0; x < W; x += 40) {
    c.fillRect(x, H * 0.31f, 12, H * 0.07f, {0.95f, 0.95f, 0.95f, 1});
    c.fillPolygon({x, H * 0.31f, x + 6, H * 0.3f, x + 12, H * 0.31f}, {0.95f, 0.95f, 0.95f, 1});
  }
  c.fillRect(0, H * 0.33f, W, 6, {0.95f, 0.95f, 0.95f, 1});
  Tree(c, W * 0.12f, H * 0.38f, H * 0.22f, Hsv(0.3f, 0.7f, 0.5f));
  Tree(c, W * 0.88f, H * 0.38f, H * 0.2f, Hsv(0.27f, 0.7f, 0.55f));
  for (int k = 0; k < 5; ++k) {
    float bx = W * r.f(0.1f, 0.9f), by = H * r.f(0.1f, 0.25f);
    Rgba wing = Hsv(r.f(0, 1), 0.8f, 1);
    c.fillCircle(bx - 10, by, 10, wing);
    c.fillCircle(bx + 10, by, 10, wing);
    c.line(bx, by - 8, bx, by + 8, 3, {0.1f, 0.1f, 0.1f, 1});
  }
}

void Sea(Canvas& c, Rng& r) {
  const float W = float(c.width()), H = float(c.height());
  const float surface = H * 0.22f;
  Sky(c, r, surface, false);
  Sun(c, W * r.f(0.6f, 0.9f), H * 0.08f, W * 0.045f, false);
  for (int y = int(surface); y < c.height(); ++y) {
    Rgba col = Mix(Hsv(0.52f, 0.7f, 0.85f), Hsv(0.62f, 0.85f, 0.3f), (y - surface) / (H - surface));
    for (int x = 0; x < c.width(); ++x) c.set(x, y, col);
  }
  for (int k = 0; k < 12; ++k) {
    float x0 = r.f(0, W);
    c.line(x0, surface + 3, x0 + 60, surface + 3, 3, {1, 1, 1, 0.7f});
  }
  // Sailing boat at the surface, fish schools, corals and shells on the sand.
  float bx = W * r.f(0.15f, 0.55f);
  c.fillPolygon({bx, surface - 10, bx + 200, surface - 10, bx + 170, surface + 20, bx + 30, surface + 20}, {0.55f, 0.3f, 0.15f, 1});
  c.line(bx + 100, surface - 10, bx + 100, surface - 170, 5, {0.3f, 0.2f, 0.1f, 1});
  c.fillPolygon({bx + 104, surface - 165, bx + 104, surface - 20, bx + 190, surface - 20}, {1, 1, 1, 1});
  c.fillPolygon({bx + 96, surface - 150, bx + 96, surface - 20, bx + 30, surface - 20}, {0.95f, 0.3f, 0.25f, 1});
  for (int k = 0; k < 14; ++k)
    Fish(c, W * r.f(0.05f, 0.95f), H * r.f(0.32f, 0.72f), H * r.f(0.025f, 0.05f), Hsv(r.f(0, 1), 0.8f, 0.95f), r.next() & 1);
  c.fillSdf([&](float px, float py) { return (H * 0.84f + 20 * std::sin(px / W * 7)) - py; },
            [&](float, float) { return Rgba{0.93f, 0.84f, 0.6f, 1}; }, 0, int(H * 0.8f), c.width(), c.height());
  for (int k = 0; k < 7; ++k) {
    float x = W * r.f(0.05f, 0.95f), y = H * 0.86f;
    Rgba coral = Hsv(r.f(0.9f, 1.05f), 0.7f, 0.9f);
    for (int b = -2; b <= 2; ++b) c.line(x, y, x + b * 18, y - 60 - 30 * (2 - std::abs(b)), 9, coral);
  }
  for (int k = 0; k < 8; ++k) c.fillCircle(W * r.f(0, 1), H * r.f(0.9f, 0.98f), 10, {1, 0.9f, 0.85f, 1});
  for (int k = 0; k < 25; ++k) c.strokeCircle(W * r.f(0, 1), H * r.f(0.3f, 0.8f), r.f(3, 9), 2, {1, 1, 1, 0.6f});
}

void Space(Canvas& c, Rng& r) {
  const float W = float(c.width()), H = float(c.height());
  c.verticalGradient(Hsv(0.7f, 0.8f, 0.12f), Hsv(0.8f, 0.7f, 0.3f));
  // Nebulae of a different colour in each quarter, so dark areas still differ.
  for (int q = 0; q < 4; ++q) {
    Rgba neb = Hsv(0.1f + 0.22f * q + r.f(0, 0.05f), 0.7f, 0.8f);
    float qx = W * (0.25f + 0.5f * (q % 2)), qy = H * (0.25f + 0.5f * (q / 2));
    for (int k = 0; k < 9; ++k) c.fillCircle(qx + r.f(-0.2f, 0.2f) * W, qy + r.f(-0.2f, 0.2f) * H, W * r.f(0.05f, 0.14f), {neb.r, neb.g, neb.b, 0.09f});
  }
  for (int k = 0; k < 300; ++k) c.fillCircle(r.f(0, W), r.f(0, H), r.f(0.8f, 2.6f), {1, 1, 1, r.f(0.4f, 1)});
  for (int k = 0; k < 3; ++k) {  // constellations
    float x = r.f(0.1f, 0.8f) * W, y = r.f(0.1f, 0.8f) * H;
    for (int j = 0; j < 5; ++j) {
      float nx = x + r.f(-90, 90), ny = y + r.f(-90, 90);
      c.line(x, y, nx, ny, 2, {0.8f, 0.9f, 1, 0.5f});
      c.fillCircle(x, y, 5, {1, 1, 0.8f, 1});
      x = nx;
      y = ny;
    }
  }
  for (int k = 0; k < 4; ++k) {
    float x = W * r.f(0.1f, 0.9f), y = H * r.f(0.1f, 0.9f), rad = W * r.f(0.05f, 0.14f);
    Rgba a = Hsv(r.f(0, 1), 0.6f, 0.9f), b = Hsv(r.f(0, 1), 0.7f, 0.5f);
    float freq = r.f(3, 7);
    c.fillSdf([=](float px, float py) { return SdCircle(px, py, x, y, rad); },
              [=](float, float py) { return Mix(a, b, 0.5f + 0.5f * std::sin((py - y) / rad * freq)); });
    if (k == 0) {
      c.fillSdf([=](float px, float py) {
        float dx = (px - x) / (rad * 1.9f), dy = (py - y) / (rad * 0.35f);
        float ring = std::fabs(std::sqrt(dx * dx + dy * dy) - 1) * rad * 0.35f - 6;
        float front = py < y ? (SdCircle(px, py, x, y, rad) < 0 ? 1.0f : 0.0f) : 0.0f;
        return front > 0 ? 1.0f : ring;
      }, {0.95f, 0.85f, 0.6f, 0.9f});
    }
  }
  float rx = W * r.f(0.2f, 0.8f), ry = H * r.f(0.3f, 0.7f);
  c.fillRoundRect(rx - 30, ry - 90, 60, 160, 30, {0.92f, 0.92f, 0.95f, 1});
  c.fillPolygon({rx - 30, ry + 30, rx - 60, ry + 90, rx - 30, ry + 70}, {0.9f, 0.2f, 0.2f, 1});
  c.fillPolygon({rx + 30, ry + 30, rx + 60, ry + 90, rx + 30, ry + 70}, {0.9f, 0.2f, 0.2f, 1});
  c.fillCircle(rx, ry - 30, 16, {0.4f, 0.7f, 1, 1});
  c.fillPolygon({rx - 18, ry + 72, rx + 18, ry + 72, rx, ry + 140}, {1, 0.6f, 0.1f, 1});
}

void Pattern(Canvas& c, Rng& r) {
  const int W = c.width(), H = c.height();
  const float h0 = r.f(0, 1);
  const int cells = r.i(5, 9);
  const float cw = float(W) / cells;
  // Quadrants of different hues; each cell its own motif, so every piece is unique.
  for (int j = 0; j < cells; ++j)
    for (int i = 0; i < cells; ++i) {
      float x = i * cw, y = j * cw;
      float quad = (i * 2 >= cells ? 0.25f : 0) + (j * 2 >= cells ? 0.5f : 0);
      Rgba bg = Hsv(h0 + quad + 0.03f * (i + j), 0.45f, 0.95f - 0.04f * ((i + j) % 3));
      Rgba fg = Hsv(h0 + quad + 0.5f, 0.7f, 0.6f + 0.05f * (i % 4));
      c.fillRect(x, y, cw + 1, cw + 1, bg);
      switch ((i * 7 + j * 3 + r.i(0, 2)) % 6) {
        case 0: c.fillCircle(x + cw / 2, y + cw / 2, cw * 0.32f, fg); break;
        case 1: c.fillPolygon({x + cw * 0.5f, y + cw * 0.12f, x + cw * 0.88f, y + cw * 0.5f, x + cw * 0.5f, y + cw * 0.88f, x + cw * 0.12f, y + cw * 0.5f}, fg); break;
        case 2: for (int k = 0; k < 4; ++k) c.line(x + cw * 0.1f, y + cw * (0.2f + 0.2f * k), x + cw * 0.9f, y + cw * (0.2f + 0.2f * k), cw * 0.06f, fg); break;
        case 3: c.strokeCircle(x + cw / 2, y + cw / 2, cw * 0.3f, cw * 0.08f, fg); c.fillCircle(x + cw / 2, y + cw / 2, cw * 0.1f, fg); break;
        case 4: c.fillPolygon({x + cw * 0.5f, y + cw * 0.1f, x + cw * 0.9f, y + cw * 0.85f, x + cw * 0.1f, y + cw * 0.85f}, fg); break;
        default: for (int a = 0; a < 2; ++a) for (int b = 0; b < 2; ++b) c.fillRoundRect(x + cw * (0.12f + 0.42f * a), y + cw * (0.12f + 0.42f * b), cw * 0.34f, cw * 0.34f, cw * 0.06f, (a + b) % 2 ? fg : Lighten(fg, 0.4f)); break;
      }
    }
  // A large ring across the grid gives the picture a shape to follow.
  float cx = W * r.f(0.35f, 0.65f), cy = H * r.f(0.35f, 0.65f);
  c.strokeCircle(cx, cy, W * 0.33f, W * 0.03f, {1, 1, 1, 0.55f});
}

}  // namespace

Canvas DrawScene(const std::string& theme, int seed, int size) {
  // Drawn at a 1200 reference size and positions scaled, so every size looks alike.
  Canvas c(size, size);
  Rng r(uint32_t(seed) * 7919u + uint32_t(theme.size()) * 104729u);
  static const char* kThemes[] = {"nature", "town", "garden", "sea", "space", "pattern"};
  std::string t = theme;
  bool known = false;
  for (auto* k : kThemes) known = known || t == k;
  if (!known) t = kThemes[seed % 6];
  if (t == "nature") Nature(c, r);
  else if (t == "town") Town(c, r);
  else if (t == "garden") Garden(c, r);
  else if (t == "sea") Sea(c, r);
  else if (t == "space") Space(c, r);
  else Pattern(c, r);
  return c;
}

Canvas DrawBackground(const std::string& style, int seed, int width, int height, const std::string& title,
                      TextRenderer& text) {
  Canvas c(width, height);
  Rng r(uint32_t(seed) + 17u * uint32_t(style.size()));
  float hue = style == "title" ? 0.58f : style == "choose" ? 0.08f : style == "start" ? 0.75f : r.f(0, 1);
  c.verticalGradient(Hsv(hue, 0.45f, 0.95f), Hsv(hue + 0.06f, 0.7f, 0.55f));
  for (int k = 0; k < 14; ++k) {
    float x = r.f(0, float(width)), y = r.f(0, float(height)), rad = r.f(40, 200);
    c.fillCircle(x, y, rad, {1, 1, 1, r.f(0.05f, 0.14f)});
  }
  // Faint puzzle-piece silhouettes along the bottom edge.
  for (int k = 0; k < width / 120 + 1; ++k) {
    float x = k * 120.0f + 20, y = height - 70.0f;
    Rgba piece{1, 1, 1, 0.12f};
    c.fillRoundRect(x, y, 80, 80, 8, piece);
    c.fillCircle(x + 40, y - 8, 16, piece);
  }
  if (!title.empty())
    text.drawCentred(c, title, width / 2.0f, height * 0.14f, std::min(72, width / 10), width * 0.9f, {1, 1, 1, 0.95f});
  return c;
}

Canvas Downscale(const Canvas& src, int width, int height) {
  Canvas out(width, height);
  const float sx = float(src.width()) / width, sy = float(src.height()) / height;
  const auto& p = src.pixels();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      int x0 = int(x * sx), x1 = std::max(x0 + 1, int((x + 1) * sx));
      int y0 = int(y * sy), y1 = std::max(y0 + 1, int((y + 1) * sy));
      float acc[4] = {0, 0, 0, 0};
      for (int j = y0; j < y1; ++j)
        for (int i = x0; i < x1; ++i)
          for (int k = 0; k < 4; ++k) acc[k] += p[(size_t(j) * src.width() + i) * 4 + k];
      float n = float((x1 - x0) * (y1 - y0)) * 255;
      out.set(x, y, {acc[0] / n, acc[1] / n, acc[2] / n, acc[3] / n});
    }
  return out;
}

}  // namespace assetmaker
