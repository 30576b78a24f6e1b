/*
 * Runs what the play scenes share: a draggable board over a background, an info bar, a corner
 * menu, a clock, saves, the pause board and the win sequence. The constructor copies the chosen
 * picture, side and mode into m_header, which the clock, the move count and the saves then work
 * on. It loads the background before the frame, because the board rectangle comes from the
 * background sprite. Touches drag the board and ValidateBoard pulls it back into range. Derived
 * scenes plug in through hooks such as OnDoubleClickBoard and CreateShareFile. ShowWin ends play
 * and sets m_won, after which WriteSave refuses to write.
 */
#include "play/base/CPlaySceneBase.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "data/CGOptions.h"
#include "data/CGPuzzlesData.h"
#include "data/CGStorageData.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/input/Touch.h"
#include "engine/io/SpriteFrame.h"
#include "engine/scene/Sprite.h"
#include "framework/files/Help.h"
#include "framework/image/Image.h"
#include "framework/input/CTouchMgr.h"
#include "framework/platform/CClock.h"
#include "framework/platform/CEnviroment.h"
#include "framework/platform/Globaldef.h"
#include "play/base/CChooseBackgrounds.h"
#include "play/base/CCornerMenu.h"
#include "play/base/CInfoBar.h"
#include "play/base/CNodeWithRect.h"
#include "play/base/CPause.h"
#include "play/base/Completion.h"
#include "play/base/PlayOptions.h"
#include "play/base/PlaySaveFile.h"
#include "play/base/TapTiming.h"
#include "services/AdCtrlProxy.h"
#include "services/Analytics.h"
#include "services/CAudio.h"
#include "services/CShare.h"
#include "shell/CSceneMgr.h"
#include "ui/CMenuItemFrame.h"
#include "ui/CTTFLabel.h"
#include "ui/CTipsMgr.h"

namespace {

constexpr int kBackgroundCount = PlayOptions::kBackgroundCount;
constexpr int kDimAlpha = 248;
constexpr float kWaitSeconds = 0.6f;

float ScaleX() { return CEnviroment::Instance()->GetScaleX(); }
float ScaleY() { return CEnviroment::Instance()->GetScaleY(); }

void Click() { CAudio::Instance()->PlaySoundFx(CAudio::kClick); }

// Returned by reference, so the handlers below write a setting straight into the stored game data.
CGameData& Settings() { return CGStorageData::Instance()->GameData(); }

}  // namespace

CPlaySceneBase::CPlaySceneBase(CSceneCallBack* callback, bool boardLocked, int background)
    : CBaseScene(callback, "", false, true, true), m_boardLocked(boardLocked)
{
    // Board area and menu anchor.
    const ve::Vec2 centre = Globaldef::PosCenter();
    m_boardX = static_cast<int32_t>(centre.x);
    m_boardY = static_cast<int32_t>(centre.y);
    // 30 units below the top edge: a centre at y = 320 means a height of 640 and an anchor at 610.
    // Portrait then also takes off the safe area at the top, while landscape shifts the anchor
    // right instead.
    m_menuY = static_cast<int32_t>(2 * centre.y - 30);
    m_board = new CBoardNode();
    m_frame = new CNodeWithRect();
    m_header.seed = static_cast<uint8_t>(std::rand() % 255);
    if (Globaldef::IsLandscape())
        m_menuX += Globaldef::GetSafeAreaLeftWidth();
    else
        m_menuY -= Globaldef::GetSafeAreaTopHigh();

    Korvo::CTouchMgr::Instance()->SetMaxActiveTargetCount(1);
    m_backgroundListener.Join([this](unsigned int param, void*) {
        if (param != 0) Save();
        return false;  // other listeners see the event too
    });

    CGData& choice = CGData::Instance();
    m_header.head.picture = choice.GetLevel();
    m_header.head.side = choice.GetPieceCount();
    m_header.head.mode = choice.GetMode();
    m_header.head.paramEx = choice.GetParamEx();
    choice.forceSave = true;

    // The picture is the one the package opens at next time.
    const int mode = m_header.head.mode;
    // The mode picks the record table, so a value outside 0 to kModes - 1 must not reach Table;
    // such a game leaves no start picture.
    if (mode >= 0 && mode < PlayOptions::kModes) {
        CGPuzzlesData* records = CGPuzzlesDataMgr::Instance()->GetPuzzleData(choice.GetPackage());
        records->Table(mode).StartPicture() = m_header.head.picture;
        records->Save();
    }

    // Picture 0 stands in when the wanted index is out of range or its file does not load. If that
    // fails as well, the board has no node, which is why the code below tests for it.
    if (!SetBackground(background)) SetBackground(0);

    m_board->setPosition(centre);
    // The size kept here is the one at scale 1; BoardScaledSize multiplies it by the current
    // scales. The origin is overwritten at the start of each drag.
    m_boardRect = m_board->GetRect();
    m_board->setScaleX(ScaleX());
    m_board->setScaleY(ScaleY());

    CreateStatisticisLabel();

    // The picture frame, shrunk to a multiple of the side so the cells are whole.
    ve::Node* plain = m_board->GetNode();
    if (plain != nullptr) {
        m_frameSprite =
            AddSprite("co_frame", ve::Vec2(m_boardRect.size.width / 2, m_boardRect.size.height / 2), plain, 0, false);
    }
    if (m_frameSprite != nullptr) {
        m_frameRect.size = m_frameSprite->getContentSize();
        const int side = GetRows();
        // Example with a board size of 600 and a side of 7: the remainder is 5, f is 595 / 600,
        // and each cell becomes 85 units instead of 85.7.
        if (side > 0 && kBoardSize % side != 0) {
            const float f = static_cast<float>(kBoardSize - kBoardSize % side) / kBoardSize;
            m_frameSprite->setScale(f);
            m_frameRect.size = ve::Size(m_frameRect.size.width * f, m_frameRect.size.height * f);
        }
    }
    if (plain != nullptr) {
        ve::Node* frameNode = ve::Node::create();
        // The lower-left corner that centres the frame on the board, in board units: a board 1000
        // wide and a frame 600 wide give x = 200.
        m_frameRect.origin = ve::Vec2((m_boardRect.size.width - m_frameRect.size.width) / 2,
                                      (m_boardRect.size.height - m_frameRect.size.height) / 2);
        frameNode->setPosition(m_frameRect.origin);
        plain->addChild(frameNode);
        m_frame->SetNode(frameNode);
        m_frame->SetRect(m_frameRect);
    }

    CTimerMgr::Instance()->addTimer(this, kClockTimer, 1.0f);

    // Corner menu.
    const ve::Vec2 anchor(static_cast<float>(m_menuX), static_cast<float>(m_menuY));
    // The hide item is registered first and takes group 0, so the option item becomes group 1.
    // m_optionGroup has to follow this order, because OnOption opens the group by that index.
    if (mode == Globaldef::MODE_JIGSAW) {
        if (CMenuItemFrame* hide = AddMenuItem(
                "hidebar", [this](ve::Ref* s) { OnHideBar(s); }, anchor))
            GetMenuItemPos(hide);
        m_optionGroup = 1;
    }
    CMenuItemFrame* option = AddMenuItem(
        "option", [this](ve::Ref* s) { OnOption(s); }, anchor);
    if (option != nullptr) {
        GetMenuItemPos(option);
        AddSubMenuItem(option, AddMenuItem(
                                   "pause", [this](ve::Ref* s) { OnPause(s); }, anchor));
        AddSubMenuItem(option, AddMenuItem(
                                   "switchbackground", [this](ve::Ref* s) { OnSetBackground(s); }, anchor));
    }

    choice.Join(this);
}

CPlaySceneBase::~CPlaySceneBase()
{
    CGData::Instance().Leave(this);
    // The two wrappers are plain objects outside the scene graph, so they are deleted by hand; the
    // nodes they point to belong to the graph and are not touched.
    delete m_board;
    delete m_frame;
    // Without an id this drops the clock and the wait timer together; a timer left behind would
    // call a destroyed scene.
    CTimerMgr::Instance()->delTimer(this);
}

// ---- background --------------------------------------------------------------

bool CPlaySceneBase::SetBackground(int index)
{
    if (index < 0 || index >= kBackgroundCount) return false;
    const std::string name = "play_background" + std::to_string(index) + ".jpg";
    auto image = std::make_unique<CImage>();
    // The copy in the external folder wins over the file of the plain name, which is tried only
    // when the first cannot be loaded. When both fail, the current background stays as it is.
    if (!image->Load(Help::GetExternalWritableFileName("BackgroundL/" + name)) && !image->Load(name)) return false;
    ve::Texture2D* texture = image->GetTexture();
    if (texture == nullptr) return false;
    ve::SpriteFrame* frame = ve::SpriteFrame::createWithTexture(
        texture, ve::Rect(0, 0, static_cast<float>(image->getWidth()), static_cast<float>(image->getHeight())));
    // The old picture goes only now that the new one is there.
    m_backgroundImage = std::move(image);
    // Later calls change only the sprite's frame. Attach is not repeated, so the board rectangle,
    // the base scales and a possible turn remain those of the first picture.
    if (m_backgroundSprite != nullptr) {
        m_backgroundSprite->setSpriteFrame(frame);
        OnChangeBackground();
        return true;
    }
    const ve::Vec2 centre = Globaldef::PosCenter();
    m_backgroundSprite = ve::Sprite::createWithSpriteFrame(frame);
    addChild(m_backgroundSprite, 0);
    m_backgroundSprite->setPosition(centre);
    // Has to come before Attach, which takes the sprite's scales at that moment as the base for
    // later zooming.
    Help::FixRatio(m_backgroundSprite);
    ve::Node* plain = ve::Node::create();
    addChild(plain, 0);
    plain->setPosition(centre);
    Help::FixRatio(plain);
    const bool jigsaw = m_header.head.mode == Globaldef::MODE_JIGSAW;
    // Outside jigsaw mode the background is always enlarged; in jigsaw mode only when the board
    // size setting is 0. The turn by 90 degrees is for jigsaw games without the landscape option.
    const bool enlarge = !jigsaw || Settings()[CGameData::kJigsawBoardSize] == 0;
    const bool rotate = jigsaw && !CGOptions::Instance()->GetLandscapeMode();
    m_board->Attach(plain, m_backgroundSprite, enlarge, rotate);
    return true;
}

void CPlaySceneBase::OnSetBackground(ve::Ref*)
{
    Click();
    // This also hides the chooser, so it must come before the chooser is shown below; the other
    // way round an existing chooser would vanish at once.
    ShowAllSubMenuItems(false);
    if (m_chooser != nullptr) {
        m_chooser->setVisible(true);
        return;
    }
    // Made on first use and afterwards only shown and hidden. The callback hands back whether the
    // chosen background could be set.
    m_chooser = CChooseBackgrounds::Create(kBackgroundCount, m_header.head.mode,
                                           [this](int index) { return SetBackground(index); });
    addChild(m_chooser, 0);
    if (Globaldef::IsLandscape())
        m_chooser->setPosition(ve::Vec2(static_cast<float>(Globaldef::GetSafeAreaLeftWidth()), 550.0f));
    else
        m_chooser->setPosition(ve::Vec2(0.0f, static_cast<float>(830 - Globaldef::GetSafeAreaTopHigh())));
    Help::FixRatio(m_chooser);
}

void CPlaySceneBase::HideChooser()
{
    if (m_chooser != nullptr) m_chooser->setVisible(false);
}

// ---- info bar -------------------------------------------------------------------

void CPlaySceneBase::CreateStatisticisLabel()
{
    m_infoBar = CInfoBar::Create();
    addChild(m_infoBar, 0);
    const float x = Globaldef::PosCenter().x + (Globaldef::IsLandscape() ? 0.0f : 50.0f);
    // Adding 30 undoes the 30 taken off in the constructor and gives the top edge less any safe
    // area. With m_menuY = 610 and a bar 40 high, y is 640 - 20 + 4 = 624.
    const float y = static_cast<float>(m_menuY) + 30.0f - m_infoBar->getContentSize().height / 2 + 4.0f;
    m_infoBar->setPosition(ve::Vec2(x, y));
    Help::FixRatio(m_infoBar);
    // Hidden, not left out: GetSteps, GetProgress and the win screen still read their values from
    // the bar.
    if (m_header.head.mode == Globaldef::MODE_JIGSAW && Settings()[CGameData::kJigsawClock] != 0)
        m_infoBar->setVisible(false);
}

// ---- corner menu ------------------------------------------------------------------

CCornerMenu CPlaySceneBase::Menu() { return CCornerMenu(m_groups, m_menuX, m_menuY, m_menuSpacing); }

int CPlaySceneBase::GetMenuItemPos(CMenuItemFrame* item) { return Menu().GetMenuItemPos(item); }

// The lookup registers a main item that has no group yet, so the first sub-item added can also
// create its group.
void CPlaySceneBase::AddSubMenuItem(CMenuItemFrame* main, CMenuItemFrame* sub)
{
    AddSubMenuItem(GetMenuItemPos(main), sub);
}

void CPlaySceneBase::AddSubMenuItem(int group, CMenuItemFrame* sub) { Menu().AddSubMenuItem(group, sub); }

// Closes the chooser as well, so that it and an opened group are not on screen together.
// ShowSubMenuItem for a single group leaves the chooser alone.
void CPlaySceneBase::SwitchSubMenuItem(int group)
{
    Menu().SwitchSubMenuItem(group);
    HideChooser();
}

void CPlaySceneBase::ShowSubMenuItem(int group, bool show) { Menu().ShowSubMenuItem(group, show); }

void CPlaySceneBase::ShowAllSubMenuItems(bool show)
{
    Menu().ShowAllSubMenuItems(show);
    HideChooser();
}

// Swaps the info bar and main items for one small "showbar" item, or back. Showing brings the info
// bar back only in jigsaw mode with the clock setting at 0, so a bar the player turned off stays
// off.
void CPlaySceneBase::ShowBar(bool show)
{
    if (!show)
        m_infoBar->setVisible(false);
    else if (m_header.head.mode == Globaldef::MODE_JIGSAW && Settings()[CGameData::kJigsawClock] == 0)
        m_infoBar->setVisible(true);
    Menu().ShowMainItems(show);
    if (show) {
        if (m_showBarItem != nullptr) m_showBarItem->setVisible(false);
        return;
    }
    // The item is built at the first hiding and reused from then on.
    if (m_showBarItem != nullptr) {
        m_showBarItem->setVisible(true);
        return;
    }
    m_showBarItem = CMenuItemFrame::Create("showbar", [this](ve::Ref* s) { OnShowBar(s); });
    if (m_showBarItem == nullptr) return;
    AddMenuItem(m_showBarItem, ve::Vec2(40.0f, 2 * Globaldef::PosCenter().y - 40));
    m_showBarItem->setScale(0.5f);
    Help::FixRatio(m_showBarItem);
}

void CPlaySceneBase::OnHideBar(ve::Ref*)
{
    Click();
    ShowBar(false);
    // ShowBar hides the main items only; without this call an open group's sub-items would stay on
    // screen without their main item.
    ShowAllSubMenuItems(false);
    Settings()[CGameData::kJigsawInfoHidden] = 1;
    OnShowItemBar(false);
}

void CPlaySceneBase::OnShowBar(ve::Ref*)
{
    Click();
    ShowBar(true);
    Settings()[CGameData::kJigsawInfoHidden] = 0;
    OnShowItemBar(true);
}

void CPlaySceneBase::OnOption(ve::Ref*)
{
    Click();
    SwitchSubMenuItem(m_optionGroup);
}

// ---- clock and moves --------------------------------------------------------------

void CPlaySceneBase::onTime(int id)
{
    if (id == kClockTimer) {
        ++m_header.seconds;
        m_infoBar->SetTime(m_header.seconds);
    } else if (id == kWaitTimer) {
        m_waiting = false;
        // The timer repeats until it is removed, so deleting it here makes the wait a single one.
        CTimerMgr::Instance()->delTimer(this, kWaitTimer);
    }
}

void CPlaySceneBase::Move()
{
    ++m_header.moves;
    m_infoBar->SetSteps(m_header.moves);
}

void CPlaySceneBase::UpdateSteps() { m_infoBar->SetSteps(m_header.moves); }
void CPlaySceneBase::UpdateDisplayTime() { m_infoBar->SetTime(m_header.seconds); }
// Reads the bar's copy of the count, not m_header.moves. Code that changes the header directly
// must call UpdateSteps, as RestoreClock does, or the two differ.
int CPlaySceneBase::GetSteps() const { return m_infoBar->GetSteps(); }
void CPlaySceneBase::SetProgress(int percent) { m_infoBar->SetProgress(percent); }
int CPlaySceneBase::GetProgress() const { return m_infoBar->GetProgress(); }

void CPlaySceneBase::Wait()
{
    // A call during a running wait does not extend it; the 0.6 seconds count from the first call.
    if (m_waiting) return;
    m_waiting = true;
    CTimerMgr::Instance()->addTimer(this, kWaitTimer, kWaitSeconds);
}

// ---- touches -------------------------------------------------------------------------

ve::Vec2 CPlaySceneBase::BoardScaledSize() const
{
    return ve::Vec2(m_boardRect.size.width * m_board->getScaleX(), m_boardRect.size.height * m_board->getScaleY());
}

ve::Vec2 CPlaySceneBase::BoardCorner() const { return m_board->getPosition() - BoardScaledSize() * 0.5f; }

bool CPlaySceneBase::onTouchBegan(ve::Touch* touch, ve::Event*)
{
    if (!m_groups.empty() && m_groups[0].shown) ShowSubMenuItem(0, false);
    if (m_boardLocked) return false;
    TouchRecord* record = m_touches.Get(touch);
    if (record == nullptr) return false;
    record->Beg(0, touch, false);
    // Remembers the corner at the start of the drag. onTouchMoved works from this fixed point, so
    // rounding and skipped events do not add up.
    m_boardRect.origin = BoardCorner();
    const ve::Vec2 size = BoardScaledSize();
    if (ve::Rect(m_boardRect.origin, ve::Size(size.x, size.y)).containsPoint(record->GetBegin())) return true;
    // A touch outside the board is refused, so its record is given back here instead of in
    // onTouchEnded.
    m_touches.Del(touch);
    return false;
}

void CPlaySceneBase::onTouchMoved(ve::Touch* touch, ve::Event*)
{
    TouchRecord* record = m_touches.Get(touch);
    if (record == nullptr || !record->IsInRecord() || record->GetTag() != 0) return;
    record->Record(touch);
    // Start corner plus half the size is the start centre; the finger's total way is added to it.
    // With a corner at (-100, 0), a finger going from (50, 50) to (80, 40) puts the corner at
    // (-70, -10).
    m_board->setPosition(m_boardRect.origin + BoardScaledSize() * 0.5f + (record->GetCurrent() - record->GetBegin()));
}

void CPlaySceneBase::onTouchEnded(ve::Touch* touch, ve::Event*)
{
    TouchRecord* record = m_touches.Get(touch);
    if (record == nullptr) return;
    record->End(touch);
    // While the finger is down the board may pass its limits; it is pulled back on release.
    ValidateBoard();
    if (record->MaxDistance() < TapTiming::kTapDistance) {
        const uint32_t now = CClock::Milliseconds();
        // Zero means no tap so far. The subtraction is unsigned and so survives a wrap of the
        // millisecond clock: 5 - 0xFFFFFFFB is 10. A tap that comes too late becomes the first tap
        // of a new pair.
        if (m_lastTap != 0 && now - m_lastTap <= TapTiming::kDoubleTapMs)
            OnDoubleClickBoard();
        else
            m_lastTap = now;
    }
    if (record->GetTag() == 0 && !m_boardLocked && !IsOnPause()) CTipsMgr::Instance()->Show(CTipsMgr::TIPS_LOCK, this);
    // Last, because the distance and the tag are read from the record above.
    m_touches.Del(touch);
}

void CPlaySceneBase::onTouchCancelled(ve::Touch* touch, ve::Event*)
{
    ValidateBoard();
    m_touches.Del(touch);
}

// ---- board geometry -------------------------------------------------------------------

void CPlaySceneBase::ValidateBoard()
{
    const ve::Vec2 centre = Globaldef::PosCenter();
    const ve::Vec2 size = BoardScaledSize();
    // Half the difference between board and screen is the way allowed to either side. A board 1200
    // wide on a screen 960 wide gives 120, so the centre stays within 360 to 600 and no edge comes
    // inside the screen. A narrower board of 800 gives 80, a centre within 400 to 560, and stays
    // wholly on screen.
    const int mx = std::abs(static_cast<int>(size.x - 2 * centre.x)) / 2;
    const int my = std::abs(static_cast<int>(size.y - 2 * centre.y)) / 2;
    ve::Vec2 p = m_board->getPosition();
    p.x = std::min(std::max(p.x, centre.x - mx), centre.x + mx);
    p.y = std::min(std::max(p.y, centre.y - my), centre.y + my);
    m_board->setPosition(p);
}

// Both arguments are input and output: they ask for a move and return the part that the limits
// allowed. With the centre at 580 and a limit of 600, dx = 50 comes back as 20.
void CPlaySceneBase::MoveBoard(int32_t& dx, int32_t& dy)
{
    if (m_boardLocked || (dx == 0 && dy == 0)) return;
    const ve::Vec2 old = m_board->getPosition();
    m_board->setPosition(old + ve::Vec2(static_cast<float>(dx), static_cast<float>(dy)));
    ValidateBoard();
    const ve::Vec2 now = m_board->getPosition();
    dx = static_cast<int32_t>(now.x - old.x + 0.0000001f);
    dy = static_cast<int32_t>(now.y - old.y + 0.0000001f);
}

ve::Vec2 CPlaySceneBase::ToBoardPoint(const ve::Vec2& p) const
{
    const ve::Vec2 corner = BoardCorner();
    // Undoes the board's place and scale: with the corner at (-100, 0) and scale 0.5, the point
    // (100, 50) becomes (400, 100) in board units.
    return ve::Vec2((p.x - corner.x) / m_board->getScaleX(), (p.y - corner.y) / m_board->getScaleY());
}

ve::Vec2 CPlaySceneBase::ToFramePoint(const ve::Vec2& p) const
{
    ve::Vec2 board = ToBoardPoint(p);
    // GetClickFramePos changes the local and returns a reference to it; the value is copied out
    // before the local ends.
    return GetClickFramePos(board);
}

ve::Vec2& CPlaySceneBase::GetClickFramePos(ve::Vec2& v) const
{
    const ve::Vec2 half(m_frameRect.size.width / 2, m_frameRect.size.height / 2);
    // The frame reports its centre, so half its size leads back to its lower-left corner. The live
    // position is used, not m_frameRect.origin, because ShowWin shifts the frame.
    v = v - (m_frame->getPosition() - half);
    return v;
}

// ---- hooks with empty base behaviour ----------------------------------------------------

bool CPlaySceneBase::Load() { return false; }
void CPlaySceneBase::OnChangeBackground() {}
void CPlaySceneBase::OnDoubleClickBoard() {}
void CPlaySceneBase::OnShowItemBar(bool) {}
// While this is false the win screen has no share item, and OnSave copies the picture's file
// instead of calling CreateShareFile.
bool CPlaySceneBase::CanShare() const { return false; }
void CPlaySceneBase::ShowPuzzles(bool) {}
bool CPlaySceneBase::CreateShareFile(const std::string&) { return false; }

// ---- the game ------------------------------------------------------------------------------

ve::Color4B CPlaySceneBase::GetFrameColor(uint8_t kind)
{
    // Kinds 1 to 7 have a colour of their own; 0 and values above 7 give opaque black.
    switch (kind) {
    case 1: return ve::Color4B(255, 255, 255, 255);
    case 2: return ve::Color4B(255, 0, 0, 255);
    case 3: return ve::Color4B(0, 255, 0, 255);
    case 4: return ve::Color4B(0, 0, 255, 255);
    case 5: return ve::Color4B(255, 255, 0, 255);
    case 6: return ve::Color4B(0, 255, 255, 255);
    case 7: return ve::Color4B(255, 0, 255, 255);
    default: return ve::Color4B(0, 0, 0, 255);
    }
}

std::string CPlaySceneBase::GetPicName() const
{
    return CGData::Instance().GetPackage().GetFileName(m_header.head.picture);
}

std::string CPlaySceneBase::GetSaveFileName() const { return m_header.head.GetSaveFileName(); }

// ---- saves ---------------------------------------------------------------------------------

void CPlaySceneBase::Save() { PlaySaveFile::Register(m_header, GetProgress(), CGData::Instance().GetPackage()); }

bool CPlaySceneBase::WriteSave(const std::vector<uint8_t>& payload)
{
    // ShowWin deletes the save of the finished game; a later write would bring it back.
    if (m_won) return false;
    // The class name in the lambda selects this class's Save, whatever a derived scene defines
    // under that name.
    return PlaySaveFile::Submit(GetSaveFileName(), m_header, payload, [this] { CPlaySceneBase::Save(); });
}

bool CPlaySceneBase::ReadSave(SaveHeader& fileHeader, std::vector<uint8_t>& payload) const
{
    // Fills only the caller's header and payload; the running game changes when RestoreClock takes
    // over the time and moves.
    return PlaySaveFile::Read(GetSaveFileName(), m_header.head, fileHeader, payload);
}

void CPlaySceneBase::RestoreClock(const SaveHeader& fileHeader)
{
    m_header.seconds = fileHeader.seconds;
    m_header.moves = fileHeader.moves;
    UpdateDisplayTime();
    UpdateSteps();
}

// ---- pause board --------------------------------------------------------------------------

void CPlaySceneBase::OnClose() { OnPause(nullptr); }

void CPlaySceneBase::OnPause(ve::Ref*)
{
    if (IsOnPause()) return;  // one board at a time
    Click();
    // Done before the board opens, so the state is registered even if the player leaves the game
    // from the pause board.
    Save();
    m_pause = CPause::Create(
        "pause_resume", this, [this] { OnPauseBoardEntered(); }, [this] { OnPauseBoardLeft(); }, true, kDimAlpha);
    // The board is made with fixRatio and so scales its content; dividing first cancels that. A
    // centre of 480 at scale 0.8 gives 600, which is drawn at 480 again. The four items then stand
    // 130 units apart around it.
    const float x0 = Globaldef::PosCenter().x / ScaleX();
    const float y0 = static_cast<float>(static_cast<int>(Globaldef::PosCenter().y));
    m_pause->AddSprite("pause_background", ve::Vec2(x0, y0));
    if (CMenuItemFrame* resume = m_pause->GetCloseItem()) resume->setPosition(ve::Vec2(x0 - 195, y0));
    m_pause->AddMenuItem(
        "pause_return", [this](ve::Ref* s) { OnReturn(s); }, ve::Vec2(x0 - 65, y0));
    if (CSwitchMenuItem* sound = m_pause->AddSwitchMenuItem(
            "pause_sound", [this](ve::Ref* s) { OnSound(s); }, ve::Vec2(x0 + 65, y0))) {
        // Index 0 is the picture for on and 1 the one for off; a new item starts at 0, so only a
        // disabled option needs switching. ToggleOption later flips item and option together,
        // which keeps them in step.
        if (!CGOptions::Instance()->GetSoundFx()) sound->Switch(1, false);
    }
    if (CSwitchMenuItem* music = m_pause->AddSwitchMenuItem(
            "pause_music", [this](ve::Ref* s) { OnMusic(s); }, ve::Vec2(x0 + 195, y0))) {
        if (!CGOptions::Instance()->GetMusic()) music->Switch(1, false);
    }
    Analytics::Event("toolbar", "pause", 0);
}

void CPlaySceneBase::OnPauseBoardEntered()
{
    if (auto* mgr = dynamic_cast<CSceneMgr*>(GetSceneCallBack())) mgr->SetRunFlag(false);
    ve::Director::getInstance()->pause();
}

void CPlaySceneBase::OnPauseBoardLeft()
{
    // Undoes OnPauseBoardEntered in reverse order: first the director, then the scene manager's
    // run flag.
    ve::Director::getInstance()->resume();
    if (auto* mgr = dynamic_cast<CSceneMgr*>(GetSceneCallBack())) mgr->SetRunFlag(true);
    // The board is leaving the graph, so the pointer must not be used again; OnReturn tests it
    // before closing.
    m_pause = nullptr;
}

void CPlaySceneBase::OnReturn(ve::Ref*)
{
    Click();
    // Leaving the graph runs OnPauseBoardLeft, so the director is running again before the next
    // scene is asked for.
    if (m_pause != nullptr) m_pause->Close();
    ShowSceneWithFullAD(CSceneMgr::kLevels, 0);
}

void CPlaySceneBase::OnBack(ve::Ref*)
{
    Click();
    ShowSceneWithFullAD(CSceneMgr::kLevels, 0);
}

void CPlaySceneBase::OnSound(ve::Ref* sender) { ToggleOption(sender, &CGOptions::ToggleSoundFx); }
void CPlaySceneBase::OnMusic(ve::Ref* sender) { ToggleOption(sender, &CGOptions::ToggleMusic); }

void CPlaySceneBase::ToggleOption(ve::Ref* sender, void (CGOptions::*toggle)())
{
    Click();
    auto* item = dynamic_cast<CSwitchMenuItem*>(sender);
    // A sender that is not a switch item changes neither the picture nor the option.
    if (item == nullptr) return;
    item->Switch(item->GetIndex() == 0 ? 1 : 0, false);
    (CGOptions::Instance()->*toggle)();
    CGOptions::Instance()->Save();
}

// ---- completion ------------------------------------------------------------------------------

void CPlaySceneBase::ShowWin()
{
    if (m_won) return;
    // Set before the other steps, so a repeated call returns at once and WriteSave stops from here
    // on.
    m_won = true;
    CAudio::Instance()->PlaySoundFx(CAudio::kVictory);

    // Drops the player's zoom: uniform scale first, then the layout scale on each axis, as the
    // constructor left it.
    m_board->setScale(1.0f);
    m_board->setScaleX(ScaleX());
    m_board->setScaleY(ScaleY());

    if (m_showBarItem != nullptr) m_showBarItem->setVisible(false);
    Menu().HideAll();
    HideChooser();

    CGData& choice = CGData::Instance();
    PackageInfo package = choice.GetPackage();
    const int picture = m_header.head.picture;
    const std::string caption = package.GetInfo(picture);
    const ve::Vec2 centre = Globaldef::PosCenter();
    const bool landscape = Globaldef::IsLandscape();
    const ve::Vec2 shift = landscape ? ve::Vec2(-112.0f, 0.0f) : ve::Vec2(0.0f, 20.0f);
    if (landscape) AdCtrlProxy::Instance()->Enable(false);
    // Frame node and frame picture are separate children of the board node, so both take the same
    // shift; moving one alone would part the pieces' frame from its picture.
    m_frame->setPosition(m_frame->getPosition() + shift);
    if (m_frameSprite != nullptr) m_frameSprite->setPosition(m_frameSprite->getPosition() + shift);
    Help::FixRatio(AddSprite("GreatJob2", landscape ? ve::Vec2(820, 520) : ve::Vec2(centre.x, 2 * centre.y - 70)));
    m_infoBar->setPosition(landscape ? ve::Vec2(820, 420) : ve::Vec2(520, 2 * centre.y - 132));
    m_infoBar->setVisible(true);
    if (!caption.empty()) {
        if (CTTFLabel* label = CTTFLabel::Create(caption, 24, ve::TextHAlignment::LEFT, "font.ttf", 0)) {
            addChild(label, 0);
            if (landscape) {
                label->setPosition(ve::Vec2(820, 2 * centre.y - 30));
            } else {
                label->setAnchorPoint(ve::Vec2(0.0f, 0.5f));
                label->setPosition(ve::Vec2(20, 2 * centre.y - 132));
            }
            Help::FixRatio(label);
        }
    }

    PlaySaveFile::Delete(m_header, package);

    // Stops the clock, so that the time compared for the record, scored and reported below is the
    // same one.
    CTimerMgr::Instance()->delTimer(this);
    UnRegTouch(true);
    // After touches are unregistered, so that no drag moves the board off the centre again.
    m_board->setPosition(centre);

    const int mode = m_header.head.mode;
    if (mode >= 0 && mode < PlayOptions::kModes) {
        CGPuzzlesData* records = CGPuzzlesDataMgr::Instance()->GetPuzzleData(package);
        if (Completion::RecordFinish(records->Table(mode), picture, GetRows(), m_header.seconds, GetSteps())) {
            const ve::Vec2 at =
                landscape ? ve::Vec2(820, 340) : ve::Vec2(520, static_cast<float>(static_cast<int>(2 * centre.y - 80)));
            if (ve::Sprite* record = AddSprite("NewRecord", at, nullptr, 0, false)) {
                record->setRotation(-20.0f);
                // Starts at a tenth of the layout scale and grows tenfold in 0.2 seconds, so it
                // ends at exactly the layout scale: 0.1 * 10 = 1.
                record->setScale(0.1f * ScaleX(), 0.1f * ScaleY());
                record->runAction(ve::ScaleBy::create(0.2f, 10.0f));
            }
        }
        records->Save();
    }

    // One row for each item of the win screen, with its place in either orientation. The share
    // item's landscape x follows the layout scale: at 0.75 it is 866 - 96 * 0.25 = 842.
    const struct {
        const char* name;
        void (CPlaySceneBase::*handler)(ve::Ref*);
        ve::Vec2 landscapeAt, portraitAt;
    } items[] = {
        {"Save", &CPlaySceneBase::OnSave, ve::Vec2(810, 180), ve::Vec2(150, 154)},
        {"Next", &CPlaySceneBase::OnNext, ve::Vec2(810, 96), ve::Vec2(490, 154)},
        {"share", &CPlaySceneBase::OnShare, ve::Vec2(866 - 96 * (1 - ScaleX()), 264), ve::Vec2(320, 154)},
    };
    const bool share = CanShare();
    for (const auto& it : items) {
        const bool isShare = it.handler == &CPlaySceneBase::OnShare;
        if (isShare && !share) continue;
        // A copy for the lambda to capture by value; the callback runs long after this loop and
        // its table are gone.
        auto handler = it.handler;
        CMenuItemFrame* item = AddMenuItem(
            it.name, [this, handler](ve::Ref* s) { (this->*handler)(s); }, landscape ? it.landscapeAt : it.portraitAt);
        if (item == nullptr) continue;
        if (isShare) item->setScale(0.6f);
        m_winItems.push_back(item);
    }
    if (share) ShowPuzzles(Settings()[CGameData::kJigsawOutlines] == 0);
    // The items stay hidden until the full-screen ad step below runs its action, so the player
    // cannot leave the scene before that.
    for (CMenuItemFrame* item : m_winItems) item->setVisible(false);

    // A game finished within the first second has no time to score and is not submitted.
    if (m_header.seconds > 0)
        Help::SubmitScore(Completion::BoardId(choice.GetMode(), GetRows(), choice.GetParamEx()),
                          Completion::Score(m_header.seconds));
    DoActionWithFullAD([this] {
        for (CMenuItemFrame* item : m_winItems) item->setVisible(true);
    });

    Analytics::Event("play" + std::to_string(choice.GetMode()), std::to_string(GetRows()) + ":" + std::to_string(mode),
                     package.name + "_" + std::to_string(picture) + "_" + m_infoBar->GetTimeString());
}

void CPlaySceneBase::ShowAd(int sceneId) { ShowScene(sceneId, 0); }

void CPlaySceneBase::OnNext(ve::Ref*)
{
    CGData& choice = CGData::Instance();
    const Completion::Next next = Completion::NextAfter(choice.GetPackage(), m_header.head.picture);
    // The next picture becomes the chosen level only when the way leads to the level scene; for
    // another scene the choice stays as it was.
    if (next.sceneId == CSceneMgr::kLevels) choice.SetLevel(next.picture);
    ShowAd(next.sceneId);
}

void CPlaySceneBase::OnSave(ve::Ref*)
{
    Click();
    const PackageInfo& package = CGData::Instance().GetPackage();
    const std::tm local = CClock::LocalTime();
    const std::string name = Completion::GalleryName(package.name, m_header.head.picture, local);
    bool saved = false;
    // An empty name skips the whole export, and the event below then reports "fail", as it does
    // for a failed copy.
    if (!name.empty()) {
        const std::string path = Help::GetExternalWritableFileName(name);
        Help::CreateDir(Help::GetDirFromFileName(path));
        if (CanShare()) {
            saved = CreateShareFile(path);
        } else {
            std::string source = GetPicName();
            // When the picture is not there under its plain name, the copy is made from the name
            // that GetCryptFileName derives from it.
            if (!Help::FileExist(source)) source = Help::GetCryptFileName(source);
            saved = CImage::CopyImage(source.c_str(), path.c_str());
        }
        if (saved) Help::SaveImageToGallery(path);
    }
    Analytics::Event("Play", "Save", saved ? "ok" : "fail");
}

void CPlaySceneBase::OnShare(ve::Ref*)
{
    Click();
    const std::string path = Help::GetExternalWritableFileName("Images/share.jpg");
    Help::CreateDir(Help::GetDirFromFileName(path));
    // Without a finished image nothing is shared and no share event is sent.
    if (!CreateShareFile(path)) return;
    const std::string text = Completion::ShareText(GetRows(), m_header.seconds, Help::GetHomeUrl());
    Korvo::CShare* share = Korvo::CShare::Instance();
    share->SetInfo(text);
    share->SetImage(path);
    share->Share(false);
    Analytics::Event("Play", "Share", text);
}
