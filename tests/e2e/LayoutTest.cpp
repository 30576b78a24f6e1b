// Every screen fits, in both orientations: the desktop tours (scripts/tour.script
// in portrait, scripts/tour-landscape.script, which turns the options to
// landscape first) played through the real director and scene manager; at each
// screenshot the running scene's tree is walked, and no visible menu item or
// label (nor the play scenes' info bar) may reach beyond the screen's edges or
// overlap another item or label (world bounding boxes), and every check mark
// and the grid modes' colour swatch lie within the item or box they mark. What the screens' own positions place off
// screen or over another item is listed below with its reason; the art is ours and is made to fit everything else.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BuildSettings.h"
#include "engine/core/Director.h"
#include "engine/io/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "host/Script.h"
#include "host/ScriptPlayer.h"
#include "host/robot/JigsawRobot.h"
#include "play/base/CInfoBar.h"
#include "play/base/CPlaySceneBase.h"
#include "tests/e2e/GameRun.h"
#include "tests/support/TempDir.h"
#include "ui/CMenuItemFrame.h"
#include "ui/Shapes.h"

namespace {

// What a screen's own positions put off screen or over another item.
struct Allowed {
    const char* screen;  // regular expression over the screenshot's name
    const char* what;    // the item (frame name without "1.png") or label ("label TEXT")
    const char* other;   // the item it overlaps; nullptr: it reaches beyond an edge
    const char* why;
};
const Allowed kAllowed[] = {
    {"(jigsaw|switch|slider|rotation|pause-board)", "infobar", nullptr,
     "the info bar sits at the corner menu's height, its top edge above the screen"},
    {"(switch|slider|frame)", "swatch", "empty", "the colour swatch lies on its item"},
    {"^layout-portrait-.*(jigsaw|switch|slider|rotation|pause-board)", "showbar", "hidebar",
     "in portrait the corner menu's show and hide items share one place"},
    {"file-browser", "label /.*", "Album|exit",
     "the folder path's letters are 28 units wide in landscape, 14 in portrait: a desktop data folder's long path "
     "runs under the top bar's items"},
    {"shop", "(SDownload|SUpdate|erase|label .*)", nullptr,
     "the shop's list goes on below the bottom edge, where it scrolls"},
    {"exit-question", "main_.*", "exit_(yes|no)|faq",
     "the exit question lies over the title's menu, which its dim layer covers"},
};

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

using FrameNames = std::vector<std::pair<ve::SpriteFrame*, std::string>>;

// Every frame with its base name, from the asset maker's index ("sheet NAME\tframe...").
FrameNames ReadFrameNames()
{
    FrameNames names;
    std::istringstream lines(ReadText(std::string(BuildSettings::kAssetsDir) + "/index.txt"));
    ve::SpriteFrameCache* cache = ve::SpriteFrameCache::getInstance();
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("sheet ", 0) != 0) continue;
        std::istringstream fields(line);
        std::string name;
        std::getline(fields, name, '\t');
        while (std::getline(fields, name, '\t')) {
            if (ve::SpriteFrame* frame = cache->getSpriteFrameByName(name)) {
                std::string base = name.substr(0, name.size() - 4);  // no ".png"
                if (!base.empty() && (base.back() == '1' || base.back() == '2' || base.back() == '3')) base.pop_back();
                names.emplace_back(frame, base);
            }
        }
    }
    return names;
}

struct Box {
    std::string what;
    ve::Node* node;
    float x0, y0, x1, y1;
};

Box WorldBox(ve::Node* node, std::string what)
{
    const ve::AffineTransform t = node->getNodeToWorldTransform();
    const ve::Size s = node->getContentSize();
    const ve::Vec2 corners[] = {t.apply(ve::Vec2(0, 0)), t.apply(ve::Vec2(s.width, 0)), t.apply(ve::Vec2(0, s.height)),
                                t.apply(ve::Vec2(s.width, s.height))};
    Box b{std::move(what), node, corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const ve::Vec2& c : corners) {
        b.x0 = std::min(b.x0, c.x);
        b.y0 = std::min(b.y0, c.y);
        b.x1 = std::max(b.x1, c.x);
        b.y1 = std::max(b.y1, c.y);
    }
    return b;
}

std::string Describe(const Box& b)
{
    std::ostringstream s;
    s << b.what << " (" << int(b.x0) << ", " << int(b.y0) << ")-(" << int(b.x1) << ", " << int(b.y1) << ")";
    return s.str();
}

// The visible items and labels under node (an item counts whole, its own
// pictures and captions inside it).
void Collect(ve::Node* node, const FrameNames& names, std::vector<Box>& out)
{
    if (node == nullptr || !node->isVisible() || node->getDisplayedOpacity() == 0) return;
    if (auto* item = dynamic_cast<ve::MenuItem*>(node)) {
        std::string what = "item";
        if (auto* frame = dynamic_cast<CMenuItemFrame*>(item); frame != nullptr && frame->GetSprite() != nullptr) {
            for (const auto& [shown, name] : names)
                if (frame->GetSprite()->isFrameDisplayed(shown)) what = name;
        }
        if (node->getContentSize().width > 0 && node->getContentSize().height > 0) out.push_back(WorldBox(node, what));
        return;
    }
    if (dynamic_cast<CInfoBar*>(node) != nullptr) {
        out.push_back(WorldBox(node, "infobar"));
        return;
    }
    if (auto* sprite = dynamic_cast<ve::Sprite*>(node)) {
        for (const auto& [shown, name] : names)
            if ((name == "option_choose" || name == "o_choose") && sprite->isFrameDisplayed(shown))
                out.push_back(WorldBox(node, name == "o_choose" ? "box" : "mark"));
    }
    if (auto* label = dynamic_cast<ve::Label*>(node)) {
        if (!label->getString().empty() && node->getContentSize().width > 0)
            out.push_back(WorldBox(node, "label " + label->getString().substr(0, 24)));
    }
    for (ve::Node* child : node->getChildren()) Collect(child, names, out);
}

bool IsAllowed(const std::string& screen, const Box& a, const Box* b)
{
    for (const Allowed& allowed : kAllowed) {
        if (!std::regex_search(screen, std::regex(allowed.screen))) continue;
        const std::regex what(allowed.what);
        if (b == nullptr) {
            if (allowed.other == nullptr && std::regex_match(a.what, what)) return true;
            continue;
        }
        if (allowed.other == nullptr) continue;
        const std::regex other(allowed.other);
        if ((std::regex_match(a.what, what) && std::regex_match(b->what, other)) ||
            (std::regex_match(b->what, what) && std::regex_match(a.what, other)))
            return true;
    }
    return false;
}

// The faults of the running screen: items and labels beyond an edge, pairs that overlap.
bool Within(const Box& inner, const Box& outer, float slack)
{
    return inner.x0 >= outer.x0 - slack && inner.y0 >= outer.y0 - slack && inner.x1 <= outer.x1 + slack &&
           inner.y1 <= outer.y1 + slack;
}

// The grid modes' colour swatch (a rectangle drawn about its position, added
// to the play scene itself), when it shows.
void AddSwatch(ve::Scene* scene, std::vector<Box>& out)
{
    if (dynamic_cast<CPlaySceneBase*>(scene) == nullptr) return;
    for (ve::Node* child : scene->getChildren()) {
        auto* swatch = dynamic_cast<CRect*>(child);
        if (swatch == nullptr || !swatch->isVisible()) continue;
        const ve::AffineTransform t = swatch->getNodeToWorldTransform();
        Box b{"swatch", swatch, 1e9f, 1e9f, -1e9f, -1e9f};
        for (const ve::Vec2& c : swatch->GetCorners()) {
            const ve::Vec2 p = t.apply(c);
            b.x0 = std::min(b.x0, p.x);
            b.y0 = std::min(b.y0, p.y);
            b.x1 = std::max(b.x1, p.x);
            b.y1 = std::max(b.y1, p.y);
        }
        out.push_back(b);
    }
}

std::vector<std::string> Faults(const std::string& screen, const FrameNames& names)
{
    constexpr float kSlack = 1.0f;  // rounding of scaled boxes
    std::vector<Box> all, boxes;
    Collect(ve::Director::getInstance()->getRunningScene(), names, all);
    AddSwatch(ve::Director::getInstance()->getRunningScene(), all);
    const ve::Size win = ve::Director::getInstance()->getWinSize();
    std::vector<std::string> faults;
    // A mark lies within the item or box it marks, the swatch within its item;
    // neither counts as an item of its own.
    for (const Box& b : all) {
        if (b.what != "mark" && b.what != "swatch") {
            if (b.what != "box") boxes.push_back(b);
            continue;
        }
        bool within = false;
        for (const Box& holder : all)
            within = within || (&holder != &b && holder.what != "mark" && holder.what != "swatch" &&
                                (b.what != "swatch" || holder.what == "empty") && Within(b, holder, 2.0f));
        if (!within) faults.push_back(Describe(b) + " lies outside the item it marks");
        if (b.what == "swatch") boxes.push_back(b);
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Box& a = boxes[i];
        if ((a.x0 < -kSlack || a.y0 < -kSlack || a.x1 > win.width + kSlack || a.y1 > win.height + kSlack) &&
            !IsAllowed(screen, a, nullptr))
            faults.push_back(Describe(a) + " reaches beyond the screen's edge");
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const Box& b = boxes[j];
            const float w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
            const float h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
            if (w > kSlack && h > kSlack && !IsAllowed(screen, a, &b))
                faults.push_back(Describe(a) + " overlaps " + Describe(b));
        }
    }
    if (!faults.empty()) {
        std::string list = "every box:";
        for (const Box& b : all) list += "\n    " + Describe(b);
        faults.push_back(list);
    }
    return faults;
}

// Plays the tour in pieces that each end with a screenshot and checks the
// screen each screenshot shows.
void PlayAndCheck(const std::string& road, const std::string& scriptName, const std::string& outFolder)
{
    const std::string text = ReadText(std::string(BuildSettings::kSourceDir) + "/scripts/" + scriptName);
    ASSERT_FALSE(text.empty()) << "the shipped tour " << scriptName;
    vhost::Script script;
    std::string error;
    ASSERT_TRUE(vhost::parseScript(Replaced(text, outFolder, e2e_test::ScreenshotDir() + road + "-"), script, error))
        << error;
    std::vector<vhost::Script> pieces(1);
    for (const vhost::ScriptStep& step : script.steps) {
        pieces.back().steps.push_back(step);
        if (step.kind == vhost::ScriptStep::Kind::SCREENSHOT) pieces.emplace_back();
    }
    EXPECT_GE(pieces.size(), 21u) << "a screenshot of every screen";

    testsupport::TempDir data;
    e2e_test::RunFreshProcess(road, data.path(), [&](e2e_test::GameRun& run) {
        run.Launch();
        int frames = 0;
        for (const vhost::Script& piece : pieces) {
            const vhost::JigsawRobot robot;  // the solve step's eye, as the program gives it
            vhost::ScriptPlayer player(piece, &robot);
            while (!player.finished()) {
                if (++frames > 60 * 300) run.Stop("the tour ran out of time");
                if (player.beforeFrame(run.host()) || !player.finished()) run.Frame();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            EXPECT_EQ(player.failures(), 0) << "the screen came in time, the screenshot was written";
            if (piece.steps.empty() || piece.steps.back().kind != vhost::ScriptStep::Kind::SCREENSHOT) continue;
            std::string screen = piece.steps.back().path;
            screen = screen.substr(screen.find_last_of('/') + 1);
            // The sheets load after the launch; read the names each time.
            for (const std::string& fault : Faults(screen, ReadFrameNames())) ADD_FAILURE() << screen << ": " << fault;
        }
    });
}

TEST(Layout, EveryScreenFitsInPortrait) { PlayAndCheck("layout-portrait", "tour.script", "out/tour/"); }

TEST(Layout, EveryScreenFitsInLandscape)
{
    PlayAndCheck("layout-landscape", "tour-landscape.script", "out/tour-landscape/");
}

}  // namespace
