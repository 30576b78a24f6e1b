// The catalogue of puzzle-picture scenes: each its own composition, drawn at
// kSceneSize square, with the caption that names it and the family (nature,
// town, garden, sea, space, pattern) server packages choose from.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/assetmaker/SceneKit.h"

namespace assetmaker {

constexpr int kSceneSize = 1200;

struct SceneDef {
    const char* key;
    const char* caption;
    const char* family;
    void (*draw)(Canvas& c, kit::Rng& r, uint32_t seed);
};

// Countryside, gardens and towns.
const std::vector<SceneDef>& LandScenes();
// Under water, open sea, space and patterns.
const std::vector<SceneDef>& SeaSkyScenes();

}  // namespace assetmaker
