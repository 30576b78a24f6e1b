/*
 * Runs the jigsaw from the cut to the win. The constructor tries the save first and otherwise cuts
 * the picture and lays the pieces out. m_pieces holds every piece in a fixed order for saving,
 * while m_groups holds the separate groups and shrinks with each join, so its size drives progress
 * and the win. A dropped piece goes through PieceCheck, which joins or snaps it, then updates
 * progress and tests for the end. The layouts are free functions over plain values; Arrange feeds
 * them and animates the result.
 */
#include "play/jigsaw/CPlayScene.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "data/CGOptions.h"
#include "data/CGStorageData.h"
#include "data/GData.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/scene/Sprite.h"
#include "framework/files/Help.h"
#include "framework/fund/Singleton.h"
#include "framework/image/Image.h"
#include "framework/input/CTouchMgr.h"
#include "framework/platform/CClock.h"
#include "framework/platform/CEnviroment.h"
#include "framework/platform/Globaldef.h"
#include "play/base/CNodeWithRect.h"
#include "play/jigsaw/JigsawGroupList.h"
#include "play/jigsaw/JigsawPayload.h"
#include "play/jigsaw/JigsawTouch.h"
#include "play/jigsaw/rules/CRand.h"
#include "play/jigsaw/rules/JigsawBoard.h"
#include "play/jigsaw/rules/SaveRule.h"
#include "services/Analytics.h"
#include "services/CAudio.h"
#include "shell/CSceneRegistry.h"
#include "ui/CMenuItemFrame.h"
#include "ui/CTTFLabel.h"
#include "ui/CTipsMgr.h"

namespace Jigsaw {

namespace {

constexpr float kMoveSeconds = 0.5f;

CGameData& Settings() { return CGStorageData::Instance()->GameData(); }
void Sound(const char* file) { CAudio::Instance()->PlaySoundFx(file); }
bool HdPackage() { return CGData::Instance().GetPackage().hd != 0; }

ve::Scene* Factory(CSceneCallBack* callback, int argument) { return CPlayScene::Create(callback, argument); }

// The initialiser registers the factory during static initialisation, before any scene is asked
// for through the registry.
const bool kRegistered = CSceneRegistry::RegisterPlay(Globaldef::MODE_JIGSAW, &Factory);

}  // namespace

ve::Scene* CPlayScene::Create(CSceneCallBack* callback, int)
{
    CPlayScene* scene = new CPlayScene(callback);
    scene->autorelease();
    return scene;
}

CPlayScene::CPlayScene(CSceneCallBack* callback)
    : CPlaySceneBase(callback, false, Settings()[CGameData::kJigsawBackground]), m_cutter(GetRows())
{
    // These flags are read before Load, because CreatePieces and ApplySave already act on rotation
    // and snapping.
    m_rotationAllowed = GetSaveHeader().head.paramEx != 0;
    m_snap = Settings()[CGameData::kJigsawSnap] != 0;
    m_tapToDrag = Settings()[CGameData::kJigsawTapToDrag] != 0;
    const ve::Vec2 centre = Globaldef::PosCenter();
    const ve::Size board = GetBoardRect().size;
    const CEnviroment* env = CEnviroment::Instance();
    // The smallest zoom shows the whole board: an area 960 wide and a board 1920 wide at scale 1
    // give 0.5, and the tighter axis decides. A board without size would divide by zero, so it
    // leaves m_minZoom alone.
    if (board.width > 0 && board.height > 0) {
        m_minZoom =
            std::min(2 * centre.x / (board.width * env->GetScaleX()), 2 * centre.y / (board.height * env->GetScaleY()));
    }

    // A save can be refused after its pieces were cut. CreatePieces then returns true at once, and
    // those pieces are laid out like new ones. A picture that cannot be cut ends the constructor
    // here, with only the message on screen.
    if (!Load()) {
        if (!CreatePieces(GetSaveHeader().seed)) {
            return;
        }
        // A reference into the settings, so an unknown value such as 7 is also stored back as 1.
        // The values do not match the method numbers: 0 is Rearrange2, 1 is Rearrange1, 2 is
        // Rearrange3 and 3 is Rearrange5.
        uint8_t& start = Settings()[CGameData::kJigsawRearrange];
        switch (start) {
        case 0: Rearrange2(); break;
        case 2: Rearrange3(); break;
        case 3: Rearrange5(); break;
        default:
            if (start != 1) {
                start = 1;
            }
            Rearrange1();
            break;
        }
        Wait();
    }
    if (Settings()[CGameData::kJigsawInfoHidden] == 0 && !IsOnPause()) {
        CTipsMgr::Instance()->Show(CTipsMgr::TIPS_REARRANGE, this);
    }
    if (Settings()[CGameData::kJigsawInfoHidden] != 0) {
        ShowBar(false);
    }
    if (Settings()[CGameData::kJigsawGreyBackdrop] != 0) {
        ShowGrayLayer();
    }
}

CPlayScene::~CPlayScene()
{
    // The pieces belong to the node tree; the cutter lets go of its references.
    m_groups.clear();
    m_pieces.clear();
}

// The z order is the mark of a snapped group: SnapIntoBackground sets it and DescribeGroups reads
// it. Giving a snapped piece another z order makes it count as loose again.
bool CPlayScene::IsSnapped(const JigsawSprite* piece) { return piece && piece->getLocalZOrder() == kSnappedZ; }

// ---- the puzzle ------------------------------------------------------------------

ve::Vec2 CPlayScene::GetPosition(int x, int y) const
{
    const ve::Size frame = GetFrameRect().size;
    const PlainPoint home = JigsawBoard::Home(GetRows(), frame.width, frame.height, x, y);
    return ve::Vec2(home.x, home.y);
}

// Cuts the picture and puts each piece at its home position as a group of its own. Returns true
// without work when pieces exist, and false when the picture could not be cut, now or on an
// earlier call.
bool CPlayScene::CreatePieces(uint8_t seed)
{
    if (!m_groups.empty()) {
        return true;
    }
    if (m_invalidPicture) {
        return false;  // shown once already (a save of a broken picture tried first)
    }
    // The generator gets its state before the cutter runs. Load passes the save's seed, a new game
    // the one in the header.
    fund::Singleton<CRand>::Instance()->SetState(seed);
    const PackageInfo& package = CGData::Instance().GetPackage();
    if (!m_cutter.Create(GetPicName(), package.hd != 0)) {
        m_invalidPicture = true;
        const char* text = package.IsGallery() ? "Invalid picture, please recreate it"
                                               : "Invalid picture, please redownload the image set";
        if (CTTFLabel* label = CTTFLabel::Create(text, 24, ve::TextHAlignment::LEFT, "font.ttf", 0)) {
            addChild(label, 0);
            label->setPosition(Globaldef::PosCenter());
            if (IsFixRatio()) {
                Help::FixRatio(label);
            }
        }
        return false;
    }
    CreateToolItem();
    ve::Node* frame = GetFrameNode()->GetNode();
    const int side = GetRows();
    const RandomSource random = LibraryRandom();
    // The order of these loops is part of the save format: SavePayload writes m_pieces in it and
    // ApplySave reads the records back by index. With side 10 and no holes, cell (2, 3) is index
    // 23. A cell without a piece takes no index.
    for (int x = 0; x < side; ++x) {
        for (int y = 0; y < side; ++y) {
            JigsawSprite* piece = m_cutter.At(x, y);
            if (!piece || !frame) {
                continue;
            }
            frame->addChild(piece, kPieceZ);
            piece->setPosition(GetPosition(x, y));
            // In a loaded game these dealt turns are replaced by the saved ones in ApplySave.
            if (m_rotationAllowed) {
                piece->SetRotation(JigsawBoard::DealTurn(random));
            }
            m_groups.push_back(JigsawSpriteProxy{piece});
            m_pieces.push_back(piece);
        }
    }
    return true;
}

void CPlayScene::CreateToolItem()
{
    // Two fingers at once, for the pinch.
    Korvo::CTouchMgr::Instance()->SetMaxActiveTargetCount(2);
    SetMaxActiveTouchCount(2);
    const ve::Vec2 c = Globaldef::PosCenter();
    const ve::Vec2 origin(0, 0);
    m_lockItem = AddMenuItem(
        "Unlock", [this](ve::Ref* s) { OnLockTable(s); }, ve::Vec2(2 * c.x - 40, 2 * c.y - 40));
    m_eyeItem = AddMenuItem(
        "eye", [this](ve::Ref* s) { OnRearrange4(s); }, ve::Vec2(2 * c.x - 120, 2 * c.y - 40));
    if (m_eyeItem) {
        m_eyeItem->Fade(0.5f);
        // The eye item shows only while the border filter is on, and gives a second way to switch
        // it off.
        m_eyeItem->setVisible(m_borderOnly);
    }
    if (CMenuItemFrame* arrange = AddMenuItem(
            "rearrange", [this](ve::Ref* s) { OnRearrange(s); }, origin)) {
        GetMenuItemPos(arrange);
        // The frame names do not follow the handlers' numbers. The last entry is the border filter
        // and moves no piece.
        const struct {
            const char* frame;
            void (CPlayScene::*handler)(ve::Ref*);
        } subs[] = {{"rearrange_a", &CPlayScene::OnRearrange1},
                    {"rearrange_e", &CPlayScene::OnRearrange2},
                    {"rearrange_s", &CPlayScene::OnRearrange3},
                    {"rearrange_5", &CPlayScene::OnRearrange5},
                    {"rearrange_h", &CPlayScene::OnRearrange4}};
        for (const auto& sub : subs) {
            // The handler is copied so that the callback captures it by value; subs is a local
            // array that is gone when the item is pressed.
            auto handler = sub.handler;
            if (CMenuItemFrame* item = AddMenuItem(
                    sub.frame, [this, handler](ve::Ref* s) { (this->*handler)(s); }, origin)) {
                AddSubMenuItem(arrange, item);
            }
        }
    }
    if (CMenuItemFrame* preview = AddMenuItem(
            "preview", [this](ve::Ref* s) { OnPreview(s); }, origin)) {
        AddSubMenuItem(preview);
    }
    if (m_rotationAllowed) {
        const bool barShown = Settings()[CGameData::kJigsawInfoHidden] == 0;
        const bool landscape = CGOptions::Instance()->GetLandscapeMode();
        // The tip keeps 70 below the top in portrait with the bar shown, else 10. OnShowItemBar
        // uses the same two distances and must change with these.
        const float y = (!landscape && barShown) ? 2 * c.y - 70 : 2 * c.y - 10;
        m_rotateTip = AddSprite("rotatetips", ve::Vec2(c.x, y), nullptr, 0, true);
    }
}

// Adds the whole picture to the frame, centred, at the given z order. Returns null when there is
// no frame or texture; the callers keep that null and so try again the next time.
ve::Sprite* CPlayScene::AddPicture(int z)
{
    ve::Node* frame = GetFrameNode()->GetNode();
    ve::Texture2D* texture = m_cutter.GetTexture();
    if (!frame || !texture) {
        return nullptr;
    }
    ve::Sprite* picture = ve::Sprite::createWithTexture(texture);
    frame->addChild(picture, z);
    picture->setPosition(GetFrameRect().size.width / 2, GetFrameRect().size.height / 2);
    if (HdPackage()) {
        picture->setScale(0.5f);  // an HD picture is stored at twice the design size
    }
    return picture;
}

void CPlayScene::ShowGrayLayer()
{
    // Built on first use and kept, so later calls only make it visible.
    if (!m_grayLayer) {
        m_grayLayer = AddPicture(kGrayZ);
    }
    if (m_grayLayer) {
        m_grayLayer->setVisible(true);
        m_grayLayer->setGrayscale(true);
    }
}

void CPlayScene::InitPreviewImage()
{
    if (!m_preview) {
        m_preview = AddPicture(kPreviewZ);
    }
}

// Works through the preview alone: hiding the puzzle means showing the picture, and the pieces'
// own visibility does not change. Showing the puzzle before a preview exists does nothing.
void CPlayScene::ShowPuzzles(bool show)
{
    if (!show) {
        InitPreviewImage();
    }
    if (m_preview) {
        m_preview->setVisible(!show);
    }
}

// With the outlines setting at 0 the cutter writes the image; otherwise the source picture is
// copied, under its crypt name when no file has the plain one.
bool CPlayScene::CreateShareFile(const std::string& path)
{
    if (Settings()[CGameData::kJigsawOutlines] == 0) {
        return m_cutter.SaveToFile(path);
    }
    std::string name = GetPicName();
    if (!Help::FileExist(name)) {
        name = Help::GetCryptFileName(name);
    }
    return CImage::CopyImage(name.c_str(), path.c_str());
}

int CPlayScene::Progress() const { return JigsawBoard::Progress(GetRows(), static_cast<int>(m_groups.size())); }

// Ends the game once the group count says it is won: the remaining group is put home and upright,
// the tip and the lock item are hidden, and the win is shown. Returns false while the puzzle is
// still open.
bool CPlayScene::Check()
{
    if (!JigsawBoard::IsWon(static_cast<int>(m_groups.size()))) {
        return false;
    }
    JigsawSprite* group = m_groups.front().sprite;
    group->setPosition(GetPosition(group->GetColumn(), group->GetRow()));
    // The limit of four quarter turns, a full circle, keeps the loop from running on if the
    // rotation never reads 0.
    for (int turns = 0; turns < 4 && group->GetRotation() != 0; ++turns) {
        group->SetRotation(group->GetRotation() + 90);
    }
    if (m_rotateTip) {
        m_rotateTip->setVisible(false);
    }
    if (m_lockItem) {
        m_lockItem->setVisible(false);
    }
    ShowWin();
    return true;
}

// ---- menu ------------------------------------------------------------------------

void CPlayScene::OnOption(ve::Ref* sender) { CPlaySceneBase::OnOption(sender); }

void CPlayScene::OnShowItemBar(bool shown)
{
    // In landscape the tip stays where CreateToolItem put it, since the bar does not affect its
    // place there.
    if (m_rotateTip && !CGOptions::Instance()->GetLandscapeMode()) {
        const ve::Vec2 c = Globaldef::PosCenter();
        m_rotateTip->setPositionY(shown ? 2 * c.y - 70 : 2 * c.y - 10);
    }
}

void CPlayScene::OnRearrange(ve::Ref*)
{
    Sound(CAudio::kClick);
    if (m_preview && m_preview->isVisible()) {
        m_preview->setVisible(false);
    }
    SwitchSubMenuItem(kArrangeGroup);
}

// The common path of the layout buttons: the sound, the layout given as a member pointer, then the
// tip about arranging is dismissed.
void CPlayScene::OnArrangeItem(void (CPlayScene::*arrange)())
{
    Sound(CAudio::kClick);
    (this->*arrange)();
    CTipsMgr::Instance()->Dismiss(CTipsMgr::TIPS_REARRANGE);
}

void CPlayScene::OnRearrange1(ve::Ref*) { OnArrangeItem(&CPlayScene::Rearrange1); }
void CPlayScene::OnRearrange2(ve::Ref*) { OnArrangeItem(&CPlayScene::Rearrange2); }
void CPlayScene::OnRearrange3(ve::Ref*) { OnArrangeItem(&CPlayScene::Rearrange3); }

void CPlayScene::OnRearrange5(ve::Ref*)
{
    // The rings lie around the frame's own centre: the board comes back first.
    GetBoard()->setPosition(Globaldef::PosCenter());
    OnArrangeItem(&CPlayScene::Rearrange5);
}

// Switches the border filter: while it is on, only groups whose sprite reports an edge are
// visible. Positions and groups stay as they are, so pressing again brings everything back.
void CPlayScene::OnRearrange4(ve::Ref*)
{
    Sound(CAudio::kClick);
    m_borderOnly = !m_borderOnly;
    for (const JigsawSpriteProxy& g : m_groups) {
        g.sprite->setVisible(!m_borderOnly || g.sprite->IsEdge());
    }
    if (m_eyeItem) {
        m_eyeItem->setVisible(m_borderOnly);
    }
    CTipsMgr::Instance()->Dismiss(CTipsMgr::TIPS_REARRANGE);
}

void CPlayScene::OnPreview(ve::Ref*)
{
    Sound(CAudio::kClick);
    SwitchSubMenuItem(kPreviewGroup);
    // With one group or none left there is nothing to preview, but the click and the submenu have
    // already had their effect.
    if (m_groups.size() <= 1) {
        return;
    }
    if (m_preview) {
        // The first press builds the picture, which is visible at once; later presses toggle it.
        m_preview->setVisible(!m_preview->isVisible());
    } else {
        InitPreviewImage();
    }
    Analytics::Event("Play", "Preview", 0);
}

void CPlayScene::OnLockTable(ve::Ref*)
{
    CTipsMgr::Instance()->Dismiss(CTipsMgr::TIPS_LOCK);
    uint8_t& flags = GetSaveHeader().flags;
    // The header flag, the board and the icon change together, so that the next save records what
    // the player sees. As this is a toggle, ApplySave may call it to restore a lock only while the
    // board is still unlocked.
    if (BoardIsLock()) {
        flags = static_cast<uint8_t>(flags & ~SaveHeader::kTableLocked);
        UnlockBoard();
        if (m_lockItem) {
            m_lockItem->SetDisplayFile("Unlock");
        }
        Analytics::Event("Play", "Unlock", 0);
    } else {
        flags = static_cast<uint8_t>(flags | SaveHeader::kTableLocked);
        LockBoard();
        if (m_lockItem) {
            m_lockItem->SetDisplayFile("Lock");
        }
        Analytics::Event("Play", "Lock", 0);
    }
}

// ---- save ----------------------------------------------------------------------------

JigsawPayload CPlayScene::SavePayload() const
{
    JigsawPayload payload;
    payload.pieces.reserve(m_pieces.size());
    for (const JigsawSprite* piece : m_pieces) {
        const ve::Vec2 p = piece->GetRealPos();
        // The casts drop the fraction toward zero: 120.7 is saved as 120 and -3.5 as -3.
        payload.pieces.push_back({static_cast<int32_t>(p.x), static_cast<int32_t>(p.y), piece->GetRotation()});
    }
    for (const JigsawSpriteProxy& g : m_groups) {
        // A single piece gets no group record; after loading, whatever no record names is simply a
        // group of one.
        if (g.sprite->PieceCount() > 1) {
            payload.groups.emplace_back();
            g.sprite->SaveConnectInfo(payload.groups.back());
        }
    }
    return payload;
}

void CPlayScene::Save()
{
    // The rule decides from the groups left, the pieces and the steps whether this state is
    // written at all.
    if (!SaveRule::Writes(static_cast<int>(m_groups.size()), static_cast<int>(m_pieces.size()), GetSteps())) {
        return;
    }
    WriteSave(SavePayload().ToBytes());
}

// Reads and parses the whole save before changing anything, so a missing or malformed one leaves
// the seed and the pieces untouched. False tells the constructor to start a new arrangement.
bool CPlayScene::Load()
{
    SaveHeader file;
    std::vector<uint8_t> bytes;
    if (!ReadSave(file, bytes)) {
        return false;
    }
    JigsawPayload payload;
    std::string fault;
    if (!JigsawPayload::Parse(bytes.data(), bytes.size(), GetRows(), payload, fault)) {
        ve::log("jigsaw: the save %s is refused: %s", GetSaveFileName().c_str(), fault.c_str());
        return false;
    }
    // Set before the cut, so that the header carries the seed these pieces were made with when the
    // game is saved again.
    GetSaveHeader().seed = file.seed;
    if (!CreatePieces(file.seed)) {
        return false;
    }
    return ApplySave(file, payload);
}

bool CPlayScene::ApplySave(const SaveHeader& file, const JigsawPayload& payload)
{
    // Every group's father must be a piece of the cut (a parity image without
    // texture leaves a hole) before anything of the save is taken.
    for (const JigsawConnectInfo& g : payload.groups) {
        if (!m_cutter.At(g.GetFather().x, g.GetFather().y)) {
            ve::log("jigsaw: the save %s is refused: a group's father cell (%d, %d) has no piece",
                    GetSaveFileName().c_str(), g.GetFather().x, g.GetFather().y);
            return false;
        }
    }
    // Record i belongs to m_pieces[i], which holds because CreatePieces fills the list in the same
    // order each time. The shorter of the two lists ends the loop.
    for (size_t i = 0; i < m_pieces.size() && i < payload.pieces.size(); ++i) {
        const PieceRecord& r = payload.pieces[i];
        if (m_rotationAllowed) {
            m_pieces[i]->SetRotation(r.rotation);
        }
        m_pieces[i]->setPosition(static_cast<float>(r.x), static_cast<float>(r.y));
    }
    for (const JigsawConnectInfo& g : payload.groups) {
        // Not null, as the loop at the top has already looked up every father. A child's cell may
        // be a hole and is skipped.
        JigsawSprite* father = m_cutter.At(g.GetFather().x, g.GetFather().y);
        for (const Globaldef::Point& cell : g.GetChildren()) {
            JigsawSprite* member = m_cutter.At(cell.x, cell.y);
            if (member) {
                father->ConnectOne(member);
                // A member leaves m_groups when it joins, or it would count as a group of its own:
                // a father with 4 children turns 5 entries into 1.
                RemoveGroup(member);
            }
        }
    }
    RestoreClock(file);
    // The payload does not say which groups were snapped, so this is worked out again from the
    // restored positions, without sound.
    if (m_snap) {
        std::vector<JigsawSpriteProxy> groups = m_groups;
        for (const JigsawSpriteProxy& g : groups) {
            SnapIntoBackground(g.sprite, false);
        }
    }
    // A save whose groups are already all joined shows the win straight away.
    Check();
    Reorder();
    SetProgress(Progress());
    if (file.flags & SaveHeader::kTableLocked) {
        OnLockTable(nullptr);
    }
    return true;
}

// ---- arrangements ----------------------------------------------------------------------

void CPlayScene::Reorder() { JigsawGroupList(m_groups).Reorder(); }

// Collects the measures as plain values, so that a layout can compute its targets without touching
// a node.
ArrangeGeometry CPlayScene::Geometry() const
{
    ArrangeGeometry g;
    g.side = GetRows();
    g.frameWidth = GetFrameRect().size.width;
    g.frameHeight = GetFrameRect().size.height;
    const ve::Vec2 centre = Globaldef::PosCenter();
    g.centre = PlainPoint(centre.x, centre.y);
    g.board = PlainSize(GetBoardRect().size.width, GetBoardRect().size.height);
    g.landscape = CGOptions::Instance()->GetLandscapeMode();
    g.scaleX = CEnviroment::Instance()->GetScaleX();
    g.scaleY = CEnviroment::Instance()->GetScaleY();
    return g;
}

// Entry i describes m_groups[i]; Arrange depends on this match to give each target to its group.
std::vector<ArrangeGroup> CPlayScene::DescribeGroups() const
{
    std::vector<ArrangeGroup> out;
    out.reserve(m_groups.size());
    for (const JigsawSpriteProxy& g : m_groups) {
        out.push_back({IsSnapped(g.sprite), g.sprite->PieceCount(), g.sprite->GetColumn(), g.sprite->GetRow()});
    }
    return out;
}

void CPlayScene::Arrange(ArrangeLayout layout)
{
    if (m_groups.size() < 2) {
        return;
    }
    // The order must be settled before the groups are described. A reorder after that would send
    // the targets to the wrong groups, because they are paired by index.
    Reorder();
    const Targets targets = layout(Geometry(), DescribeGroups(), LibraryRandom());
    for (size_t i = 0; i < targets.size() && i < m_groups.size(); ++i) {
        // A group without a target stays where it is.
        if (targets[i]) {
            JigsawSprite* piece = m_groups[i].sprite;
            // A move still running from an earlier arrangement would compete with the new one for
            // the position.
            piece->stopAllActions();
            piece->runAction(ve::MoveTo::create(kMoveSeconds, ve::Vec2(targets[i]->x, targets[i]->y)));
        }
    }
}

// The qualified name picks the free layout function of the namespace, not the member of the same
// name.
void CPlayScene::Rearrange1() { Arrange(&Jigsaw::Rearrange1); }
void CPlayScene::Rearrange2() { Arrange(&Jigsaw::Rearrange2); }
void CPlayScene::Rearrange3() { Arrange(&Jigsaw::Rearrange3); }
void CPlayScene::Rearrange5() { Arrange(&Jigsaw::Rearrange5); }

// ---- groups ------------------------------------------------------------------------------

void CPlayScene::RemoveGroup(JigsawSprite* piece) { JigsawGroupList(m_groups).Remove(piece); }

// Like its neighbours, this wraps m_groups in a short-lived JigsawGroupList, so the scene's own
// list stays the one record of the groups.
void CPlayScene::MoveToFront(size_t index) { JigsawGroupList(m_groups).MoveToFront(index); }

JigsawSprite* CPlayScene::WhichPiece(const ve::Vec2& point, bool& near, HitTest test)
{
    return JigsawGroupList(m_groups).WhichPiece(point, near, test == HitTest::Wide);
}

void CPlayScene::ToFront(JigsawSprite* piece) { JigsawGroupList(m_groups).ToFront(piece); }

bool CPlayScene::Connect(JigsawSprite* piece, bool sound) { return JigsawGroupList(m_groups).Connect(piece, sound); }

// Puts a group exactly on its home position and into the snapped layer if the board rule accepts
// its size, edge, rotation and distance. Returns false for null or when the rule refuses, and then
// nothing has changed.
bool CPlayScene::SnapIntoBackground(JigsawSprite* piece, bool sound)
{
    if (!piece) {
        return false;
    }
    // The home is that of the group's own sprite, taken from its column and row, however many
    // pieces are attached.
    const ve::Vec2 home = GetPosition(piece->GetColumn(), piece->GetRow());
    const ve::Vec2 at = piece->getPosition();
    if (!JigsawBoard::Snaps(m_snap, m_rotationAllowed, piece->PieceCount(), piece->IsEdge(), piece->GetRotation(),
                            PlainPoint(home.x, home.y), PlainPoint(at.x, at.y))) {
        return false;
    }
    piece->setPosition(home);
    piece->setLocalZOrder(kSnappedZ);
    if (sound) {
        Sound(CAudio::kHit);
    }
    return true;
}

// Returns whether the piece joined or snapped. A snap alone leaves the number of groups as it was,
// so progress, the win and the autosave are looked at only after a join.
bool CPlayScene::PieceCheck(JigsawSprite* piece)
{
    if (!Connect(piece, true)) {
        return SnapIntoBackground(piece, true);
    }
    // The moved group went into the one it joined; snap that one.
    JigsawSprite* group = piece->GetFather() ? piece->GetFather() : piece;
    SnapIntoBackground(group, true);
    SetProgress(Progress());
    // A win returns before the autosave, so the finished state is not written from here.
    if (Check()) {
        return true;
    }
    const int64_t now = CClock::Seconds();
    if (SaveRule::AutosaveDue(now, m_lastAutosave)) {
        // The time is noted before Save, which may decline to write; the next attempt still waits
        // for the full interval.
        m_lastAutosave = now;
        Save();
    }
    return true;
}

void CPlayScene::Zoom(float factor, bool absolute)
{
    // A relative factor applies to the zoom held when the pinch began, not to the current one, so
    // repeated move events do not multiply up: 1.5 at the start and a factor of 2 give 3 before
    // the limits.
    float z = absolute ? factor : m_zoomAtPinch * factor;
    if (z < m_minZoom) {
        z = m_minZoom;
    } else if (z > m_maxZoom) {
        z = m_maxZoom;
    }
    GetBoard()->setScaleX(z * CEnviroment::Instance()->GetScaleX());
    GetBoard()->setScaleY(z * CEnviroment::Instance()->GetScaleY());
    // Keeps the limited value without the device scales, which are applied only to the board node.
    m_zoom = z;
}

// ---- touch -------------------------------------------------------------------------------

bool CPlayScene::onTouchBegan(ve::Touch* touch, ve::Event* event) { return JigsawTouch(*this).Began(touch, event); }
// A new JigsawTouch is made for each event, so whatever a gesture must remember between events has
// to live outside it, as the scene it is given does.
void CPlayScene::onTouchMoved(ve::Touch* touch, ve::Event* event) { JigsawTouch(*this).Moved(touch, event); }
void CPlayScene::onTouchEnded(ve::Touch* touch, ve::Event* event) { JigsawTouch(*this).Ended(touch, event); }
void CPlayScene::onTouchCancelled(ve::Touch* touch, ve::Event* event) { JigsawTouch(*this).Cancelled(touch, event); }

}  // namespace Jigsaw
