// Generated pictures: puzzle pictures (each scene its own composition, with
// detail at every scale), screen backgrounds and thumbnails. Every picture is
// a pure function of its arguments; any thread.
#pragma once

#include <string>

#include "tools/assetmaker/Canvas.h"
#include "tools/assetmaker/Text.h"

namespace assetmaker {

// A puzzle picture, size x size: theme is a scene key ("lakehouse",
// "coralreef", ... as listed in LandScenes.cpp and SeaSkyScenes.cpp) or a
// family ("nature", "town", "garden", "sea", "space", "pattern"; any other
// name means every scene), of which seed picks one. The same arguments give
// the same pixels.
Canvas DrawScene(const std::string& theme, int seed, int size);
// The caption that names a scene key ("Lake house"); empty for an unknown key.
std::string SceneCaption(const std::string& key);
// A screen background: soft gradient with large faint shapes and an optional title.
Canvas DrawBackground(const std::string& style, int seed, int width, int height, const std::string& title,
                      TextRenderer& text);
// Area-averaged downscale.
Canvas Downscale(const Canvas& src, int width, int height);

}  // namespace assetmaker
