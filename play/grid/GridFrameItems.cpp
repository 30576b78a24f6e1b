/*
 * Keeps two settings bytes of a grid mode and the items on screen in step. Create must run first:
 * it looks up the byte numbers and makes the items the other methods use. Taps go to the caller's
 * callbacks, so ToggleShown and NextColour run only when called from outside; each changes its
 * byte in the storage block, marks the storage dirty and refreshes the items.
 */
#include "play/grid/GridFrameItems.h"

#include "data/CGStorageData.h"
#include "engine/scene/Sprite.h"
#include "framework/files/Help.h"
#include "framework/platform/Globaldef.h"
#include "play/base/CPlaySceneBase.h"
#include "play/base/PlayOptions.h"
#include "ui/CMenuItemFrame.h"
#include "ui/Shapes.h"

namespace Grid {

namespace {

CGameData& Settings() { return CGStorageData::Instance()->GameData(); }

}  // namespace

void CFrameItems::Create(CPlaySceneBase* scene, int mode, const ve::MenuItem::Callback& onShowFrame,
                         const ve::MenuItem::Callback& onFrameColor)
{
    // Meant for modes 1 to 3: any other mode gives -1, which is no byte of the block.
    m_shownByte = PlayOptions::FrameShownByte(mode);
    m_colourByte = PlayOptions::FrameColourByte(mode);
    const bool landscape = Globaldef::IsLandscape();
    const float left = static_cast<float>(Globaldef::GetSafeAreaLeftWidth());

    m_frameItem =
        scene->AddMenuItem("ShowFrame", onShowFrame, landscape ? ve::Vec2(left + 90, 200) : ve::Vec2(400, 140));
    if (m_frameItem != nullptr) {
        m_frameItem->setScale(m_frameItem->getScaleX() * 0.8f, m_frameItem->getScaleY() * 0.8f);
        m_checkMark = scene->AddSprite("option_choose", ve::Vec2(30, 30), m_frameItem, 0, true);
        if (m_checkMark != nullptr) m_checkMark->setScale(0.7f);
    }
    m_colourItem = scene->AddMenuItem("empty", onFrameColor, landscape ? ve::Vec2(80, 140) : ve::Vec2(540, 140));
    if (m_colourItem != nullptr) m_colourItem->setScaleY(m_colourItem->getScaleY() * 0.5f);

    m_swatch = CRect::CreateInstance(80, 40, GetColour(), true);
    scene->addChild(m_swatch, 0);
    m_swatch->setPosition(landscape ? ve::Vec2(90, 140) : ve::Vec2(540, 140));
    Help::FixRatio(m_swatch);
    // Comes last because ShowChosen works on the swatch and the items made above.
    ShowChosen(IsShown());
}

bool CFrameItems::IsShown() const { return PlayOptions::IsOn(Settings(), m_shownByte); }

ve::Color4B CFrameItems::GetColour() const { return CPlaySceneBase::GetFrameColor(Settings()[m_colourByte]); }

void CFrameItems::ToggleShown()
{
    // Any value but 0 counts as on, so a stored 5 goes to 0 and the next call stores 1.
    Settings()[m_shownByte] = IsShown() ? 0 : 1;
    ShowChosen(IsShown());
    CGStorageData::Instance()->SetDirty(true);
}

void CFrameItems::NextColour()
{
    // The mask wraps 7 to 0 and brings a larger stored value back into range: 200 becomes 201 & 7
    // = 1.
    Settings()[m_colourByte] = static_cast<uint8_t>((Settings()[m_colourByte] + 1) & 7);
    CGStorageData::Instance()->SetDirty(true);
    m_swatch->SetColor(GetColour());
}

// Leaves both settings bytes alone, so the stored choice outlasts the solved puzzle.
void CFrameItems::Hide()
{
    if (m_frameItem != nullptr) m_frameItem->setVisible(false);  // the check mark goes with it
    m_swatch->setVisible(false);
    if (m_colourItem != nullptr) m_colourItem->setVisible(false);
}

void CFrameItems::ShowChosen(bool shown)
{
    if (m_checkMark != nullptr) m_checkMark->setVisible(shown);
    m_swatch->setVisible(shown);
    if (m_colourItem != nullptr) m_colourItem->setVisible(shown);
}

}  // namespace Grid
