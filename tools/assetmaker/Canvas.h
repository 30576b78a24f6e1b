// An RGBA picture in memory with the few anti-aliased drawing operations the
// stand-in art needs. Pixels are 8-bit, straight (not premultiplied) alpha,
// rows from the top. Every call is deterministic and single-threaded.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace assetmaker {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;  // 0..1
};

// Parses "#rrggbb" or "#rrggbbaa"; anything else gives the fallback.
Rgba ParseColor(const std::string_view& text, Rgba fallback);
Rgba Mix(const Rgba& a, const Rgba& b, float t);
Rgba Lighten(const Rgba& c, float amount);  // towards white
Rgba Darken(const Rgba& c, float amount);   // towards black
Rgba Gray(const Rgba& c);                   // luminance, kept alpha

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height);

    int width() const { return w_; }
    int height() const { return h_; }
    std::vector<uint8_t>& pixels() { return px_; }
    const std::vector<uint8_t>& pixels() const { return px_; }

    // Alpha-blends colour c with coverage (0..1) over pixel (x, y); ignores outside.
    void blend(int x, int y, const Rgba& c, float coverage);
    void set(int x, int y, const Rgba& c);

    // Fills the region where sdf(x, y) < 0 (pixel centres at +0.5), anti-aliased
    // over one pixel; colour may vary per pixel through the shader.
    void fillSdf(const std::function<float(float, float)>& sdf, const std::function<Rgba(float, float)>& shader,
                 int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1);
    void fillSdf(const std::function<float(float, float)>& sdf, const Rgba& c);

    void fill(const Rgba& c);
    void fillRect(float x, float y, float w, float h, const Rgba& c);
    void fillRoundRect(float x, float y, float w, float h, float r, const Rgba& c);
    void strokeRoundRect(float x, float y, float w, float h, float r, float width, const Rgba& c);
    void fillCircle(float cx, float cy, float r, const Rgba& c);
    void strokeCircle(float cx, float cy, float r, float width, const Rgba& c);
    void fillPolygon(const std::vector<float>& xy, const Rgba& c);
    void line(float x0, float y0, float x1, float y1, float width, const Rgba& c);
    void verticalGradient(const Rgba& top, const Rgba& bottom);

    // Copies another canvas onto this one at (x, y), blending.
    void draw(const Canvas& other, int x, int y);
    // Every pixel through a function (used for the disabled gray and brighter looks).
    void map(const std::function<Rgba(const Rgba&)>& f);
    Rgba get(int x, int y) const;

private:
    int w_ = 0, h_ = 0;
    std::vector<uint8_t> px_;
};

// Signed distances (negative inside).
float SdRoundRect(float px, float py, float x, float y, float w, float h, float r);
float SdCircle(float px, float py, float cx, float cy, float r);
float SdPolygon(float px, float py, const std::vector<float>& xy);
float SdSegment(float px, float py, float x0, float y0, float x1, float y1);

}  // namespace assetmaker
