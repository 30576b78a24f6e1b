/*
 * Lets the player pick a picture of the chosen package and a piece count, then opens the play
 * scene. The choice travels through the shared CGData: the constructor reads package, level and
 * mode from it, and swipes, slider and switches write their results back. Settings that outlast
 * the screen go into the storage block as well. ShowSelect replaces the displayed picture and, on
 * each of its paths, ends in CheckStart, which keeps Start disabled while no picture is shown. The
 * constructor creates the widgets first and selects the picture near its end, because that step
 * updates them.
 */
#include "screens/CLevelScene.h"

#include <algorithm>

#include "data/CGPuzzlesData.h"
#include "data/CGStorageData.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "framework/files/Help.h"
#include "framework/image/Image.h"
#include "framework/platform/CEnviroment.h"
#include "framework/platform/Globaldef.h"
#include "play/base/CInfoBar.h"
#include "play/base/PlayOptions.h"
#include "screens/CJigsawOptionDialog.h"
#include "screens/COwnPictures.h"
#include "services/AdCtrlProxy.h"
#include "services/CAudio.h"
#include "shell/CSceneMgr.h"
#include "shell/CSceneRegistry.h"
#include "shell/ChooseBackground.h"
#include "ui/CLabel.h"
#include "ui/CMenuItemFrame.h"
#include "ui/CSliderBar.h"
#include "ui/CTipsMgr.h"

namespace {

// Side of the small copy that ShowSelect makes for an hd package when the small file cannot be
// loaded.
constexpr int kSmallPictureSize = 450;
// Side that OnStart demands of a picture from a package that is not hd.
constexpr int kPictureSize = 600;
constexpr int kTapLimit = 10;  // a release within 10 units of the begin is a tap

const bool kRegistered = CSceneRegistry::Register(CSceneMgr::kLevels, &SceneFactoryOf<CLevelScene>);

// Lives as long as the program, so the hint is not repeated when the screen is opened again.
bool& ModeHintShown()
{
    static bool shown = false;
    return shown;
}

CGameData& Block() { return CGStorageData::Instance()->GameData(); }

void Click() { CAudio::Instance()->PlaySoundFx(CAudio::kClick); }

// Positions by orientation.
ve::Vec2 At(const ve::Vec2& landscape, const ve::Vec2& portrait)
{
    return Globaldef::IsLandscape() ? landscape : portrait;
}

}  // namespace

CLevelScene::CLevelScene(CSceneCallBack* callback) : CBaseScene(callback, ChooseBackground(), true, true, false)
{
    (void)kRegistered;
    CGData& choice = CGData::Instance();
    // A working copy: changes made to it here reach other screens when it is handed back with
    // SetPackage.
    m_package = choice.GetPackage();
    m_daily = m_package.IsDaily();
    m_records = CGPuzzlesDataMgr::Instance()->GetPuzzleData(m_package);

    if (m_package.name == "OwnPicture") {
        m_own = true;
        m_package.CalcCount(0);
        // Lowers count so that, together with procount, the total is exactly the limit. The
        // trimmed package is then handed back, so the play scene sees the same total.
        if (m_package.TotalCount() > kOwnPictureLimit) m_package.count = kOwnPictureLimit - m_package.procount;
        choice.SetPackage(m_package);
    }
    choice.SetMaxLevel(std::clamp(m_package.TotalCount(), 0, CPuzzleData::kPictures));

    const bool landscape = Globaldef::IsLandscape();
    const ve::Vec2 centre = Globaldef::PosCenter();
    const bool hd = m_package.hd != 0;
    m_frameScale = landscape ? 0.75f : 2.0f / 3.0f;
    // The scales make both kinds of picture equally large. In landscape an hd picture's 450-unit
    // copy at 1.0 and a 600-unit picture at 0.75 both give 450; in portrait 450 * 8/9 and 600 *
    // 2/3 both give 400.
    m_pictureScale = landscape ? (hd ? 1.0f : 0.75f) : (hd ? 8.0f / 9.0f : 2.0f / 3.0f);
    m_centre = landscape ? ve::Vec2(235, centre.y + 20) : ve::Vec2(centre.x, 700);

    m_start = AddMenuItem(
        "Start", [this](ve::Ref* s) { OnStart(s); }, At({720, 160}, {centre.x, 170}));
    // Brings the remembered level into this package's range before ShowSelect uses m_current.
    SetLevel(choice.GetLevel());

    const int mode = Mode();
    AddMenuItem(
        "mode_btn" + std::to_string(mode + 1), [this](ve::Ref* s) { OnChangeMode(s); },
        ve::Vec2(144, 2 * centre.y - 30 - Globaldef::GetSafeAreaTopHigh()));

    if (ve::Sprite* best = AddSprite("BestRecord", At({484, 534}, {100, 474}))) best->setAnchorPoint({0, 0.5f});
    m_recordBar = CInfoBar::Create();
    addChild(m_recordBar, 0);
    m_recordBar->setPosition(At({800, 530}, {centre.x + 110, 470}));
    m_recordBar->setVisible(false);
    // The play scene's bar, a little smaller here so it keeps clear of "Best record".
    m_recordBar->setScale(0.75f);
    if (ve::Sprite* size = AddSprite("ChoiceSize", At({484, 460}, {100, 400}))) size->setAnchorPoint({0, 0.5f});
    m_pieceLabel = AddLabel(0, At({720, 456}, {centre.x + 40, 396}));
    if (m_pieceLabel != nullptr && landscape) m_pieceLabel->setAnchorPoint({0, 0.5f});
    m_slider = CSliderBar::CreateInstance(0, PlayOptions::MaxIndex(mode));
    addChild(m_slider, 0);
    m_slider->setPosition(At({710, 370}, {centre.x, 350}));

    m_slider->SetVal(PlayOptions::PieceCountIndex(Block(), mode));
    // Needs the slider's value set above. The label was created with 0, so a side above 0 differs
    // from it and this first call goes through, putting the stored piece count into the shared
    // choice.
    UpdatePieceCount();

    if (mode == Globaldef::MODE_JIGSAW) {
        AddMenuItem(
            "PieceRotation", [this](ve::Ref* s) { OnTogglePieceRotation(s); }, At({600, 280}, {216, 280}));
        // One member serves two modes: here it marks piece rotation, in the slider mode the "sn"
        // switch. In other modes it stays null, so users test it.
        m_checkMark = AddSprite("option_choose", At({694, 280}, {310, 280}), nullptr, 1000);
        if (m_checkMark != nullptr) m_checkMark->setScale(0.7f);
        UpdateRotation();
        if (ve::MenuItem* options = AddMenuItem(
                "main_Options", [this](ve::Ref* s) { OnOptions(s); }, At({900, 280}, {520, 280}))) {
            options->setScale(0.5f);
        }
        const int style = PlayOptions::ShapeStyle(Block());
        // Writes the style back as ShapeStyle returned it, so the block agrees with the button and
        // OnChangeShapes steps on from the style shown.
        Block()[CGameData::kJigsawShapeSet] = static_cast<uint8_t>(style);
        m_shapeItem = AddMenuItem(
            "shape" + std::to_string(style), [this](ve::Ref* s) { OnChangeShapes(s); }, At({800, 280}, {420, 280}));
        if (m_shapeItem != nullptr) m_shapeItem->setScale(0.8f);
    } else if (mode == Globaldef::MODE_SLIDER) {
        AddMenuItem(
            "sn", [this](ve::Ref* s) { OnToggleSn(s); }, At({680, 310}, {320, 310}));
        m_checkMark = AddSprite("option_choose", At({856, 310}, {496, 310}), nullptr, 1000);
        if (m_checkMark != nullptr) m_checkMark->setScale(0.7f);
        UpdateSn();
    }

    CEnviroment* env = CEnviroment::Instance();
    // Above the picture, so its border stays in sight.
    m_frame = AddSprite("co_frame", m_centre, nullptr, 1);
    if (m_frame != nullptr) m_frame->setScale(m_frameScale * env->GetScaleX(), m_frameScale * env->GetScaleY());

    if (m_own) {
        // Half of 530 scaled like the frame, so the items move with it: in landscape with an
        // environment scale of 1 the offset is 0.5 * 530 * 0.75 = 198.75 units from the centre.
        const float h = 0.5f * 530 * m_frameScale * env->GetScaleX();
        const float v = 0.5f * 530 * m_frameScale * env->GetScaleY();
        const int total = m_package.TotalCount();
        auto placeOwnItem = [&](const char* frame, const ve::MenuItem::Callback& handler, float dx, float dy) {
            ve::MenuItem* item = AddMenuItem(frame, handler, ve::Vec2(m_centre.x + dx, m_centre.y + dy));
            if (item != nullptr) item->setScale(env->GetScaleX(), env->GetScaleY());
            return item;
        };
        // An empty package gets just "add", a full one "replace" and "eraseown", and one in
        // between all three.
        if (total < kOwnPictureLimit) {
            m_addItem = placeOwnItem(
                "add", [this](ve::Ref* s) { OnAddOwnImage(s); }, h, v);
        }
        if (total >= 1) {
            m_replaceItem = placeOwnItem(
                "replace", [this](ve::Ref* s) { OnReplaceOwnImage(s); }, h, -v);
            m_eraseItem = placeOwnItem(
                "eraseown", [this](ve::Ref* s) { OnRemoveOwnImage(s); }, -h, -v);
        }
    }

    // Comes after the record bar, slider and own-picture items exist, because it updates the
    // record and lets CheckStart adjust the buttons.
    ShowSelect(m_current);
    // The picture tip is tried when the mode tip was not shown, so the two do not appear together
    // here.
    if (!CTipsMgr::Instance()->Show(CTipsMgr::TIPS_TYPE, this))
        CTipsMgr::Instance()->Show(CTipsMgr::TIPS_CHOOSEIMAGE, this);
    // Paired with Leave in the destructor; the two must be kept together.
    choice.Join(this);
    ShowModeHint();
}

CLevelScene::~CLevelScene() { CGData::Instance().Leave(this); }

// The result is used as an index, for instance into the hints, so a stored mode outside the range
// is brought back into it.
int CLevelScene::Mode() const { return std::clamp(CGData::Instance().GetMode(), 0, PlayOptions::kModes - 1); }

void CLevelScene::ShowModeHint()
{
    // Indexed by the mode, so a new mode needs its own text here.
    static const char* const kHints[] = {
        nullptr,
        "You choose switch puzzle, if you want to play regular jigsaw puzzles, please click switch puzzle button.",
        "You choose slider puzzle, if you want to play regular jigsaw puzzles, please click slider puzzle button.",
        "You choose rotation puzzle, if you want to play regular jigsaw puzzles, please click rotation puzzle "
        "button.",
    };
    const int mode = Mode();
    if (mode == Globaldef::MODE_JIGSAW || ModeHintShown()) return;
    Help::Toast(kHints[mode], false);
    ModeHintShown() = true;
}

void CLevelScene::ForgetModeHintForTesting() { ModeHintShown() = false; }

// Keeps m_current within 1 and the package's total, and at 1 for an empty package. The shared
// choice is capped further at the size of the record tables: in a package of 300, level 280 leaves
// m_current at 280 but hands on 256.
void CLevelScene::SetLevel(int n)
{
    n = std::min(n, m_package.TotalCount());
    if (n < 1) n = 1;
    m_current = n;
    CGData::Instance().SetLevel(std::min(n, CPuzzleData::kPictures));
}

void CLevelScene::ShowSelect(int n)
{
    // The old sprite goes before anything is loaded, so a failed load leaves m_picture null and
    // CheckStart disables Start.
    if (m_picture != nullptr) {
        m_picture->removeFromParent();
        m_picture = nullptr;
    }
    m_image = std::make_shared<CImage>();
    const bool hd = m_package.hd != 0;
    // An hd package is previewed from its small file, any other from the full picture.
    if (!m_image->Load(hd ? m_package.GetSmallFileName(n) : m_package.GetFileName(n))) {
        if (!hd) return CheckStart();
        // Make the missing small picture from the full one, so it loads next time.
        CImage full;
        auto small = std::make_shared<CImage>();
        if (!full.Load(m_package.GetFileName(n)) || !small->Scale(&full, kSmallPictureSize, kSmallPictureSize)) {
            return CheckStart();
        }
        m_image = small;
        const std::string smallName = m_package.GetSmallFileName(n);
        // Just an absolute path is written to. With any other name the scaled picture serves this
        // display and is made again next time.
        if (!smallName.empty() && smallName[0] == '/') m_image->saveToFile(smallName);
    }
    m_picture = m_image->CreateSprite();
    if (m_picture == nullptr) return CheckStart();
    addChild(m_picture, 0);
    m_picture->setPosition(m_centre);
    CEnviroment* env = CEnviroment::Instance();
    m_picture->setScale(m_pictureScale * env->GetScaleX(), m_pictureScale * env->GetScaleY());
    UpdateRecord();
    CheckStart();
}

void CLevelScene::UpdatePieceCount()
{
    const int index = m_slider->GetVal();
    const int side = PlayOptions::SideOfIndex(index);
    // Touch moves call this repeatedly, so an unchanged count ends here without touching the
    // record or the settings. The label doubles as the memory of the last count: side 6 shows 36,
    // and the next call with side 6 returns.
    if (m_pieceLabel != nullptr && m_pieceLabel->GetVal() == side * side) return;
    CGData::Instance().SetPieceCount(std::max(side, 2));
    if (m_pieceLabel != nullptr) m_pieceLabel->SetVal(side * side);
    UpdateRecord();
    CheckStart();
    // Reaches the file with the storage record's next save.
    PlayOptions::SetPieceCountIndex(Block(), Mode(), index);
}

// Runs when either half of the record's key changes: ShowSelect for the picture, UpdatePieceCount
// for the slot.
void CLevelScene::UpdateRecord()
{
    if (m_records == nullptr || m_recordBar == nullptr || m_slider == nullptr) return;
    const CPuzzleData& table = m_records->Table(Mode());
    // Pictures count from 1 but table rows from 0, so picture 1 reads row 0 and anything past 256
    // reads row 255.
    const int picture = std::clamp(m_current, 1, CPuzzleData::kPictures) - 1;
    const int slot = std::clamp(m_slider->GetVal(), 0, CPuzzleData::kSlots - 1);
    const int moves = table.Moves(picture, slot);
    // No moves means no finished game for this picture and piece count, so the bar is hidden.
    if (moves < 1) {
        m_recordBar->setVisible(false);
        // The play scene's bar, a little smaller here so it keeps clear of "Best record".
        m_recordBar->setScale(0.75f);
        return;
    }
    m_recordBar->setVisible(true);
    m_recordBar->SetTime(table.Seconds(picture, slot));
    m_recordBar->SetSteps(moves);
}

void CLevelScene::CheckStart()
{
    if (m_start != nullptr) {
        m_start->setVisible(true);
        m_start->setEnabled(m_picture != nullptr);
    }
    // Reached after the last own picture was erased: there is nothing left to erase or replace, so
    // both items are hidden.
    if (m_package.TotalCount() == 0) {
        if (m_eraseItem != nullptr) m_eraseItem->setVisible(false);
        if (m_replaceItem != nullptr) m_replaceItem->setVisible(false);
    }
    AdCtrlProxy::Instance()->Enable(false);
}

bool CLevelScene::IsInFrame(const ve::Vec2& point) const
{
    if (m_frame == nullptr) return false;
    // The texture rectangle is unscaled, so it is multiplied by the sprite's scale, and the
    // position is taken as the centre. A 400-unit frame at scale 0.75 around x = 235 covers x from
    // 85 to 385.
    const ve::Size size = m_frame->getTextureRect().size;
    const float w = size.width * m_frame->getScaleX();
    const float h = size.height * m_frame->getScaleY();
    const ve::Vec2& p = m_frame->getPosition();
    return ve::Rect(p.x - w / 2, p.y - h / 2, w, h).containsPoint(point);
}

CLabel* CLevelScene::AddLabel(int value, const ve::Vec2& position)
{
    CLabel* label = CLabel::Create(value, "digit3.png", 18, 36, 46);
    if (label == nullptr) return nullptr;
    addChild(label, 0);
    label->setPosition(position);
    return label;
}

void CLevelScene::RemoveProgressData() { COwnPictures::RemoveProgressData(m_package); }

void CLevelScene::OnClose() { ShowScene(CSceneMgr::kPackage, 0); }

bool CLevelScene::onTouchBegan(ve::Touch* touch, ve::Event* event)
{
    // The slider gets the touch first. It therefore still works for a daily package, whose picture
    // can be neither swiped nor tapped because of the next line.
    if (m_slider->onTouchBegan(touch, event)) return true;
    if (m_daily) return false;
    // Must come before the frame test, which reads the begin point recorded here.
    m_touch.Beg(0, touch, false);
    return IsInFrame(m_touch.GetBegin());
}

void CLevelScene::onTouchMoved(ve::Touch* touch, ve::Event* event)
{
    if (m_slider->IsMyTouchEvent()) {
        m_slider->onTouchMoved(touch, event);
        UpdatePieceCount();
        return;
    }
    if (!m_touch.Record(touch) || m_picture == nullptr) return;
    // Measured from the begin point rather than the last move, so the picture follows the finger
    // without adding up errors. Vertical movement is ignored.
    const int dx = static_cast<int>(m_touch.GetCurrent().x - m_touch.GetBegin().x);
    m_picture->setPositionX(m_centre.x + static_cast<float>(dx));
}

void CLevelScene::onTouchEnded(ve::Touch* touch, ve::Event* event)
{
    if (m_slider->IsMyTouchEvent()) {
        m_slider->onTouchEnded(touch, event);
        UpdatePieceCount();
        return;
    }
    CAudio::Instance()->PlaySoundFx(CAudio::kSlide);
    if (!m_touch.End(touch)) return;
    const int dx = static_cast<int>(m_touch.GetCurrent().x - m_touch.GetBegin().x);
    // The record tables hold 256 pictures: swiping stops there.
    const int last = std::min(m_package.TotalCount(), CPuzzleData::kPictures);
    // Dragging left goes forward and dragging right goes back. A dx of -11 turns to the next
    // picture, while -10 still counts as a tap.
    if (dx < -kTapLimit) {
        if (m_current < last) {
            SetLevel(m_current + 1);
            // The new sprite is created at the centre, so the dragged offset needs no SpringBack
            // on this path.
            ShowSelect(m_current);
            CTipsMgr::Instance()->Dismiss(CTipsMgr::TIPS_CHOOSEIMAGE);
        } else {
            SpringBack();
        }
    } else if (dx > kTapLimit) {
        if (m_current >= 2) {
            SetLevel(m_current - 1);
            ShowSelect(m_current);
            CTipsMgr::Instance()->Dismiss(CTipsMgr::TIPS_CHOOSEIMAGE);
        } else {
            SpringBack();
        }
    } else {
        // With no own picture yet there is nothing to select from, so a tap leads straight to
        // adding one.
        if (m_own && m_package.TotalCount() == 0) {
            OnAddOwnImage(nullptr);
        } else {
            ShowScene(CSceneMgr::kSelect, 0);
        }
        CTipsMgr::Instance()->Dismiss(CTipsMgr::TIPS_CHOOSEIMAGE);
    }
}

void CLevelScene::onTouchCancelled(ve::Touch* touch, ve::Event* event)
{
    if (m_slider->IsMyTouchEvent()) {
        m_slider->onTouchCancelled(touch, event);
        return;
    }
    // Ends the tracking but ignores how far the finger went: a cancelled drag does not turn the
    // picture.
    m_touch.End(touch);
    SpringBack();
}

void CLevelScene::SpringBack()
{
    if (m_picture != nullptr) m_picture->setPositionX(m_centre.x);
}

void CLevelScene::OnStart(ve::Ref*)
{
    Click();
    // Hd packages are exempt, because m_image then holds the small preview and not the picture
    // that is played.
    if (m_package.hd == 0 &&
        (m_image == nullptr || m_image->getWidth() != kPictureSize || m_image->getHeight() != kPictureSize)) {
        Help::Toast(m_package.IsGallery() ? "Invalid picture, please recreate it"
                                          : "Invalid picture, please redownload the image set",
                    true);
        return;
    }
    const int mode = Mode();
    // ParamEx carries one switch that depends on the mode: piece rotation here, the numbers for
    // the slider below. It is set again at the start so that the stored value counts even if no
    // switch was pressed on this screen.
    if (mode == Globaldef::MODE_JIGSAW) CGData::Instance().SetParamEx(Block()[CGameData::kJigsawRotate]);
    if (mode == Globaldef::MODE_SLIDER) {
        CGData::Instance().SetParamEx(Block().ModeByte(Globaldef::MODE_SLIDER, CGameData::kSliderNumbers));
    }
    ShowScene(CSceneMgr::kPlay, 0);
}

void CLevelScene::OnChangeMode(ve::Ref*)
{
    Click();
    CTipsMgr::Instance()->Dismiss(CTipsMgr::TIPS_TYPE);
    ShowScene(CSceneMgr::kMode, CSceneMgr::ModeArgument(CSceneMgr::kLevels, CSceneMgr::kLevels));
}

void CLevelScene::OnOptions(ve::Ref*)
{
    Click();
    auto* dialog = new CJigsawOptionDialog(this);
    // The constructor has already attached the dialog to this screen, so this merely gives up the
    // creating reference.
    dialog->autorelease();
}

void CLevelScene::OnTogglePieceRotation(ve::Ref*)
{
    Click();
    uint8_t& byte = Block()[CGameData::kJigsawRotate];
    byte = byte == 0 ? 1 : 0;
    // Updates the shared choice along with the stored byte, so the two do not drift apart while
    // the screen is open.
    CGData::Instance().SetParamEx(byte);
    UpdateRotation();
    CGStorageData::Instance()->SetDirty(true);
}

void CLevelScene::UpdateRotation()
{
    if (m_checkMark != nullptr) m_checkMark->setVisible(Block()[CGameData::kJigsawRotate] != 0);
    CheckStart();
}

void CLevelScene::OnToggleSn(ve::Ref*)
{
    Click();
    uint8_t& byte = Block().ModeByte(Globaldef::MODE_SLIDER, CGameData::kSliderNumbers);
    byte = byte == 0 ? 1 : 0;
    CGData::Instance().SetParamEx(byte);
    UpdateSn();
    CGStorageData::Instance()->SetDirty(true);
}

void CLevelScene::UpdateSn()
{
    if (m_checkMark != nullptr) {
        m_checkMark->setVisible(Block().ModeByte(Globaldef::MODE_SLIDER, CGameData::kSliderNumbers) != 0);
    }
}

void CLevelScene::OnChangeShapes(ve::Ref*)
{
    Click();
    uint8_t& byte = Block()[CGameData::kJigsawShapeSet];
    int style = byte + 1;
    // The styles run 1, 2, 3, 5 and then 1 again: after 3 the sum 4 is skipped to 5, and after 5
    // the sum 6 wraps to 1.
    if (style == 4) style = 5;
    if (style > 5 || style == 0) style = 1;
    byte = static_cast<uint8_t>(style);
    if (m_shapeItem != nullptr) {
        const std::string name = "shape" + std::to_string(style);
        m_shapeItem->SetDisplayFile(name);        // a single-picture item
        m_shapeItem->SetDisplayFile(name + "1");  // the normal picture of a numbered item
    }
    CGStorageData::Instance()->SetDirty(true);
}

void CLevelScene::OnAddOwnImage(ve::Ref*)
{
    Click();
    const int total = m_package.TotalCount();
    // Points the shared choice at the place after the last picture, so with 4 pictures the level
    // becomes 5. The screen's own SetLevel would cap it at the total of 4.
    if (total < kOwnPictureLimit) CGData::Instance().SetLevel(std::clamp(total + 1, 1, CPuzzleData::kPictures));
    ShowScene(CSceneMgr::kFile, 0);
}

void CLevelScene::OnReplaceOwnImage(ve::Ref*)
{
    Click();
    // Nothing is cleared before a new photo exists: the crop screen clears the
    // picture's records and games once it saved over it, and a cancelled
    // browser changes nothing.
    ShowScene(CSceneMgr::kFile, 0);
}

void CLevelScene::OnRemoveOwnImage(ve::Ref*)
{
    Click();
    COwnPictures::ErasePicture(m_package, m_current);
    CGData& choice = CGData::Instance();
    // Hands the changed package back before the level is chosen, so the shared choice does not
    // keep the old one.
    choice.SetPackage(m_package);
    choice.SetMaxLevel(std::clamp(m_package.TotalCount(), 0, CPuzzleData::kPictures));
    // The old number may now lie past the end: if the fifth of 5 pictures was erased and 4 remain,
    // this selects 4. Otherwise the number stays and ShowSelect loads whatever picture now has it.
    SetLevel(m_current);
    ShowSelect(m_current);
}
