// COptionDialog: the title screen's options box: marks for music, sound effects
// and the landscape layout, and the privacy-policy link. Music and sound change
// at once; the landscape choice is applied when the box closes ("Ok" or the
// back key), and the options are saved then. T is the result callback's type
// (CMessageBox). Main thread only.
#pragma once

#include "BuildSettings.h"
#include "data/CGOptions.h"
#include "data/GData.h"
#include "framework/input/TouchHelper.h"
#include "services/Analytics.h"
#include "services/CAudio.h"
#include "ui/CMessageBox.h"

template <class T>
class COptionDialog : public CMessageBox<T>, public CGDataCallBack {
public:
    // Rows: label, box and mark, positions from the box's lower-left corner.
    static constexpr float kLabelX = 70.0f;
    static constexpr float kMarkX = 518.0f;
    static constexpr float kMusicY = 328.0f;
    static constexpr float kSoundY = 212.0f;
    static constexpr float kLandscapeY = 152.0f;

    COptionDialog(ve::Node* parent, const T& callback)
        : CMessageBox<T>("messagebox", parent, callback, "Ok", nullptr, nullptr, true, 0, true),
          m_landscape(CGOptions::Instance()->GetLandscapeMode())
    {
        CGOptions* options = CGOptions::Instance();
        m_music = AddRow("o_music", kMusicY, options->GetMusic());
        m_sound = AddRow("o_sound", kSoundY, options->GetSoundFx());
        m_landscapeMark = AddRow("o_landscape", kLandscapeY, m_landscape);
        this->AddMenuItem(CMenuItemFrame::Create("policy", [](ve::Ref*) { OnPolicy(); }), ve::Vec2(510, 80));
    }

    // Every touch is taken; only the first mark hit acts.
    bool onTouchBegan(ve::Touch* touch, ve::Event*) override
    {
        const ve::Vec2 point = TouchHelper::GetGlTouchPoint(touch);
        CGOptions* options = CGOptions::Instance();
        if (TouchIn(m_music, point)) {
            options->ToggleMusic();
            m_music->setVisible(options->GetMusic());
        } else if (TouchIn(m_sound, point)) {
            options->ToggleSoundFx();
            m_sound->setVisible(options->GetSoundFx());
        } else if (TouchIn(m_landscapeMark, point)) {
            m_landscapeMark->setVisible(!m_landscapeMark->isVisible());
        }
        return true;
    }

    // Applies the landscape choice and saves the options (written only when
    // something changed).
    void OnHide() override
    {
        if (m_landscapeMark != nullptr && m_landscapeMark->isVisible() != m_landscape) {
            CGOptions::Instance()->ToggleLandscapeMode();
        }
        CGOptions::Instance()->Save();
    }

    // True, after the click, when the point (design space) lies on the sprite,
    // shown or hidden; false for null.
    static bool TouchIn(ve::Sprite* sprite, const ve::Vec2& point)
    {
        if (sprite == nullptr) return false;
        const ve::Vec2 local = sprite->convertToNodeSpace(point);
        const ve::Size& size = sprite->getContentSize();
        if (local.x < 0 || local.y < 0 || local.x > size.width || local.y > size.height) return false;
        CAudio::Instance()->PlaySoundFx(CAudio::kClick);
        return true;
    }

    ve::Sprite* GetMusicMark() const { return m_music; }
    ve::Sprite* GetSoundMark() const { return m_sound; }
    ve::Sprite* GetLandscapeMark() const { return m_landscapeMark; }

private:
    // The label, its box and its mark (shown while the setting is on).
    ve::Sprite* AddRow(const char* label, float y, bool on)
    {
        if (ve::Sprite* text = this->AddSprite(label, ve::Vec2(kLabelX, y), 0)) {
            text->setAnchorPoint(ve::Vec2(0.0f, 0.5f));
        }
        this->AddSprite("o_choose", ve::Vec2(kMarkX, y), 0);
        ve::Sprite* mark = this->AddSprite("option_choose", ve::Vec2(kMarkX, y), 0);
        if (mark != nullptr) mark->setVisible(on);
        return mark;
    }
    static void OnPolicy()
    {
        CAudio::Instance()->PlaySoundFx(CAudio::kClick);
        Help::SysCmd("openurl", std::string(BuildSettings::kPrivacyUrl));
        Analytics::Event("main", "Policy", 0);
    }

    ve::Sprite* m_sound = nullptr;
    ve::Sprite* m_music = nullptr;
    ve::Sprite* m_landscapeMark = nullptr;
    bool m_landscape;
};
