// Jigsaw::CPlayScene: the play scene of the classic jigsaw (mode 0). On the play
// base it restores a saved game or cuts a new puzzle and lays it out, adds the
// tool items (lock, border-only eye, arrangements, preview, rotate tip), keeps
// the groups in drawing order, shows the gray picture and the preview, handles
// touch (drag, double-tap turn, tap-to-drag, join, snap, pinch zoom, scrolling at
// the edges, autosave), decides when the puzzle is solved and makes the share
// picture. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "play/base/CPlaySceneBase.h"
#include "play/jigsaw/JigsawHelper.h"
#include "play/jigsaw/JigsawPayload.h"
#include "play/jigsaw/JigsawSpriteProxy.h"
#include "play/jigsaw/rules/Arrangements.h"

class CMenuItemFrame;
namespace ve {
class Sprite;
}

namespace Jigsaw {

class CPlayScene : public CPlaySceneBase {
public:
    // Z orders inside the frame node.
    static constexpr int kGrayZ = 0;
    static constexpr int kSnappedZ = 1;
    static constexpr int kPieceZ = 2;
    static constexpr int kPreviewZ = 10000;
    // Menu groups of the tool items (after the base's "hidebar" 0 and "option" 1).
    static constexpr int kArrangeGroup = 2;
    static constexpr int kPreviewGroup = 3;

    // Restores the saved game of the current choice or cuts and lays out a new one.
    explicit CPlayScene(CSceneCallBack* callback);
    ~CPlayScene() override;
    // An autoreleased scene (the scene manager's factory of mode 0).
    static ve::Scene* Create(CSceneCallBack* callback, int argument);

    // ---- touch (JigsawTouch does the work) --------------------------------------
    bool onTouchBegan(ve::Touch* touch, ve::Event* event) override;
    void onTouchMoved(ve::Touch* touch, ve::Event* event) override;
    void onTouchEnded(ve::Touch* touch, ve::Event* event) override;
    void onTouchCancelled(ve::Touch* touch, ve::Event* event) override;

    // ---- base operations -------------------------------------------------------
    void OnOption(ve::Ref* sender) override;
    // Writes the game (nothing without a join and under 10 moves, nothing once solved).
    void Save() override;
    // What the save holds after its header: every piece's place and turn, the groups.
    JigsawPayload SavePayload() const;
    // Takes over this game's save; false (and nothing of it kept) for none or a
    // damaged one.
    bool Load() override;
    // Puts the cut pieces where a checked save says, joins its groups and takes
    // its clock, then snaps, tests for the win and takes its lock. False, with
    // nothing taken, when a group's father cell has no piece in the cut.
    bool ApplySave(const SaveHeader& file, const JigsawPayload& payload);
    void OnShowItemBar(bool shown) override;
    bool CanShare() const override { return true; }
    void ShowPuzzles(bool show) override;
    bool CreateShareFile(const std::string& path) override;

    // ---- tool items --------------------------------------------------------------
    virtual void OnRearrange(ve::Ref* sender);
    virtual void OnRearrange1(ve::Ref* sender);
    virtual void OnRearrange2(ve::Ref* sender);
    virtual void OnRearrange3(ve::Ref* sender);
    // Border only on and off.
    virtual void OnRearrange4(ve::Ref* sender);
    virtual void OnRearrange5(ve::Ref* sender);
    virtual void OnPreview(ve::Ref* sender);
    virtual void OnLockTable(ve::Ref* sender);

    // ---- the puzzle ----------------------------------------------------------------
    // Cuts the pieces with the seed (once; true when they exist).
    bool CreatePieces(uint8_t seed);
    void ShowGrayLayer();
    void InitPreviewImage();
    // The home position (cell centre in the frame) of column x, row y.
    ve::Vec2 GetPosition(int x, int y) const;
    // The win test: one group left puts it home and shows the win.
    bool Check();
    // (side^2 - groups) x 100 / (side^2 - 1).
    int Progress() const;

    // ---- arrangements ------------------------------------------------------------
    void Reorder();
    void Rearrange1();
    void Rearrange2();
    void Rearrange3();
    void Rearrange5();

    // ---- touch operations ----------------------------------------------------------
    // The group list's work is JigsawGroupList's; the join, snap, progress and
    // win rules are JigsawBoard's.
    enum class HitTest { Near, Wide };
    // The unsnapped visible group under the frame point, brought to the front.
    JigsawSprite* WhichPiece(const ve::Vec2& point, bool& near, HitTest test);
    void ToFront(JigsawSprite* piece);
    // After a piece was let go: join, snap, win test, progress, autosave.
    bool PieceCheck(JigsawSprite* piece);
    bool Connect(JigsawSprite* piece, bool sound);
    bool SnapIntoBackground(JigsawSprite* piece, bool sound);
    void Zoom(float factor, bool absolute);

    // ---- state, for tests and the host -------------------------------------------------
    const std::vector<JigsawSpriteProxy>& GetGroupList() const { return m_groups; }
    const std::vector<JigsawSprite*>& GetPieces() const { return m_pieces; }
    JigsawHelper& GetCutter() { return m_cutter; }
    JigsawSprite* GetTouchedPiece() const { return m_touched; }
    float GetZoom() const { return m_zoom; }
    float GetMinZoom() const { return m_minZoom; }
    float GetMaxZoom() const { return m_maxZoom; }
    bool IsRotationAllowed() const { return m_rotationAllowed; }
    bool IsBorderOnly() const { return m_borderOnly; }
    ve::Sprite* GetRotateTip() const { return m_rotateTip; }
    ve::Sprite* GetPreview() const { return m_preview; }
    ve::Sprite* GetGrayLayer() const { return m_grayLayer; }
    CMenuItemFrame* GetLockItem() const { return m_lockItem; }
    CMenuItemFrame* GetEyeItem() const { return m_eyeItem; }
    static bool IsSnapped(const JigsawSprite* piece);

private:
    // The touch handling works on the fields below.
    friend class JigsawTouch;

    void CreateToolItem();
    // A sprite of the whole picture over the frame at the z order (null without one).
    ve::Sprite* AddPicture(int z);
    // Lays the groups out (nothing with fewer than two): drawing order first,
    // then every group the layout moves goes to its target on a 0.5 s move.
    using ArrangeLayout = Targets (*)(const ArrangeGeometry&, const std::vector<ArrangeGroup>&, const RandomSource&);
    void Arrange(ArrangeLayout layout);
    // A tool-bar arrangement: the click, the layout, the rearrange tip retired.
    void OnArrangeItem(void (CPlayScene::*arrange)());
    ArrangeGeometry Geometry() const;
    std::vector<ArrangeGroup> DescribeGroups() const;
    void RemoveGroup(JigsawSprite* piece);
    void MoveToFront(size_t index);

    JigsawHelper m_cutter;
    ve::Sprite* m_preview = nullptr;
    std::vector<JigsawSpriteProxy> m_groups;
    JigsawSprite* m_touched = nullptr;
    std::vector<JigsawSprite*> m_pieces;
    ve::Vec2 m_dragOrigin;
    uint32_t m_lastTouchDown = 0;
    bool m_rotationAllowed = false;
    CMenuItemFrame* m_lockItem = nullptr;
    bool m_snap = false;
    bool m_tapToDrag = false;
    ve::Vec2 m_lastTouchEnd;
    uint32_t m_scrollStart = 0;
    ve::Vec2 m_grab;
    int32_t m_lastScrollX = 0;
    int32_t m_lastScrollY = 0;
    uint32_t m_lastMove = 0;
    ve::Sprite* m_rotateTip = nullptr;
    bool m_borderOnly = false;
    CMenuItemFrame* m_eyeItem = nullptr;
    float m_minZoom = 1.0f;
    float m_maxZoom = 2.0f;
    float m_zoom = 1.0f;
    float m_zoomAtPinch = 1.0f;
    int64_t m_lastAutosave = 0;
    ve::Sprite* m_grayLayer = nullptr;
    bool m_invalidPicture = false;  // the picture did not cut: its text is shown
};

}  // namespace Jigsaw
