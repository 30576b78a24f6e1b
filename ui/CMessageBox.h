// CMessageBox: the modal box every dialog is built on. It puts a background picture
// in the middle of the design area over its parent, lays out up to three buttons
// made from sprite frames, swallows every touch and the back key while shown, and
// when a button is pressed fades out over 0.5 s, reports the button's number (1 to
// 3) to its result callback once and removes itself from its parent.
//
// T is the result callback's type, called as callback(box, button) with the box as
// an untyped pointer: a plain function (MessageBoxFunc), a fund::BindMember0 over an
// owner and its member function, or a function object (MessageBoxFunction). An empty
// callback is not called.
//
// CInfoMessageBox adds a line of text; CTapMessageBox closes with 1 on the end of any
// touch; CDefMessageBox is the plain-function box. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include "engine/base/Geometry.h"
#include "engine/core/Actions.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/io/SpriteFrame.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "framework/files/Help.h"
#include "framework/input/CKeyMgr.h"
#include "framework/input/CTouchTarget.h"
#include "framework/platform/Globaldef.h"
#include "ui/CMenuItemFrame.h"
#include "ui/CTTFLabel.h"
#include "ui/UiLink.h"

using MessageBoxFunc = void (*)(void* box, int button);
using MessageBoxFunction = std::function<void(void* box, int button)>;

namespace message_box_detail {

// Whether the callback can say it is empty (function pointers, std::function,
// fund::BindMember0); other function objects are always called.
template <class T, class = void>
struct CanTest : std::false_type {
};
template <class T>
struct CanTest<T, std::void_t<decltype(static_cast<bool>(std::declval<const T&>()))>> : std::true_type {
};

template <class T>
void Deliver(const T& callback, void* box, int button)
{
    if constexpr (CanTest<T>::value) {
        if (!static_cast<bool>(callback)) return;
    }
    callback(box, button);
}

}  // namespace message_box_detail

template <class T>
class CMessageBox : public ve::Node, public KeyCallback, public Korvo::CTouchTarget {
public:
    // Z order of the box in its parent and of the button menu in the box.
    static constexpr int kBoxZ = 1001;
    static constexpr int kMenuZ = 1000;
    static constexpr float kFadeSeconds = 0.5f;

    // background: an image file (Help::IsImageFile) or a sprite-frame name (".png"
    // appended); parent: receives the box at z 1001; callback: copied; button1..3:
    // frame-name stems of the buttons (null for none; they fill in order); autoLayout:
    // place the buttons in a row; the integer is ignored; fixRatio: apply the layout
    // scales. A missing background still gives a box that reports its buttons; a
    // button whose frames are missing is left out.
    CMessageBox(const std::string& background, ve::Node* parent, const T& callback, const char* button1,
                const char* button2, const char* button3, bool autoLayout, int /*unused*/, bool fixRatio)
        : ve::Node(), KeyCallback(), Korvo::CTouchTarget(this), m_parent(parent), m_callback(callback)
    {
        if (fixRatio) Help::FixRatio(this);
        if (parent != nullptr) parent->addChild(this, kBoxZ);
        setPosition(Globaldef::PosCenter());

        m_background = MakePicture(background);
        if (m_background != nullptr) {
            addChild(m_background);
            m_background->setOpacity(210);
            m_backgroundRect = m_background->getTextureRect();
        }
        RunOnFader(ve::FadeIn::create(kFadeSeconds), ve::CallFunc::create([this] { OnShow(); }));

        if (button1 != nullptr) {
            CreateMenu();
            m_button1 = AddButton(button1, [this](ve::Ref* sender) { OnButton1(sender); });
            if (button2 != nullptr) {
                m_button2 = AddButton(button2, [this](ve::Ref* sender) { OnButton2(sender); });
                m_lastButton = 1;
                if (button3 != nullptr) {
                    m_button3 = AddButton(button3, [this](ve::Ref* sender) { OnButton3(sender); });
                    m_lastButton = 2;
                }
            }
        }
        if (autoLayout) Layout(button1 != nullptr, button2 != nullptr, button3 != nullptr);

        JoinTouch();
        JoinKeyMgr();
    }

    ~CMessageBox() override
    {
        LeaveTouch();
        LeaveKeyMgr();
    }

    // The button handlers: the click (while click sound is set), then the fade-out.
    virtual void OnButton1(ve::Ref* /*sender*/) { Press(1); }
    virtual void OnButton2(ve::Ref* /*sender*/) { Press(2); }
    virtual void OnButton3(ve::Ref* /*sender*/) { Press(3); }
    // The back key presses the last button; every key is consumed.
    bool onKeyDown(ve::KeyCode code) override
    {
        if (code == ve::KeyCode::BACK) {
            if (m_lastButton == 1) {
                OnButton2(nullptr);
            } else if (m_lastButton == 2) {
                OnButton3(nullptr);
            } else {
                OnButton1(nullptr);
            }
        }
        return true;
    }
    // Called once just before the result is reported.
    virtual void OnHide() {}
    // Called when the fade-in ends.
    virtual void OnShow() {}
    // Claims every touch that reaches the box, so nothing below it gets touches.
    bool onTouchBegan(ve::Touch* /*touch*/, ve::Event* /*event*/) override { return true; }

    // A picture placed at a position from the background's lower-left corner (image
    // file, else frame with ".png"); null, adding nothing, when it is missing.
    ve::Sprite* AddSprite(const std::string& name, const ve::Vec2& position, int z)
    {
        ve::Sprite* sprite = MakePicture(name);
        if (sprite == nullptr) return nullptr;
        addChild(sprite, 0);
        sprite->setPosition(FromCorner(position));
        if (z != 0) sprite->setLocalZOrder(z);
        return sprite;
    }
    // Adds an item to the box's menu (made when missing) at a position from the
    // background's lower-left corner; returns it (null for null).
    ve::MenuItem* AddMenuItem(ve::MenuItem* item, const ve::Vec2& position)
    {
        if (item == nullptr) return nullptr;
        CreateMenu();
        m_menu->addChild(item);
        item->setPosition(FromCorner(position));
        return item;
    }

    // Starts closing with button n: once, fading the background out over 0.5 s.
    void ShowHideAnimation(int button)
    {
        if (m_hiding) return;
        m_hiding = true;
        RunOnFader(ve::FadeOut::create(kFadeSeconds), ve::CallFunc::create([this, button] { AnimationEnd(button); }));
    }
    // Ends closing: OnHide, the callback with (box, n), then removal from the parent.
    // The box stays alive until the callback returns.
    void AnimationEnd(int button)
    {
        if (!m_alive) return;
        retain();
        OnHide();
        m_alive = false;
        message_box_detail::Deliver(m_callback, static_cast<void*>(this), button);
        if (getParent() != nullptr && getParent() == m_parent) m_parent->removeChild(this, true);
        release();
    }

    void onEnter() override
    {
        ve::Node::onEnter();
        JoinTouch();
        JoinKeyMgr();
    }
    void onExit() override
    {
        ve::Node::onExit();
        LeaveTouch();
        LeaveKeyMgr();
    }

    ve::Sprite* GetBackground() const { return m_background; }
    const ve::Rect& GetBackgroundRect() const { return m_backgroundRect; }
    ve::Menu* GetMenu() const { return m_menu; }
    CMenuItemFrame* GetButton(int number) const
    {
        return number == 1 ? m_button1 : number == 2 ? m_button2 : number == 3 ? m_button3 : nullptr;
    }
    void SetClickSound(bool on) { m_clickSound = on; }
    bool IsAlive() const { return m_alive; }
    bool IsHiding() const { return m_hiding; }
    int GetLastButton() const { return m_lastButton; }

protected:
    // A point given from the background's lower-left corner, in the box's space.
    ve::Vec2 FromCorner(const ve::Vec2& p) const
    {
        return ve::Vec2(p.x - m_backgroundRect.size.width / 2.0f, p.y - m_backgroundRect.size.height / 2.0f);
    }
    void PlayClick()
    {
        if (m_clickSound) ui_link::PlayClick();
    }

    int m_margin = 20;
    int m_buttonRow = 80;
    ve::Node* m_parent;
    T m_callback;
    ve::Sprite* m_background = nullptr;
    CMenuItemFrame* m_button1 = nullptr;
    CMenuItemFrame* m_button2 = nullptr;
    CMenuItemFrame* m_button3 = nullptr;
    ve::Menu* m_menu = nullptr;
    ve::Rect m_backgroundRect;
    bool m_clickSound = true;
    bool m_alive = true;
    bool m_hiding = false;
    int m_lastButton = 0;

private:
    static ve::Sprite* MakePicture(const std::string& name)
    {
        if (Help::IsImageFile(name)) return ve::Sprite::create(name);
        return ve::Sprite::createWithSpriteFrameName(name + ".png");
    }
    void Press(int button)
    {
        PlayClick();
        ShowHideAnimation(button);
    }
    void CreateMenu()
    {
        if (m_menu != nullptr) return;
        m_menu = ve::Menu::create();
        m_menu->setPosition(0.0f, 0.0f);
        addChild(m_menu, kMenuZ);
    }
    CMenuItemFrame* AddButton(const char* name, const ve::MenuItem::Callback& handler)
    {
        CMenuItemFrame* item = CMenuItemFrame::Create(name, handler);
        if (item != nullptr) m_menu->addChild(item);
        return item;
    }
    void Place(CMenuItemFrame* item, float x, float y)
    {
        if (item != nullptr) item->setPosition(FromCorner(ve::Vec2(x, y)));
    }
    void Layout(bool one, bool two, bool three)
    {
        const float w = m_backgroundRect.size.width;
        const float row = static_cast<float>(m_buttonRow);
        const float margin = static_cast<float>(m_margin);
        if (one && two && three) {
            // The three-button row stands twice as high.
            Place(m_button1, w / 4.0f, 2.0f * row);
            Place(m_button2, w / 2.0f, 2.0f * row);
            Place(m_button3, 3.0f * w / 4.0f, 2.0f * row);
        } else if (one && two) {
            Place(m_button1, w / 3.0f - margin, row);
            Place(m_button2, 2.0f * w / 3.0f + margin, row);
        } else if (one) {
            Place(m_button1, w / 2.0f, row);
        }
    }
    // Fades run on the background; without one the box keeps the same timing.
    void RunOnFader(ve::FiniteTimeAction* fade, ve::FiniteTimeAction* then)
    {
        if (m_background != nullptr) {
            m_background->runAction(ve::Sequence::createWithTwoActions(fade, then));
        } else {
            runAction(ve::Sequence::createWithTwoActions(ve::DelayTime::create(kFadeSeconds), then));
        }
    }
};

// A box with one line of text at (w/2, 3h/5) from the background's lower-left corner
// (size 36, "font.ttf"); a missing font leaves it without text.
template <class T>
class CInfoMessageBox : public CMessageBox<T> {
public:
    CInfoMessageBox(const std::string& background, ve::Node* parent, const std::string& text, const T& callback,
                    const char* button1, const char* button2)
        : CMessageBox<T>(background, parent, callback, button1, button2, nullptr, true, 64, true)
    {
        if (CTTFLabel* label = CTTFLabel::Create(text, 36, ve::TextHAlignment::LEFT, "font.ttf", 0)) {
            this->addChild(label, 0);
            const ve::Size& size = this->m_backgroundRect.size;
            label->setPosition(this->FromCorner(ve::Vec2(size.width / 2.0f, 3.0f * size.height / 5.0f)));
            m_label = label;
        }
    }

    // Builds a box (it adds itself to the parent), autoreleased.
    static CInfoMessageBox* CreateInstance(const std::string& background, ve::Node* parent, const std::string& text,
                                           const T& callback, const char* button1, const char* button2)
    {
        auto* box = new CInfoMessageBox(background, parent, text, callback, button1, button2);
        box->autorelease();
        return box;
    }

    CTTFLabel* GetLabel() const { return m_label; }

private:
    CTTFLabel* m_label = nullptr;  // a child
};

// A box that closes with button 1 when any touch ends (the back key closes it with
// 1 too).
template <class T>
class CTapMessageBox : public CMessageBox<T> {
public:
    using CMessageBox<T>::CMessageBox;

    bool onTouchBegan(ve::Touch* /*touch*/, ve::Event* /*event*/) override { return true; }
    void onTouchEnded(ve::Touch* /*touch*/, ve::Event* /*event*/) override
    {
        this->PlayClick();
        this->ShowHideAnimation(1);
    }
};

// The plain-function box.
class CDefMessageBox : public CMessageBox<MessageBoxFunc> {
public:
    using CMessageBox<MessageBoxFunc>::CMessageBox;
};
