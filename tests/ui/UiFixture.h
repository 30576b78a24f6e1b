// Shared fixture of the widget tests: a running 960 x 640 scene shown 1:1 (design
// units = frame pixels), a temporary folder that is both the writable folder and a
// search path, the ".cpt" read hook, generated frames in the engine's frame cache,
// ".cpt" files written with the framework's cipher, and touches and keys fed
// through the view as the host would.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Image.h"
#include "engine/io/SpriteFrame.h"
#include "engine/io/SpriteFrameCache.h"
#include "engine/io/Texture2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "framework/events/CCallOnEveryFrame.h"
#include "framework/files/Help.h"
#include "framework/platform/Globaldef.h"
#include "tests/support/FramePump.h"
#include "tests/support/GameTest.h"
#include "tests/support/RunningScene.h"
#include "tests/support/TempDir.h"
#include "tests/support/ViewInput.h"

namespace ui_test {

constexpr int kWidth = 960;
constexpr int kHeight = 640;
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

inline std::vector<unsigned char> Solid(int w, int h, const ve::Color4B& c)
{
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.r;
        px[i + 1] = c.g;
        px[i + 2] = c.b;
        px[i + 3] = c.a;
    }
    return px;
}

// RGBA pixels of w x h: the left half (columns below w / 2) opaque red, the rest
// opaque green.
inline std::vector<unsigned char> RedLeftGreenRight(int w, int h)
{
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = x < w / 2 ? 255 : 0;
            p[1] = x < w / 2 ? 0 : 255;
            p[2] = 0;
            p[3] = 255;
        }
    return px;
}

// A texture of w x h pixels of one colour.
inline ve::Texture2D* SolidTexture(int w, int h, const ve::Color4B& c)
{
    std::vector<unsigned char> px = Solid(w, h, c);
    ve::Texture2D* t = ve::Texture2D::create();
    EXPECT_TRUE(t->initWithData(px.data(), px.size(), ve::PixelFormat::RGBA8888, w, h)) << "a texture is made";
    return t;
}

// Adds a frame covering a whole w x h texture under `name`.
inline ve::SpriteFrame* AddFrame(const std::string& name, int w, int h,
                                 const ve::Color4B& c = ve::Color4B(255, 255, 255, 255))
{
    ve::SpriteFrame* f = ve::SpriteFrame::createWithTexture(SolidTexture(w, h, c), ve::Rect(0, 0, w, h));
    ve::SpriteFrameCache::getInstance()->addSpriteFrame(f, name);
    return f;
}

// Adds a trimmed frame: `rect` of a texture big enough for it, with an offset and an
// untrimmed size.
inline ve::SpriteFrame* AddTrimmedFrame(const std::string& name, const ve::Rect& rect, const ve::Vec2& offset,
                                        const ve::Size& original,
                                        const ve::Color4B& c = ve::Color4B(255, 255, 255, 255))
{
    ve::Texture2D* t = SolidTexture(static_cast<int>(rect.getMaxX()) + 1, static_cast<int>(rect.getMaxY()) + 1, c);
    ve::SpriteFrame* f = ve::SpriteFrame::createWithTexture(t, rect, false, offset, original);
    ve::SpriteFrameCache::getInstance()->addSpriteFrame(f, name);
    return f;
}

// The orientation the tests choose (the options, once loaded, would answer otherwise).
inline bool& LandscapeSetting()
{
    static bool landscape = true;
    return landscape;
}
inline bool Landscape() { return LandscapeSetting(); }

class UiScene : public testsupport::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        LandscapeSetting() = true;
        Globaldef::SetLandscapeQuery(&Landscape);
        ASSERT_FALSE(dir.path().empty()) << "a temporary folder is needed";
        director = ve::Director::getInstance();
        ve::FileUtils* files = ve::FileUtils::getInstance();
        files->setWritablePath(dir.path());
        files->addSearchPath(dir.path());
        Help::InstallResourceReadHook();
        view = director->getView();
        scene = testsupport::RunSceneShownOneToOne(kWidth, kHeight);
        Korvo::CCallOnEveryFrame::Instance()->EnsureScheduled();
        director->mainLoop(0);
    }

    // One frame of dt seconds (draws and numbers the nodes for the touch order).
    void Step(float dt = 0.0f) { director->mainLoop(dt); }
    // Frames of at most 1/20 s until `seconds` have passed.
    void Run(float seconds) { testsupport::RunSeconds(seconds); }

    // Touch phases at design (x, y) through the view (window y runs down).
    void Began(float x, float y, int id = 1) { Send(&ve::View::handleTouchesBegin, x, y, id); }
    void Moved(float x, float y, int id = 1) { Send(&ve::View::handleTouchesMove, x, y, id); }
    void Ended(float x, float y, int id = 1) { Send(&ve::View::handleTouchesEnd, x, y, id); }
    void Tap(float x, float y, int id = 1)
    {
        Began(x, y, id);
        Ended(x, y, id);
    }
    void Send(testsupport::TouchPhase phase, float x, float y, int id)
    {
        testsupport::SendTouch(view, phase, x, y, kHeight, id);
    }
    void BackKey() { testsupport::PressBack(view); }

    // The frame pixel at design (x, y).
    ve::Color4B PixelAt(int x, int y) const { return director->getRenderer()->pixelAt(x, kHeight - 1 - y); }

    // Writes `bytes` enciphered with the built-in key as `name` + ".cpt" in the folder.
    bool WriteCpt(const std::string& name, const std::vector<unsigned char>& bytes) const
    {
        std::vector<unsigned char> out;
        Help::Encrypt(bytes.data(), static_cast<int>(bytes.size()), out, Help::DEFAULT_KEY, Help::DEFAULT_KEY_LEN);
        return ve::FileUtils::getInstance()->writeDataToFile(out, dir.file(Help::GetCryptFileName(name)));
    }
    bool WriteCpt(const std::string& name, const std::string& text) const
    {
        return WriteCpt(name, std::vector<unsigned char>(text.begin(), text.end()));
    }
    // The system's DejaVu font as "font.ttf.cpt".
    bool WriteFont(const std::string& name = "font.ttf") const
    {
        std::vector<unsigned char> bytes;
        if (!ve::FileUtils::getInstance()->getContents(kSystemFont, bytes)) return false;
        return WriteCpt(name, bytes);
    }
    // A PNG picture of w x h pixels (from `px`, RGBA) as `name` + ".cpt".
    bool WritePng(const std::string& name, int w, int h, std::vector<unsigned char> px) const
    {
        ve::Image image;
        if (!image.initWithPixels(std::move(px), w, h, ve::PixelFormat::RGBA8888)) return false;
        const std::string plain = dir.file("plain-" + name);
        if (!image.saveToFile(plain)) return false;
        std::vector<unsigned char> bytes;
        if (!ve::FileUtils::getInstance()->getContents(plain, bytes)) return false;
        return WriteCpt(name, bytes);
    }

    testsupport::TempDir dir;
    ve::Director* director = nullptr;
    ve::View* view = nullptr;
    ve::Scene* scene = nullptr;
};

}  // namespace ui_test
