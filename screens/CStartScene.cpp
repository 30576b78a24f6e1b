/*
 * Shows the game's start block, a featured app and a paged strip of app icons, driven by one timer
 * and by touches. The constructor creates the strip before Init hangs icons on it, and starts the
 * timer last. The timer and the touch handlers both turn pages through ShowPage, which keeps the
 * strip's position and the dots together. The first swipe sets m_swiped, which ends the timed page
 * turning while the featured app goes on changing. Featured entries are kept as copies, and their
 * ids are looked up in the app list again whenever an icon is needed.
 */
#include "screens/CStartScene.h"

#include <cstdlib>

#include "engine/io/SpriteFrame.h"
#include "engine/io/SpriteFrameCache.h"
#include "engine/io/Texture2D.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "framework/files/FilePackage.h"
#include "framework/files/Help.h"
#include "framework/files/Ini.h"
#include "framework/image/FrameMgr.h"
#include "framework/platform/CEnviroment.h"
#include "services/Analytics.h"
#include "services/CAudio.h"
#include "services/CPushAppList.h"
#include "services/CShare.h"
#include "shell/CSceneMgr.h"
#include "ui/CLocalize.h"
#include "ui/CTTFLabel.h"

namespace Korvo {
namespace {

constexpr const char* kSheet = "start_game.plist";
constexpr const char* kSheetTexture = "start_game.png";
// The strip's window on the background: x in [60, 740), y in [60, 260).
constexpr float kStripLeft = 60.0f;
constexpr float kStripRight = 740.0f;
constexpr float kStripBottom = 60.0f;
constexpr float kStripTop = 260.0f;
// The first icon's x on the background: page 0 has its icons at 120, 256, 392, 528 and 664, and
// the next page would start at 800, beyond the window.
constexpr float kStripX = 120.0f;
// Five icon steps of 136 and also the width of the window (740 - 60). These values must change
// together, or pages stop lining up with the window.
constexpr float kPageWidth = 680.0f;
constexpr float kIconStep = 136.0f;
// A strip touch that moved less than this is a tap; a swipe turns a page from it on.
constexpr float kTapDistance = 20.0f;

CLocalizeLabel* StartLabel(const std::string& font, int size, const std::string& text, ve::TextHAlignment align,
                           int width)
{
    CLocalize* localize = CLocalize::Instance();
    return CLocalizeLabel::createWithTTF(localize->GetStartFontY(), localize->GetStartFontScale(),
                                         ve::TTFConfig(font, static_cast<float>(size)), text, align, width);
}

}  // namespace

// ---- CIconWithLabel ----------------------------------------------------------

CIconWithLabel::CIconWithLabel(ve::Sprite* icon, const std::string& name, const std::string& data,
                               const std::string& fontFile, int labelWidth)
    : m_data(data), m_icon(icon)
{
    // Without an icon the rectangle stays empty and no name is added; CStartScene::Init leaves
    // such a node out of the strip.
    if (!icon) return;
    const ve::Size size = icon->getContentSize();
    // In the icon's own coordinates, so a touch must be converted to the icon's node space before
    // it is compared.
    m_iconRect = ve::Rect(0.0f, 0.0f, size.width, size.height);
    addChild(icon);
    if (CLocalizeLabel* label = CLocalizeLabel::createWithTTF(ve::TTFConfig(fontFile, 22.0f), name,
                                                              ve::TextHAlignment::CENTER, labelWidth)) {
        // Anchored at its top edge, the name starts 5 units below the icon and a wrapped second
        // line grows downwards, away from the picture.
        label->setAnchorPoint(ve::Vec2(0.5f, 1.0f));
        label->setPosition(ve::Vec2(size.width / 2.0f, -5.0f));
        // Brings the 22-point text down to 18 (22 * 0.8181818); the wrap width of 126 becomes
        // about 103, less than the icon step of 136.
        label->setScale(0.8181818f);
        icon->addChild(label);
    }
    Help::FixRatio(this);
}

CIconWithLabel* CIconWithLabel::Create(ve::Sprite* icon, const std::string& name, const std::string& data,
                                       const std::string& fontFile, int labelWidth)
{
    auto* node = new CIconWithLabel(icon, name, data, fontFile, labelWidth);
    node->autorelease();
    return node;
}

// ---- CPageLabel --------------------------------------------------------------

CPageLabel::CPageLabel(const std::string& frameName, int count)
{
    m_frames = CFrameMgr::Instance()->GetFrames(frameName);
    setAnchorPoint(ve::Vec2(0.5f, 0.5f));
    setContentSize(ve::Size(count * 36.0f + 10.0f, 10.0f));
    // Both frames are needed, one for the current dot and one for the others. Without them there
    // are no dots and the page count is 0, whatever count was passed.
    if (m_frames.size() < 2) return;
    for (int i = 0; i < count; ++i) {
        ve::Sprite* dot = ve::Sprite::createWithSpriteFrame(m_frames[i == 0 ? 1 : 0]);
        // The dots lie 36 apart and symmetric about x = 0: three dots get -36, 0 and 36.
        dot->setPosition(ve::Vec2(-18.0f * (count - 1) + 36.0f * i, 56.0f));
        addChild(dot);
        m_dots.push_back(dot);
    }
    if (!m_dots.empty()) m_current = 0;
}

CPageLabel* CPageLabel::Create(const std::string& frameName, int count)
{
    auto* label = new CPageLabel(frameName, count);
    label->autorelease();
    return label;
}

void CPageLabel::ShowPage(int page)
{
    // Without dots every page is out of range, so the frames below are indexed only when both are
    // known to exist.
    if (page < 0 || page >= GetPageCount() || page == m_current) return;
    if (m_current >= 0) m_dots[static_cast<size_t>(m_current)]->setSpriteFrame(m_frames[0]);
    m_dots[static_cast<size_t>(page)]->setSpriteFrame(m_frames[1]);
    m_current = page;
}

// ---- CStartItem --------------------------------------------------------------

CStartItem::CStartItem(const ve::MenuItem::Callback& onStart)
{
    CLocalize* localize = CLocalize::Instance();
    CFilePackage package;
    // Without the package the block has no icon or name, and the share text and app type are not
    // set; the play item is still built.
    if (package.Load("me.pkg")) {
        if (m_icon.Load(&package, "icon.png", true)) {
            if (ve::Sprite* icon = m_icon.CreateSprite()) {
                icon->setPosition(ve::Vec2(136.0f, 145.0f));
                addChild(icon);
                Help::FixRatio(icon);
            }
        }
        CIni names(&package, "name.xml");
        const std::string language = CEnviroment::Instance()->GetLanguage();
        CSection* section = localize->IsLocalize() ? names.GetSection(language) : nullptr;
        std::string font = localize->GetStartFontName();
        // Covers both a game that is not localized and a language that has no section. The font
        // changes together with the text, so English names use the English start font.
        if (!section) {
            section = names.GetSection("en");
            font = localize->GetEnStartFontName();
        }
        // Even the "en" section may be absent or empty; then the name, the share text and the app
        // type are all skipped.
        if (CRecord* record = section ? section->First() : nullptr) {
            if (CLocalizeLabel* name = StartLabel(font, 40, record->ToString("name"), ve::TextHAlignment::CENTER, 0)) {
                name->setPosition(ve::Vec2(460.0f, 200.0f));
                addChild(name);
                Help::FixRatio(name);
            }
            CShare::Instance()->SetInfo(record->ToString("share"));
            CEnviroment::Instance()->SetAppType(record->ToString("type"));
        }
    }
    if (CMenuItemFrame* play = CMenuItemFrame::Create("start_play", onStart)) {
        ve::Menu* menu = ve::Menu::createWithItem(play);
        // With the menu at the block's origin, the play item's position counts from the block,
        // like the icon's and the name's.
        menu->setPosition(ve::Vec2(0.0f, 0.0f));
        play->setPosition(ve::Vec2(460.0f, 80.0f));
        play->SetNode(StartLabel(localize->GetStartFontName(), 40, localize->ToStr("play_now", "Play Now"),
                                 ve::TextHAlignment::CENTER, 0));
        addChild(menu);
        Help::FixRatio(play);
    }
}

CStartItem* CStartItem::Create(const ve::MenuItem::Callback& onStart)
{
    auto* item = new CStartItem(onStart);
    item->autorelease();
    return item;
}

// ---- CFeaturedItem -----------------------------------------------------------

CFeaturedItem::CFeaturedItem(const Callback& callback, ve::Sprite* icon, const std::string& name,
                             const std::string& info, const std::string& fontFile)
    : CMenuItemFrame("start_focusframe_800x1280", callback, 3)
{
    m_name = CLocalizeLabel::createWithTTF(ve::TTFConfig(fontFile, 48.0f), NameStr(name), ve::TextHAlignment::LEFT, 0);
    if (m_name) {
        m_name->setColor(ve::Color3B(255, 255, 0));
        AddNode(m_name, ve::Vec2(360.0f, 300.0f));
        Help::FixRatio(m_name);
    }
    m_info = CLocalizeLabel::createWithTTF(ve::TTFConfig(fontFile, 36.0f), info, ve::TextHAlignment::LEFT, 540);
    if (m_info) {
        // The top edge is fixed at y 245, so a long description wrapped at 540 grows downwards and
        // not up into the name.
        m_info->setAnchorPoint(ve::Vec2(0.5f, 1.0f));
        AddNode(m_info, ve::Vec2(420.0f, 245.0f));
        Help::FixRatio(m_info);
    }
    if (icon) {
        // The icon goes in through SetNode and not AddNode, because Set later finds it again
        // through GetNode.
        SetNode(icon);
        icon->setPosition(ve::Vec2(90.0f, 190.0f));
        Help::FixRatio(icon);
    }
}

CFeaturedItem* CFeaturedItem::Create(const Callback& callback, ve::Sprite* icon, const std::string& name,
                                     const std::string& info, const std::string& fontFile)
{
    auto* item = new CFeaturedItem(callback, icon, name, info, fontFile);
    // The item has not been autoreleased yet, so the constructor's reference is given up directly.
    if (!item->GetSprite()) {
        item->release();
        return nullptr;
    }
    item->autorelease();
    return item;
}

void CFeaturedItem::Set(ve::Sprite* icon, const std::string& name, const std::string& info)
{
    // Only the sprite frame is taken over; the passed icon is never added as a child, and the
    // shown sprite keeps its position and scale. An item created without an icon has no sprite to
    // change, but its texts still are.
    auto* shown = dynamic_cast<ve::Sprite*>(GetNode());
    if (shown && icon && icon->getSpriteFrame()) shown->setSpriteFrame(icon->getSpriteFrame());
    if (m_name) m_name->SetVal(NameStr(name));
    if (m_info) m_info->SetVal(info);
}

std::string CFeaturedItem::NameStr(const std::string& name)
{
    std::string joined;
    size_t start = 0;
    // The test includes the end position, so an empty name passes once and yields an empty result.
    // After the last piece start is size + 1, which ends the loop.
    while (start <= name.size()) {
        size_t end = name.find('\n', start);
        if (end == std::string::npos) end = name.size();
        const std::string piece = name.substr(start, end - start);
        const size_t first = piece.find_first_not_of(" \t\r\n");
        // A piece of nothing but blanks is skipped before the separator is added, so " Word \n\n
        // Game" gives "Word Game" with a single blank.
        if (first != std::string::npos) {
            const size_t last = piece.find_last_not_of(" \t\r\n");
            if (!joined.empty()) joined += ' ';
            joined += piece.substr(first, last - first + 1);
        }
        start = end + 1;
    }
    return joined;
}

// ---- CStartScene -------------------------------------------------------------

CStartScene::CStartScene(CSceneCallBack* callback) : CBaseScene(callback, "start_background.jpg", false, true, false)
{
    ve::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(Help::GetPlistFileName(kSheet),
                                                                 Help::GetCryptFileName(kSheetTexture));
    if (ve::Sprite* background = GetBackground()) {
        ve::Texture2D* texture = background->getTexture();
        const ve::Size size = texture ? texture->getContentSize() : background->getContentSize();
        // The origin holds the background's position, not its lower-left corner; onTouchBegan
        // allows for that by adding half the size.
        m_backgroundRect = ve::Rect(background->getPosition(), size);
        m_strip = ve::Node::create();
        m_strip->setPosition(ve::Vec2(kStripX, 185.0f));
        background->addChild(m_strip, 0);
        if (texture) {
            // Covers cut from the background itself hide the strip outside its window.
            const float top = size.height - kStripTop;
            // Texture rectangles count y from the top. With an 800 by 1280 texture top is 1020, so
            // the covers take rows 1020 to 1220, which are y 260 down to 60 on the background; the
            // right one is 60 wide.
            const ve::Rect covers[2] = {ve::Rect(0.0f, top, kStripLeft, 200.0f),
                                        ve::Rect(kStripRight, top, size.width - kStripRight, 200.0f)};
            for (const ve::Rect& rect : covers) {
                ve::Sprite* cover = ve::Sprite::createWithTexture(texture, rect);
                cover->setAnchorPoint(ve::Vec2(0.0f, 0.0f));
                cover->setPosition(ve::Vec2(rect.origin.x, kStripBottom));
                // Strip and covers share z order 0, so the covers must be added after the strip to
                // be drawn over it.
                background->addChild(cover, 0);
            }
        }
    }
    CStartItem* block = CStartItem::Create([this](ve::Ref*) { OnStart(); });
    block->setPosition(ve::Vec2(50.0f, 730.0f));
    addChild(block, 0);
    Init();
    CTimerMgr::Instance()->addTimer(this, kTimerId, kStepSeconds);
}

CStartScene::~CStartScene()
{
    // The timer was registered with this object as its target, so it has to go before the object
    // does.
    CTimerMgr::Instance()->delTimer(this, kTimerId);
    ve::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(Help::GetPlistFileName(kSheet));
}

void CStartScene::Init()
{
    m_featuredInfos.clear();
    CPushAppList* apps = CPushAppList::Instance();
    CLocalize* localize = CLocalize::Instance();
    const std::string font = apps->IsLocalize() ? localize->GetStartFontName() : localize->GetEnStartFontName();
    for (const PushAppItem& app : *apps) {
        // An app needs a name, a description and an id to be featured, while the strip below asks
        // only for an icon.
        if (!app.GetName().empty() && !app.GetInfo().empty() && !app.GetId().empty()) {
            m_featuredInfos.push_back({app.GetName(), app.GetInfo(), app.GetId()});
        }
    }
    for (const PushAppItem& app : *apps) {
        CIconWithLabel* icon = CIconWithLabel::Create(app.CreateIcon(), app.GetName(), app.GetId(), font, 126);
        if (!icon->GetIcon() || !m_strip) continue;
        // Placed by the number of icons kept so far, so an app without an icon leaves no gap in
        // the strip.
        icon->setPosition(ve::Vec2(kIconStep * static_cast<float>(m_icons.size()), 0.0f));
        m_strip->addChild(icon);
        m_icons.push_back(icon);
    }
    // Rounds up: 5 icons give 1 page, 6 give 2, and none give 0.
    const int pages = (static_cast<int>(m_icons.size()) + kIconsPerPage - 1) / kIconsPerPage;
    m_pages = CPageLabel::Create("start_point", pages);
    m_pages->setPosition(ve::Vec2(400.0f, 20.0f));
    addChild(m_pages);
    ShowPage(0);

    // Leaves m_featured null, which onTime checks; it also keeps the modulo below from dividing by
    // zero.
    if (m_featuredInfos.empty()) return;
    m_featuredIndex = std::rand() % static_cast<int>(m_featuredInfos.size());
    const FeatredItemInfo& info = m_featuredInfos[static_cast<size_t>(m_featuredIndex)];
    const PushAppItem* app = apps->Get(info.id);
    ve::Sprite* icon = app ? app->CreateIcon() : nullptr;
    // Without an icon for the app drawn here no featured item is made, and onTime does not create
    // one later.
    if (!icon) return;
    m_featured = CFeaturedItem::Create([this](ve::Ref*) { OnFeatured(); }, icon, info.name, info.info, font);
    if (m_featured) AddMenuItem(m_featured, ve::Vec2(400.0f, 515.0f));
}

int CStartScene::CurrentPage() const { return m_pages ? m_pages->GetCurrentPage() : -1; }

void CStartScene::ShowPage(int page)
{
    const int count = m_pages ? m_pages->GetPageCount() : 0;
    // A swipe past either end lands here: from page 0 to -1, or from the last page to count. The
    // current page is then shown again, which moves the dragged strip back into place.
    if (page < 0 || page >= count) page = CurrentPage();
    // Later pages lie to the right, so the strip moves left: page 1 puts it at 120 - 680 = -560.
    if (m_strip) m_strip->setPositionX(kStripX - static_cast<float>(page) * kPageWidth);
    if (m_pages) m_pages->ShowPage(page);
}

void CStartScene::OnStart()
{
    CAudio::Instance()->PlaySoundFx(CAudio::kClick);
    ShowScene(CSceneMgr::kStartGame, 0);
}

void CStartScene::OpenStoreOf(const std::string& id, const std::string& action)
{
    // An id that is not a store id opens nothing, but the event is still reported.
    if (PushAppItem::IsStoreId(id)) Help::OpenStore(id);
    Analytics::Event("Ad", action, id);
}

void CStartScene::OnFeatured()
{
    CAudio::Instance()->PlaySoundFx(CAudio::kClick);
    if (m_featuredIndex < static_cast<int>(m_featuredInfos.size())) {
        OpenStoreOf(m_featuredInfos[static_cast<size_t>(m_featuredIndex)].id, "Featured");
    }
}

void CStartScene::onTime(int)
{
    const int count = m_pages ? m_pages->GetPageCount() : 0;
    // Without pages there is nothing to turn (and no count to wrap by).
    if (!m_swiped && count > 0) ShowPage((CurrentPage() + 1) % count);
    // This part does not depend on m_swiped, so the featured app keeps changing after the player
    // has taken over the strip.
    if (!m_featured || m_featuredInfos.empty()) return;
    // Wraps to the first entry after the last: with four entries, index 3 is followed by 0.
    m_featuredIndex = (m_featuredIndex + 1) % static_cast<int>(m_featuredInfos.size());
    const FeatredItemInfo& info = m_featuredInfos[static_cast<size_t>(m_featuredIndex)];
    const PushAppItem* app = CPushAppList::Instance()->Get(info.id);
    if (ve::Sprite* icon = app ? app->CreateIcon() : nullptr) m_featured->Set(icon, info.name, info.info);
}

bool CStartScene::onTouchBegan(ve::Touch* touch, ve::Event*)
{
    m_touch.Beg(0, touch, false);
    // Turns the touch into a point counted from the background's lower-left corner. For an 800 by
    // 1280 background centred at (400, 700), a touch at (100, 160) becomes (100, 100), inside the
    // strip's window.
    const ve::Vec2 p = m_touch.GetBegin() - m_backgroundRect.origin +
                       ve::Vec2(m_backgroundRect.size.width / 2.0f, m_backgroundRect.size.height / 2.0f);
    if (p.x >= kStripLeft && p.x < kStripRight && p.y >= kStripBottom && p.y < kStripTop) m_touch.SetTag(1);
    // Kept for the whole touch, because onTouchMoved places the strip from this start.
    m_stripStartX = m_strip ? m_strip->getPosition().x : 0.0f;
    return true;
}

void CStartScene::onTouchMoved(ve::Touch* touch, ve::Event*)
{
    if (!m_touch.Record(touch) || m_touch.GetTag() != 1 || !m_strip) return;
    // Adds the whole travel since the touch began to the start position, so rounding does not
    // build up from move to move. The strip may be dragged past its ends; the release brings it
    // back.
    m_strip->setPositionX(m_stripStartX + m_touch.GetCurrent().x - m_touch.GetBegin().x);
}

void CStartScene::onTouchEnded(ve::Touch* touch, ve::Event*)
{
    if (!m_touch.End(touch) || m_touch.GetTag() != 1) return;
    // The test uses the largest distance reached, so a finger that travels away and returns to its
    // start does not open a store page.
    if (m_touch.MaxDistance() < kTapDistance) {
        for (size_t i = 0; i < m_icons.size(); ++i) {
            ve::Sprite* icon = m_icons[i]->GetIcon();
            // The conversion takes in the strip's offset and the icon's scale, so the same
            // rectangle fits on each page.
            if (!m_icons[i]->GetIconRect().containsPoint(icon->convertToNodeSpace(m_touch.GetCurrent()))) continue;
            // The number counts from 1 across all pages: the second icon of page 1 is reported as
            // "Start-7".
            OpenStoreOf(m_icons[i]->GetData(), "Start-" + std::to_string(i + 1));
            return;
        }
        return;
    }
    const float dx = m_touch.GetCurrent().x - m_touch.GetBegin().x;
    if (dx >= kTapDistance || dx <= -kTapDistance) {
        // A finger moving right pulls the previous page in, one moving left the next.
        ShowPage(CurrentPage() + (dx >= kTapDistance ? -1 : 1));
        // Set even when the swipe ran past an end and the page stayed the same.
        m_swiped = true;
    } else {
        // Reached by a mainly vertical drag or one that came back sideways; the strip returns to
        // its page and timed turning goes on.
        ShowPage(CurrentPage());
    }
}

void CStartScene::onTouchCancelled(ve::Touch* touch, ve::Event*)
{
    // A cancelled touch never opens an app or turns a page; it only undoes the drag.
    if (m_touch.End(touch) && m_touch.GetTag() == 1) ShowPage(CurrentPage());
}

}  // namespace Korvo
