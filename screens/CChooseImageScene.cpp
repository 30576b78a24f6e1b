/*
 * Lets the player position a picture behind a window framed by four half-transparent masks, then
 * crops it to a square and saves it. The constructor loads the picture, and a null m_sprite
 * afterwards means there is nothing to show, which the handlers test before they act. A visible
 * m_mark stands for the whole view, in which the picture is squeezed into the window and can't be
 * dragged. In the normal view touches move the sprite, and its final position tells OnSave which
 * part to cut out.
 */
#include "screens/CChooseImageScene.h"

#include <algorithm>

#include "data/CGOptions.h"
#include "data/GData.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Sprite.h"
#include "framework/platform/CEnviroment.h"
#include "framework/platform/Globaldef.h"
#include "screens/COwnPicture.h"
#include "screens/COwnPictures.h"
#include "services/CAudio.h"
#include "shell/CSceneMgr.h"
#include "shell/CSceneRegistry.h"
#include "shell/ChooseBackground.h"
#include "ui/CMenuItemFrame.h"
#include "ui/Shapes.h"

namespace {

const ve::Color4B kMaskColour(128, 128, 128, 128);
constexpr int kMaskZ = 1;  // above the picture, below the menu

ve::Scene* Build(CSceneCallBack* callback, int) { return CChooseImageScene::Create(callback); }
// The constant exists for its initializer, which registers Build under the scene's id when static
// objects are set up.
const bool kRegistered = CSceneRegistry::Register(CSceneMgr::kChooseImage, &Build);

float ScaleX() { return CEnviroment::Instance()->GetScaleX(); }
float ScaleY() { return CEnviroment::Instance()->GetScaleY(); }

}  // namespace

CChooseImageScene* CChooseImageScene::Create(CSceneCallBack* callback)
{
    CChooseImageScene* scene = new CChooseImageScene(callback);
    scene->autorelease();
    return scene;
}

CChooseImageScene::CChooseImageScene(CSceneCallBack* callback)
    : CBaseScene(callback, ChooseBackground(), true, true, false), m_picture(std::make_unique<CImage>())
{
    m_hd = CGData::Instance().GetPackage().hd != 0;
    const ve::Vec2 c = Globaldef::PosCenter();
    const bool landscape = CGOptions::Instance()->GetLandscapeMode();
    m_chooseItem = AddMenuItem(
        "Choose", [this](ve::Ref* sender) { OnSave(sender); },
        landscape ? ve::Vec2(870, 100) : ve::Vec2(c.x, c.y - 340));
    m_wholeItem = AddMenuItem(
        "wholepicture", [this](ve::Ref* sender) { OnWholePicture(sender); },
        landscape ? ve::Vec2(870, 180) : ve::Vec2(c.x + 200, c.y - 340));

    // The unscaled size stays in use when there is no sprite, so the masks are added in every
    // case.
    int windowW = COwnPicture::kWindow;
    int windowH = COwnPicture::kWindow;
    if (!LoadPicture()) {
        // A file that can't be loaded leaves the scene open with "Choose" disabled and the whole
        // view hidden; the player can still leave.
        m_picture.reset();
        if (m_chooseItem != nullptr) m_chooseItem->setEnabled(false);
        if (m_wholeItem != nullptr) m_wholeItem->setVisible(false);
        ve::platform::messageBox(kNotSupported, kErrorTitle);
    } else if (m_sprite != nullptr) {
        // Adding 0.5 before the cast rounds to the nearest unit: 510.6 becomes 511, not 510.
        windowW = static_cast<int>(COwnPicture::kWindow * ScaleX() + 0.5f);
        windowH = static_cast<int>(COwnPicture::kWindow * ScaleY() + 0.5f);
    }
    AddMasks(windowW, windowH);
}

CChooseImageScene::~CChooseImageScene() = default;

bool CChooseImageScene::LoadPicture()
{
    const CGData& choice = CGData::Instance();
    // False is returned just for a failed load. When fitting or making the sprite fails the result
    // is true with m_sprite null, so no message appears.
    if (!m_picture->Load(choice.GetFileName(), true, 0, 0, choice.GetOrientation())) return false;
    // A picture that cannot be fitted (no memory) is not shown; "Choose" then saves nothing.
    m_picture = COwnPicture::Fit(*m_picture, Unit());
    if (!m_picture) return true;
    m_sprite = m_picture->CreateSprite();
    if (m_sprite == nullptr) return true;
    const ve::Vec2 c = Globaldef::PosCenter();
    addChild(m_sprite, 0);
    m_sprite->setPosition(c);
    const ve::Rect& texels = m_sprite->getTextureRect();
    // The size is divided by Unit() here because Validate works out its drag limits in those units
    // and not in texels.
    m_pictureRect = ve::Rect(texels.origin.x, texels.origin.y, texels.size.width / Unit(), texels.size.height / Unit());
    SetImageScale(false);
    return true;
}

void CChooseImageScene::AddMasks(int windowW, int windowH)
{
    const ve::Vec2 c = Globaldef::PosCenter();
    const int cx = static_cast<int>(c.x);
    const int cy = static_cast<int>(c.y);
    // a and b are the margins around a centred square of 600. With the centre at (480, 320), a is
    // 20 and b 180. A window of 540 adds 30 to each: the bottom band is 50 high with its centre at
    // y 10 + 15 = 25, and the left one 210 wide with its centre at x 90 + 15 = 105.
    const int a = static_cast<int>(c.y - 300);
    const int b = static_cast<int>(c.x - 300);
    const int across = static_cast<int>(2 * c.x);
    const int bandH = a + (600 - windowH) / 2;
    const int sideW = b + (600 - windowW) / 2;
    const struct {
        int w, h, x, y;
    } masks[] = {
        {across, bandH, cx, a / 2 + (600 - windowH) / 4},            // bottom
        {across, bandH, cx, 2 * cy - a / 2 - (600 - windowH) / 4},   // top
        {sideW, windowH, b / 2 + (600 - windowW) / 4, cy},           // left
        {sideW, windowH, 2 * cx - b / 2 - (600 - windowW) / 4, cy},  // right
    };
    for (const auto& m : masks) {
        CRect* mask = CRect::CreateInstance(m.w, m.h, kMaskColour, true);
        mask->setPosition(static_cast<float>(m.x), static_cast<float>(m.y));
        addChild(mask, kMaskZ);
    }
}

bool CChooseImageScene::IsWholeView() const { return m_mark != nullptr && m_mark->isVisible(); }

void CChooseImageScene::SetImageScale(bool whole)
{
    if (m_sprite == nullptr) return;
    if (!whole) {
        // The normal view keeps the picture's proportions apart from the layout scales; one crop
        // unit covers Unit() texels, hence the division.
        m_sprite->setScale(ScaleX() / Unit(), ScaleY() / Unit());
        return;
    }
    const ve::Rect& texels = m_sprite->getTextureRect();
    // Each axis is scaled by its own texel count, so a picture that isn't square is distorted to
    // fill the window exactly.
    m_sprite->setScale(ScaleX() * COwnPicture::kWindow / texels.size.width,
                       ScaleY() * COwnPicture::kWindow / texels.size.height);
    // A picture dragged aside would miss the window. The earlier position isn't kept, so going
    // back to the normal view starts from the centre.
    m_sprite->setPosition(Globaldef::PosCenter());
}

void CChooseImageScene::OnWholePicture(ve::Ref*)
{
    CAudio::Instance()->PlaySoundFx(CAudio::kClick);
    // Without a picture there is nothing to squeeze.
    if (m_sprite == nullptr) return;
    if (m_mark == nullptr) {
        // The mark is created at the first press and from then on shown or hidden, since its
        // visibility is what IsWholeView reads.
        m_mark = AddSprite("option_choose", ve::Vec2(168, 23), m_wholeItem, 0);
        if (m_mark == nullptr) return;  // no mark to show the view by: stay in the normal view
        SetImageScale(true);
    } else if (m_mark->isVisible()) {
        m_mark->setVisible(false);
        SetImageScale(false);
    } else {
        m_mark->setVisible(true);
        SetImageScale(true);
    }
}

void CChooseImageScene::Validate()
{
    if (m_sprite == nullptr) return;
    const ve::Vec2 c = Globaldef::PosCenter();
    // The limits must not be negative, because std::clamp needs its lower bound to be no greater
    // than its upper one. With a limit of 90, a picture dragged 120 to the right comes back to 90.
    const int limitX = COwnPicture::DragLimit(static_cast<int>(m_pictureRect.size.width), ScaleX());
    const int limitY = COwnPicture::DragLimit(static_cast<int>(m_pictureRect.size.height), ScaleY());
    const ve::Vec2 at = m_sprite->getPosition();
    const float dx = std::clamp(at.x - c.x, static_cast<float>(-limitX), static_cast<float>(limitX));
    const float dy = std::clamp(at.y - c.y, static_cast<float>(-limitY), static_cast<float>(limitY));
    m_sprite->setPosition(c.x + dx, c.y + dy);
}

void CChooseImageScene::OnSave(ve::Ref*)
{
    CAudio::Instance()->PlaySoundFx(CAudio::kClick);
    if (m_picture && m_sprite != nullptr) {
        const int k = Unit();
        const int w = m_picture->getWidth() / k;
        const int h = m_picture->getHeight() / k;
        const ve::Vec2 c = Globaldef::PosCenter();
        const ve::Vec2 at = m_sprite->getPosition();
        // Crop units the window lies past the picture's centre, toward its
        // right edge (wide) or its bottom edge (tall).
        double offset = 0;
        // Only the longer axis has anything to crop, so the other shift is ignored and a square
        // picture keeps 0. A wide picture dragged 50 to the left at scale 0.5 gives (c.x - at.x) /
        // 0.5 = 100 units toward its right edge.
        if (w > h)
            offset = (c.x - at.x) / ScaleX();
        else if (w < h)
            offset = (at.y - c.y) / ScaleY();
        std::unique_ptr<CImage> square = COwnPicture::Square(*m_picture, k, offset, IsWholeView());
        if (square) SaveToFile(square.get());
    }
    // The scene closes whether or not a picture was saved.
    OnClose();
}

void CChooseImageScene::SaveToFile(const CImage* picture)
{
    if (picture == nullptr) return;
    const CGData& choice = CGData::Instance();
    const int n = choice.GetLevel();
    const COwnPicture::SaveResult result = COwnPicture::Save(*picture, choice.GetPackage(), n);
    // A new photo under an old number: the old picture's records and saves go.
    if (result.picture && result.replaced) COwnPictures::ClearPicture(n);
    if (!result.Ok()) ve::platform::messageBox(kSaveFailed, kErrorTitle);
}

// The scene base has played the click of the close item or the back key;
// "Choose" plays its own.
void CChooseImageScene::OnClose() { ShowScene(CSceneMgr::kLevels, 0); }

bool CChooseImageScene::onTouchBegan(ve::Touch* touch, ve::Event*)
{
    // The whole view is fixed at the centre, so a touch there isn't taken and no drag start is
    // recorded.
    if (IsWholeView() || m_sprite == nullptr) return false;
    m_touch.Beg(0, touch, false);
    m_dragStart = m_sprite->getPosition();
    return true;
}

void CChooseImageScene::onTouchMoved(ve::Touch* touch, ve::Event*)
{
    if (m_sprite == nullptr || !m_touch.Record(touch)) return;
    // The position comes from the start of the drag plus the whole distance moved, so rounding
    // doesn't add up from move to move. No limit applies while dragging; Validate pulls the
    // picture back at the end.
    m_sprite->setPosition(m_dragStart + (m_touch.GetCurrent() - m_touch.GetBegin()));
}

void CChooseImageScene::onTouchEnded(ve::Touch* touch, ve::Event*)
{
    m_touch.End(touch);
    Validate();
}

// A cancelled touch must end like a lifted one, or the picture could stay beyond its limits and be
// cropped from there.
void CChooseImageScene::onTouchCancelled(ve::Touch* touch, ve::Event* event) { onTouchEnded(touch, event); }
