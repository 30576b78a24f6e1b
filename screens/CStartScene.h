// Korvo::CStartScene: the cross-promotion start screen, laid out for the portrait
// design: the game's own block (icon, name, "Play Now"), a featured app of the
// maker that changes every 7 seconds, and a paged strip of the maker's other
// apps, five to a page, that pages by itself every 7 seconds until the player
// swipes it. Tapping the featured app or an app of the strip opens its store
// page. No scene id builds it; "Play Now" ends it with scene id 1.
//
// With it, the close family it is built from: CIconWithLabel (an app of the
// strip), CPageLabel (the page dots), CStartItem (the game's own block) and
// CFeaturedItem (the featured app). Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "framework/events/CTimerMgr.h"
#include "framework/image/Image.h"
#include "framework/input/TouchRecord.h"
#include "shell/CBaseScene.h"
#include "ui/CMenuItemFrame.h"

class CLocalizeLabel;

namespace ve {
class Sprite;
class SpriteFrame;
}  // namespace ve

namespace Korvo {

// A copy of an app's name, description and id.
struct FeatredItemInfo {
    std::string name;
    std::string info;
    std::string id;
};

// One app of the strip: its icon with the name below, scaled by the layout scales.
class CIconWithLabel : public ve::Node {
public:
    // Autoreleased; without an icon the node stays empty.
    static CIconWithLabel* Create(ve::Sprite* icon, const std::string& name, const std::string& data,
                                  const std::string& fontFile, int labelWidth);
    const std::string& GetData() const { return m_data; }
    ve::Sprite* GetIcon() const { return m_icon; }
    // The icon's rectangle at (0, 0).
    const ve::Rect& GetIconRect() const { return m_iconRect; }

private:
    CIconWithLabel(ve::Sprite* icon, const std::string& name, const std::string& data, const std::string& fontFile,
                   int labelWidth);

    ve::Rect m_iconRect;
    std::string m_data;
    ve::Sprite* m_icon = nullptr;  // a child
};

// The page dots: one dot a page, the current one showing the sequence's second frame.
class CPageLabel : public ve::Node {
public:
    // Autoreleased; draws nothing when the frame sequence has fewer than two frames.
    static CPageLabel* Create(const std::string& frameName, int count);
    // Shows page i (nothing for the current page or one out of range).
    void ShowPage(int page);
    int GetCurrentPage() const { return m_current; }
    int GetPageCount() const { return static_cast<int>(m_dots.size()); }

private:
    CPageLabel(const std::string& frameName, int count);

    std::vector<ve::Sprite*> m_dots;  // children
    int m_current = -1;
    std::vector<ve::SpriteFrame*> m_frames;
};

// The game's own block: icon and name from "me.pkg" and the "Play Now" item.
class CStartItem : public ve::Node {
public:
    static CStartItem* Create(const ve::MenuItem::Callback& onStart);

private:
    explicit CStartItem(const ve::MenuItem::Callback& onStart);

    CImage m_icon;
};

// The featured app: a framed item with icon, name and description.
class CFeaturedItem : public CMenuItemFrame {
public:
    // Autoreleased; null without the frame "start_focusframe_800x1280".
    static CFeaturedItem* Create(const Callback& callback, ve::Sprite* icon, const std::string& name,
                                 const std::string& info, const std::string& fontFile);
    // Shows another app.
    void Set(ve::Sprite* icon, const std::string& name, const std::string& info);
    // The name on one line: each line trimmed of blanks, tabs and line ends,
    // the non-empty pieces joined by one blank.
    static std::string NameStr(const std::string& name);

    CLocalizeLabel* GetNameLabel() const { return m_name; }
    CLocalizeLabel* GetInfoLabel() const { return m_info; }

private:
    CFeaturedItem(const Callback& callback, ve::Sprite* icon, const std::string& name, const std::string& info,
                  const std::string& fontFile);

    CLocalizeLabel* m_name = nullptr;  // children
    CLocalizeLabel* m_info = nullptr;
};

class CStartScene : public CBaseScene, public TimeCallback {
public:
    static constexpr int kTimerId = 1;
    static constexpr float kStepSeconds = 7.0f;
    static constexpr int kIconsPerPage = 5;

    explicit CStartScene(CSceneCallBack* callback);
    ~CStartScene() override;

    // Fills the strip, the page dots and the featured item from the app list.
    void Init();
    // Moves the strip to the page (the current one when out of range) and
    // updates the dots.
    void ShowPage(int page);

    // "Play Now".
    virtual void OnStart();
    // The featured item: opens its app's store page.
    virtual void OnFeatured();
    // Every 7 seconds: the next page (unless swiped), the next featured app.
    void onTime(int id) override;
    // The back key only clicks.
    void OnClose() override {}

    bool onTouchBegan(ve::Touch* touch, ve::Event* event) override;
    void onTouchMoved(ve::Touch* touch, ve::Event* event) override;
    void onTouchEnded(ve::Touch* touch, ve::Event* event) override;
    void onTouchCancelled(ve::Touch* touch, ve::Event* event) override;

    ve::Node* GetStrip() const { return m_strip; }
    const std::vector<CIconWithLabel*>& GetIcons() const { return m_icons; }
    CPageLabel* GetPageLabel() const { return m_pages; }
    CFeaturedItem* GetFeaturedItem() const { return m_featured; }
    const std::vector<FeatredItemInfo>& GetFeaturedInfos() const { return m_featuredInfos; }
    int GetFeaturedIndex() const { return m_featuredIndex; }
    bool IsSwiped() const { return m_swiped; }

private:
    int CurrentPage() const;
    void OpenStoreOf(const std::string& id, const std::string& action);

    ve::Node* m_strip = nullptr;  // a child of the background
    std::vector<CIconWithLabel*> m_icons;
    ve::Rect m_backgroundRect;
    TouchRecord m_touch;
    float m_stripStartX = 0.0f;
    CPageLabel* m_pages = nullptr;
    std::vector<FeatredItemInfo> m_featuredInfos;
    int m_featuredIndex = 0;
    CFeaturedItem* m_featured = nullptr;
    bool m_swiped = false;
};

}  // namespace Korvo
