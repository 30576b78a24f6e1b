// Grid::TPlayScene: what the switch, slider and rotation scenes share on top of the
// play scene base: the board locked, the "rearrange_a" item in its own corner-menu
// group, the frame items (Grid::CFrameItems), the piece manager with its frame
// lines, the in-progress save of one 32-bit value a cell after the 60-byte header,
// resuming it, and the solved step. Each mode adds its touch rules and, through
// Rearrange(), its shuffle.
//
// Save payload: side x side little-endian 32-bit values in the manager's cell order.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/CGStorageData.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "framework/platform/CEnviroment.h"
#include "framework/platform/Globaldef.h"
#include "play/base/CNodeWithRect.h"
#include "play/base/CPlaySceneBase.h"
#include "play/base/PlayOptions.h"
#include "play/grid/GridFrameItems.h"
#include "play/grid/GridPieceMgr.h"
#include "services/CAudio.h"
#include "ui/CMenuItemFrame.h"

namespace Grid {

// The save payload of a table, and the table of a payload of exactly `cells`
// values (false, logged, for another length).
std::vector<uint8_t> PayloadOf(const std::vector<SaveItemData>& table);
bool TableOf(const std::vector<uint8_t>& payload, int cells, std::vector<SaveItemData>& table);

template <class Mgr>
class TPlayScene : public CPlaySceneBase {
public:
    using Piece = typename Mgr::Piece;

    // Shuffles anew (the rearrange item): the click, the option group closes,
    // Rearrange(), and clock and moves start again from 0.
    virtual void OnRearrange(ve::Ref*)
    {
        CAudio::Instance()->PlaySoundFx(CAudio::kClick);
        ShowSubMenuItem(0, false);
        Rearrange();
        GetSaveHeader().seconds = 0;
        GetSaveHeader().moves = 0;
        UpdateDisplayTime();
        UpdateSteps();
    }
    // The frames item: frames on or off for every game of the mode.
    virtual void OnShowFrame(ve::Ref*)
    {
        CAudio::Instance()->PlaySoundFx(CAudio::kClick);
        m_items.ToggleShown();
        m_mgr->ShowFrame(m_items.IsShown(), m_items.GetColour());
    }
    // The colour item: the next of the eight frame colours.
    virtual void OnFrameColor(ve::Ref*)
    {
        m_items.NextColour();
        m_mgr->ShowFrame(m_items.IsShown(), m_items.GetColour());
    }

    // Writes the game unless it is solved (or the board is empty).
    void Save() override
    {
        if (m_mgr->Win()) return;
        const int cells = GetRows() * GetRows();
        if (m_mgr->GetCount() != cells) return;
        std::vector<SaveItemData> table(static_cast<size_t>(cells));
        m_mgr->Save(table.data(), cells);
        WriteSave(PayloadOf(table));
    }

    // Resumes this game's save: true when the file names this game and holds a table
    // of side x side values. A table the manager refuses leaves a fresh shuffle, as
    // does a solved one; either way clock and moves stay 0.
    bool Load() override
    {
        SaveHeader fileHeader;
        std::vector<uint8_t> payload;
        if (!ReadSave(fileHeader, payload)) return false;
        const int cells = GetRows() * GetRows();
        std::vector<SaveItemData> table;
        if (!TableOf(payload, cells, table)) return false;
        if (!m_mgr->Load(table.data(), cells)) {
            Rearrange();
            return true;
        }
        m_mgr->CheckFrame();
        if (m_mgr->IsSolved())
            Rearrange();
        else
            RestoreClock(fileHeader);
        return true;
    }

    Mgr* GetPieceMgr() const { return m_mgr.get(); }
    const CFrameItems& GetFrameItems() const { return m_items; }
    CMenuItemFrame* GetRearrangeItem() const { return m_rearrangeItem; }

protected:
    // The base with the board locked and the mode's background.
    TPlayScene(CSceneCallBack* callback, int mode)
        : CPlaySceneBase(callback, true, PlayOptions::Background(CGStorageData::Instance()->GameData(), mode))
    {
    }

    // Destroys the manager (its sprites leave the frame node) before the base goes.
    ~TPlayScene() override { m_mgr.reset(); }

    // The rest of construction, from the derived scene's constructor: the rearrange
    // item, the manager (cut and shuffle), the frame items and lines.
    void Build(int mode)
    {
        m_rearrangeItem = AddMenuItem(
            "rearrange_a", [this](ve::Ref* s) { OnRearrange(s); }, GetMenuAnchor());
        if (m_rearrangeItem != nullptr) AddSubMenuItem(m_rearrangeItem);
        m_mgr.reset(new Mgr(GetFrameNode(), 0, GetPicName(), kBoardSize, kBoardSize, GetRows(), GetRows()));
        m_items.Create(
            this, mode, [this](ve::Ref* s) { OnShowFrame(s); }, [this](ve::Ref* s) { OnFrameColor(s); });
        m_mgr->ShowFrame(m_items.IsShown(), m_items.GetColour());
    }
    // The last step of construction: resume a save, then in landscape the board
    // shrinks to 0.9 of the layout scales.
    void Resume()
    {
        Load();
        if (Globaldef::IsLandscape()) {
            GetBoard()->setScaleX(0.9f * CEnviroment::Instance()->GetScaleX());
            GetBoard()->setScaleY(0.9f * CEnviroment::Instance()->GetScaleY());
        }
    }

    // The mode's new shuffle (Random, or the slider's Reset).
    virtual void Rearrange() = 0;

    // The solving move was made: the frame items go and the completion shows.
    void Solved()
    {
        m_items.Hide();
        ShowWin();
    }

    // A touch's point in the frame node's coordinates.
    ve::Vec2 FramePoint(const ve::Vec2& scenePoint) const
    {
        ve::Vec2 point = ToBoardPoint(scenePoint);
        return GetClickFramePos(point);
    }

    // The record of a touch this scene holds (tag 1), or null.
    TouchRecord* Held(ve::Touch* touch)
    {
        TouchRecord* record = m_touches.Get(touch);
        return record != nullptr && record->GetTag() == 1 ? record : nullptr;
    }

    // ---- dragging (the switch and slider puzzles) ------------------------------------
    // Takes the piece under the touch when take(piece) allows: it rises above the
    // others and keeps its grab offset. Touches not taken go to the base.
    template <class Take>
    bool BeginDrag(ve::Touch* touch, ve::Event* event, Take take)
    {
        TouchRecord* record = m_touches.Get(touch);
        if (record == nullptr) return CPlaySceneBase::onTouchBegan(touch, event);
        record->Beg(1, touch, false);
        m_grabOffset = FramePoint(record->GetBegin());
        Piece* piece = m_mgr->GetPiece(m_grabOffset);
        if (piece == nullptr || !take(piece)) {
            m_touches.Del(touch);
            return CPlaySceneBase::onTouchBegan(touch, event);
        }
        m_dragged = piece;
        piece->savedPosition = piece->sprite->getPosition();
        piece->savedZOrder = piece->sprite->getLocalZOrder();
        m_grabOffset = m_grabOffset - piece->savedPosition;
        piece->sprite->setLocalZOrder(1);
        return true;
    }
    // The dragged piece follows the finger.
    void MoveDrag(ve::Touch* touch, ve::Event* event)
    {
        TouchRecord* record = Held(touch);
        if (record == nullptr) {
            CPlaySceneBase::onTouchMoved(touch, event);
            return;
        }
        record->Record(touch);
        if (m_dragged != nullptr) m_dragged->sprite->setPosition(FramePoint(record->GetCurrent()) - m_grabOffset);
    }
    // Ends the drag: drop(piece, dropPoint) sees the piece back at its place and
    // where its centre was let go.
    template <class Drop>
    void EndDrag(ve::Touch* touch, ve::Event* event, Drop drop)
    {
        if (!FinishDrag(touch, drop)) CPlaySceneBase::onTouchEnded(touch, event);
    }
    // A cancelled drag: the piece goes back.
    void CancelDrag(ve::Touch* touch, ve::Event* event)
    {
        if (!FinishDrag(touch, [](Piece*, const ve::Vec2&) {})) CPlaySceneBase::onTouchCancelled(touch, event);
    }

    Piece* GetDragged() const { return m_dragged; }

    std::unique_ptr<Mgr> m_mgr;
    CFrameItems m_items;

private:
    // A held touch ends: the dragged piece (if any) goes back to its place, then
    // drop(piece, dropPoint). False for a touch this scene does not hold.
    template <class Drop>
    bool FinishDrag(ve::Touch* touch, Drop drop)
    {
        TouchRecord* record = Held(touch);
        if (record == nullptr) return false;
        record->End(touch);
        if (Piece* piece = m_dragged) {
            m_dragged = nullptr;
            const ve::Vec2 dropPoint = piece->sprite->getPosition();
            PutBack(piece);
            drop(piece, dropPoint);
        }
        m_touches.Del(touch);
        return true;
    }

    void PutBack(Piece* piece)
    {
        piece->sprite->setPosition(piece->savedPosition);
        piece->sprite->setLocalZOrder(piece->savedZOrder);
    }

    Piece* m_dragged = nullptr;
    CMenuItemFrame* m_rearrangeItem = nullptr;
};

}  // namespace Grid
