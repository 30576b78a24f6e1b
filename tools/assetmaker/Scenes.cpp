#include "tools/assetmaker/Scenes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/assetmaker/SceneList.h"

namespace assetmaker {

namespace {

using kit::Hsv;
using kit::Rng;

const SceneDef* FindScene(const std::string& key)
{
    for (const auto* list : {&LandScenes(), &SeaSkyScenes()})
        for (const SceneDef& d : *list)
            if (key == d.key) return &d;
    return nullptr;
}

// The scenes of a family ("nature", "town", ...), or all of them for any other name.
std::vector<const SceneDef*> Family(const std::string& family)
{
    std::vector<const SceneDef*> out, all;
    for (const auto* list : {&LandScenes(), &SeaSkyScenes()})
        for (const SceneDef& d : *list) {
            all.push_back(&d);
            if (family == d.family) out.push_back(&d);
        }
    return out.empty() ? all : out;
}

}  // namespace

std::string SceneCaption(const std::string& key)
{
    const SceneDef* d = FindScene(key);
    return d ? d->caption : "";
}

Canvas DrawScene(const std::string& theme, int seed, int size)
{
    const SceneDef* d = FindScene(theme);
    if (!d) {
        const auto family = Family(theme);
        d = family[size_t(seed) % family.size()];
    }
    // Drawn at one size and scaled, so every size shows the same picture.
    Canvas c(kSceneSize, kSceneSize);
    c.fill({0.45f, 0.5f, 0.45f, 1});  // no pixel left see-through between the layers
    const uint32_t s = uint32_t(seed) * 7919u + 17u;
    Rng r(s);
    d->draw(c, r, s);
    kit::Grain(c, s + 1);
    return size == kSceneSize ? c : Downscale(c, size, size);
}

Canvas DrawBackground(const std::string& style, int seed, int width, int height, const std::string& title,
                      TextRenderer& text)
{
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
    // In portrait below the top-right corner, where the title screen shows its
    // daily tile; in landscape high up and left of the column of Play, More
    // and Resume at the right edge.
    const bool portrait = height > width;
    const float titleY = portrait ? height * 0.36f : height * 0.14f;
    const float titleX = portrait ? width / 2.0f : width * 0.355f;
    const float titleWidth = portrait ? width * 0.9f : width * 0.62f;
    if (!title.empty())
        text.drawCentred(c, title, titleX, titleY, std::min(72, width / 10), titleWidth, {1, 1, 1, 0.95f});
    return c;
}

Canvas Downscale(const Canvas& src, int width, int height)
{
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
