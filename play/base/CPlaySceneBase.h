// CPlaySceneBase: the common base of the four play scenes. It holds what the
// modes share: the background and its chooser, the board node that carries
// the puzzle and moves the background with it, the picture frame with the
// frame node in which the pieces are placed, the info bar with clock and move
// count, the corner menu of collapsible item groups and the tool-bar hide and
// show items, dragging and clamping of the board, the double-tap hook, a short
// wait timer, the save on going to the background (event 257 with 1), the
// pause board on the back key, the 60-byte save header with the common save
// step, and completion with records, score and the win menu.
//
// What a derived scene does:
//   - builds this base (callback, board locked, background index), then puts
//     its pieces into GetFrameNode(), whose rectangle is GetFrameRect(); the
//     board width kBoardSize (600) and GetRows() give the cell size;
//   - calls Move() once per completed move, SetProgress() when its progress
//     changes, and ShowWin() once when the puzzle is solved;
//   - passes the touches it does not take to the base's touch operations;
//   - implements Save(): when there is something to save, WriteSave(payload),
//     which hands header + payload to the save writer and the common step
//     (CPlaySceneBase::Save()) after it, written only when the save was;
//     nothing once IsWon();
//   - implements Load() (called by its constructor once its pieces exist):
//     ReadSave() hands over a file of this game; the scene checks the whole
//     payload before applying any of it (one log line naming the first
//     fault), then RestoreClock() with the file's header;
//   - may override CanShare(), CreateShareFile() and ShowPuzzles() (the
//     jigsaw), OnDoubleClickBoard(), OnShowItemBar() and OnChangeBackground().
//
// Draw order at z 0, in the order added: background sprite, the board's plain
// node (the "co_frame" sprite, above it the frame node with the pieces), the
// info bar, later the background chooser and the completion sprites; the menu
// at z 1000; the pause board at z 1001.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/GData.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "framework/events/CEventListener.h"
#include "framework/events/CTimerMgr.h"
#include "framework/events/EventTypes.h"
#include "framework/input/TouchRecord.h"
#include "play/base/SaveDataHead.h"
#include "shell/CBaseScene.h"

class CBoardNode;
class CCornerMenu;
class CGOptions;
class CChooseBackgrounds;
class CImage;
class CInfoBar;
class CMenuItemFrame;
class CNodeWithRect;
class CPause;
namespace ve {
class Sprite;
}

class CPlaySceneBase : public CBaseScene, public TimeCallback, public CGDataCallBack {
public:
    // The board's width and height in design units.
    static constexpr int kBoardSize = 600;
    // Timer ids of this receiver.
    static constexpr int kClockTimer = 1;
    static constexpr int kWaitTimer = 2;

    // A corner-menu group: its main item and the sub-items it opens.
    struct ItemGroup {
        CMenuItemFrame* main = nullptr;
        std::vector<CMenuItemFrame*> subs;
        bool shown = false;
    };

    // callback: the scene manager; boardLocked: the base never moves the board
    // and takes no touch (the grid modes); background: the index the scene
    // starts with (background 0 when its picture is missing).
    CPlaySceneBase(CSceneCallBack* callback, bool boardLocked, int background);
    ~CPlaySceneBase() override;

    // ---- virtual operations ------------------------------------------------
    // The back key: the same as the pause item.
    void OnClose() override;
    // Board drag, double tap and the lock tip; the modes call these for the
    // touches they do not take.
    bool onTouchBegan(ve::Touch* touch, ve::Event* event) override;
    void onTouchMoved(ve::Touch* touch, ve::Event* event) override;
    void onTouchEnded(ve::Touch* touch, ve::Event* event) override;
    void onTouchCancelled(ve::Touch* touch, ve::Event* event) override;

    // Corner-menu items.
    virtual void OnHideBar(ve::Ref* sender);
    virtual void OnShowBar(ve::Ref* sender);
    virtual void OnOption(ve::Ref* sender);
    // Saves, then opens the pause board.
    virtual void OnPause(ve::Ref* sender);
    virtual void OnSetBackground(ve::Ref* sender);
    // The click, then the level screen (scene id 4).
    virtual void OnBack(ve::Ref* sender);
    // Win items: gallery copy, next picture, share.
    virtual void OnSave(ve::Ref* sender);
    virtual void OnNext(ve::Ref* sender);
    virtual void OnShare(ve::Ref* sender);
    // Pause-board items: level screen, sound effects, music.
    virtual void OnReturn(ve::Ref* sender);
    virtual void OnSound(ve::Ref* sender);
    virtual void OnMusic(ve::Ref* sender);

    // Clock (id 1, every second) and wait timer (id 2).
    void onTime(int id) override;

    // The common step after a mode wrote its save file: the resume record and
    // the in-progress registry (not for the week's daily puzzle). The modes
    // override it to write their file and call this version on success.
    virtual void Save();
    // Restores a saved game; true when one was taken over. The base has none.
    virtual bool Load();
    virtual void OnChangeBackground();
    // A double tap on the board.
    virtual void OnDoubleClickBoard();
    // After the tool bar was hidden (false) or shown (true).
    virtual void OnShowItemBar(bool shown);
    // Whether the mode makes a share picture (adds the "share" win item).
    virtual bool CanShare() const;
    // At completion when CanShare(): the finished pieces (true) or the plain
    // picture (false).
    virtual void ShowPuzzles(bool show);
    // Writes the share picture to the path; true on success.
    virtual bool CreateShareFile(const std::string& path);

    // ---- background ----------------------------------------------------------
    // Loads "play_background<index>.jpg" (the writable folder's "BackgroundL/"
    // copy first, else the asset). The first call builds the board around it.
    // A picture that fails to load leaves the previous background whole and
    // returns false.
    bool SetBackground(int index);

    // ---- corner menu (CCornerMenu does the work over the menu groups) -----------
    // The group index of a main item; an item not yet a main item becomes the
    // main item of a new group and is laid out.
    int GetMenuItemPos(CMenuItemFrame* item);
    // The same as GetMenuItemPos.
    int AddSubMenuItem(CMenuItemFrame* item) { return GetMenuItemPos(item); }
    // Adds a sub-item to the group of a main item (registered first when
    // needed) / to the group of an index (nothing for an invalid index).
    void AddSubMenuItem(CMenuItemFrame* main, CMenuItemFrame* sub);
    void AddSubMenuItem(int group, CMenuItemFrame* sub);
    // Toggles group i and collapses every other shown group; then hides the
    // chooser.
    void SwitchSubMenuItem(int group);
    void ShowSubMenuItem(int group, bool show);
    void ShowAllSubMenuItems(bool show);
    // Hides or shows the info bar (mode 0 only while time is not hidden) and the
    // groups' main items; the "showbar" item takes their place while hidden.
    void ShowBar(bool show);

    // ---- clock and moves -----------------------------------------------------
    // One completed move: the count and its label.
    void Move();
    // The info bar shows the header's moves / seconds.
    void UpdateSteps();
    void UpdateDisplayTime();
    int GetSteps() const;
    int GetSeconds() const { return m_header.seconds; }
    void SetProgress(int percent);
    int GetProgress() const;

    // ---- board geometry --------------------------------------------------------
    // A scene point in the board's unscaled coordinates (origin at its
    // lower-left corner) / relative to the frame's lower-left corner.
    ve::Vec2 ToBoardPoint(const ve::Vec2& scenePoint) const;
    ve::Vec2 ToFramePoint(const ve::Vec2& scenePoint) const;
    // A board point made relative to the frame's lower-left corner (in place).
    ve::Vec2& GetClickFramePos(ve::Vec2& boardPoint) const;
    // Clamps the board centre so that at most half the size difference to the
    // design area shows on either side.
    void ValidateBoard();
    // Moves the board by (dx, dy) within the clamp; both become the distance
    // actually moved. Nothing (values unchanged) when locked or both are 0.
    void MoveBoard(int32_t& dx, int32_t& dy);
    void LockBoard() { m_boardLocked = true; }
    void UnlockBoard() { m_boardLocked = false; }
    bool BoardIsLock() const { return m_boardLocked; }
    void RestDoubleClickBoard() { m_lastTap = 0; }

    // ---- wait and pause ----------------------------------------------------------
    // Starts the 0.6 s wait (nothing while waiting).
    void Wait();
    bool InWaitting() const { return m_waiting; }
    bool IsOnPause() const { return m_pause != nullptr; }
    // True once ShowWin() ran.
    bool IsWon() const { return m_won; }

    // ---- the game ------------------------------------------------------------------
    // The side (pieces per side).
    int GetRows() const { return m_header.head.side; }
    // 1 white, 2 red, 3 green, 4 blue, 5 yellow, 6 cyan, 7 magenta, else black.
    static ve::Color4B GetFrameColor(uint8_t kind);
    // The current picture's file in the current package.
    std::string GetPicName() const;
    // This game's save file ("" for a package name that cannot be a folder).
    std::string GetSaveFileName() const;
    SaveHeader& GetSaveHeader() { return m_header; }
    const SaveHeader& GetSaveHeader() const { return m_header; }

    // ---- saves for the modes -----------------------------------------------------
    // Builds header + payload and hands them to the save writer, with the
    // common step (CPlaySceneBase::Save()) run now and its files written only
    // once the save's rename succeeded (PlaySaveFile::Submit): the frame pays
    // for the bytes, not the disk. False (nothing handed over) after
    // completion or for a game without a save file name.
    bool WriteSave(const std::vector<uint8_t>& payload);
    // The save file of this game: true with the file's header and payload when
    // it exists and its header names this game; false otherwise (logged).
    bool ReadSave(SaveHeader& fileHeader, std::vector<uint8_t>& payload) const;
    // Takes seconds and moves from a save's header and shows them.
    void RestoreClock(const SaveHeader& fileHeader);

    // ---- completion ------------------------------------------------------------
    // Once: victory sound, win layout, save and entry deleted, records, score,
    // analytics, win menu.
    void ShowWin();
    // Leaves for the scene id (argument 0).
    void ShowAd(int sceneId);

    // ---- parts, for the modes and tests ----------------------------------------
    CBoardNode* GetBoard() const { return m_board; }
    CNodeWithRect* GetFrameNode() const { return m_frame; }
    const ve::Rect& GetBoardRect() const { return m_boardRect; }
    const ve::Rect& GetFrameRect() const { return m_frameRect; }
    CInfoBar* GetInfoBar() const { return m_infoBar; }
    ve::Sprite* GetFrameSprite() const { return m_frameSprite; }
    ve::Sprite* GetBackgroundSprite() const { return m_backgroundSprite; }
    CPause* GetPauseBoard() const { return m_pause; }
    CChooseBackgrounds* GetChooser() const { return m_chooser; }
    CMenuItemFrame* GetShowBarItem() const { return m_showBarItem; }
    const std::vector<ItemGroup>& GetGroups() const { return m_groups; }
    const std::vector<CMenuItemFrame*>& GetWinItems() const { return m_winItems; }
    int GetOptionGroupIndex() const { return m_optionGroup; }
    // The board area: centre (the design centre, whole units) and size 600 x 600.
    int32_t GetBoardCentreX() const { return m_boardX; }
    int32_t GetBoardCentreY() const { return m_boardY; }
    int32_t GetBoardWidth() const { return m_boardWidth; }
    int32_t GetBoardHeight() const { return m_boardHeight; }
    // Menu anchor: menu x and menu y.
    ve::Vec2 GetMenuAnchor() const { return ve::Vec2(static_cast<float>(m_menuX), static_cast<float>(m_menuY)); }

protected:
    // The grab offset of the grid modes (never read by the base).
    ve::Vec2 m_grabOffset{0.0f, 0.0f};
    CMultiTouchRecord m_touches;

private:
    // The corner menu's work over m_groups and the menu anchor.
    CCornerMenu Menu();
    // The board's lower-left corner from its centre, size and scales.
    ve::Vec2 BoardCorner() const;
    ve::Vec2 BoardScaledSize() const;
    void HideChooser();
    void CreateStatisticisLabel();
    void OnPauseBoardEntered();
    void OnPauseBoardLeft();
    // A pause-board switch: the click, then (for a switch item) its other
    // state, the option toggled and the options file written.
    void ToggleOption(ve::Ref* sender, void (CGOptions::*toggle)());

    // Board area (design units).
    int32_t m_boardX = 0;
    int32_t m_boardY = 0;
    int32_t m_boardWidth = kBoardSize;
    int32_t m_boardHeight = kBoardSize;
    // Menu anchor.
    int32_t m_menuY = 0;
    int32_t m_menuSpacing = 60;
    int32_t m_menuX = 30;
    CBoardNode* m_board = nullptr;     // owned
    CNodeWithRect* m_frame = nullptr;  // owned
    ve::Rect m_boardRect;
    ve::Rect m_frameRect;
    std::vector<ItemGroup> m_groups;
    bool m_boardLocked;
    SaveHeader m_header;
    std::unique_ptr<CImage> m_backgroundImage;
    uint32_t m_lastTap = 0;
    CInfoBar* m_infoBar = nullptr;  // a child
    CMenuItemFrame* m_showBarItem = nullptr;
    Korvo::CEventListener m_backgroundListener{Korvo::kEventAppState};
    ve::Sprite* m_frameSprite = nullptr;       // a child of the board's plain node
    ve::Sprite* m_backgroundSprite = nullptr;  // a child
    bool m_waiting = false;
    int32_t m_optionGroup = 0;
    CPause* m_pause = nullptr;
    CChooseBackgrounds* m_chooser = nullptr;  // a child
    std::vector<CMenuItemFrame*> m_winItems;
    bool m_won = false;
};
