// CLevelScene: the level screen (scene id 4), the last stop before play. It
// shows one picture of the current package in a frame (swipe to step through
// them, tap to open the picture picker), the piece-count slider with the best
// record of the picture at that count, the mode's options, Start, and for the
// own pictures the add, replace and erase items. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "data/GData.h"
#include "data/PackageInfo.h"
#include "engine/base/Geometry.h"
#include "framework/input/TouchRecord.h"
#include "shell/CBaseScene.h"

namespace ve {
class MenuItem;
class Ref;
class Sprite;
}  // namespace ve
class CGPuzzlesData;
class CImage;
class CInfoBar;
class CLabel;
class CMenuItemFrame;
class CSliderBar;

class CLevelScene : public CBaseScene, public CGDataCallBack {
public:
    static constexpr int kOwnPictureLimit = 100;

    explicit CLevelScene(CSceneCallBack* callback);
    ~CLevelScene() override;

    // Makes n the current picture (cut to the package's count, at least 1) and
    // the current choice's picture (at most 256). Shows nothing.
    void SetLevel(int n);
    // Shows picture n in the frame (its small picture first for an HD package).
    void ShowSelect(int n);
    // Applies the slider's piece count: label, record, the current choice and
    // the mode's piece-count byte.
    void UpdatePieceCount();
    // Shows the best record of the current picture at the slider's piece count,
    // or hides the record bar when there is none.
    void UpdateRecord();
    // Start is enabled exactly when a picture is shown; erase and replace hide
    // when the package is empty.
    void CheckStart();
    // Whether the point lies in the frame sprite's rectangle.
    bool IsInFrame(const ve::Vec2& point) const;
    // A char-map number label ("digit3.png") added at the position, or null.
    CLabel* AddLabel(int value, const ve::Vec2& position);
    // Deletes the package's unfinished games.
    void RemoveProgressData();

    void OnClose() override;
    bool onTouchBegan(ve::Touch* touch, ve::Event* event) override;
    void onTouchMoved(ve::Touch* touch, ve::Event* event) override;
    void onTouchEnded(ve::Touch* touch, ve::Event* event) override;
    void onTouchCancelled(ve::Touch* touch, ve::Event* event) override;

    void OnStart(ve::Ref* sender);
    void OnChangeMode(ve::Ref* sender);
    void OnOptions(ve::Ref* sender);
    void OnTogglePieceRotation(ve::Ref* sender);
    void OnChangeShapes(ve::Ref* sender);
    void OnToggleSn(ve::Ref* sender);
    void OnAddOwnImage(ve::Ref* sender);
    void OnReplaceOwnImage(ve::Ref* sender);
    void OnRemoveOwnImage(ve::Ref* sender);
    void UpdateRotation();
    void UpdateSn();

    int GetCurrent() const { return m_current; }
    const PackageInfo& GetPackage() const { return m_package; }
    ve::Sprite* GetPicture() const { return m_picture; }
    CLabel* GetPieceLabel() const { return m_pieceLabel; }
    CSliderBar* GetSlider() const { return m_slider; }
    CInfoBar* GetRecordBar() const { return m_recordBar; }
    ve::Sprite* GetCheckMark() const { return m_checkMark; }
    ve::MenuItem* GetStartItem() const { return m_start; }
    CMenuItemFrame* GetShapeItem() const { return m_shapeItem; }
    ve::MenuItem* GetAddItem() const { return m_addItem; }
    ve::MenuItem* GetEraseItem() const { return m_eraseItem; }
    ve::MenuItem* GetReplaceItem() const { return m_replaceItem; }
    const ve::Vec2& GetPictureCentre() const { return m_centre; }

    // Tests only: the mode hint shows again as in a new run.
    static void ForgetModeHintForTesting();

private:
    int Mode() const;
    void SpringBack();
    void ShowModeHint();

    float m_frameScale;
    float m_pictureScale;
    ve::Vec2 m_centre;
    std::shared_ptr<CImage> m_image;
    ve::Sprite* m_picture = nullptr;  // children of the scene or its menu
    ve::Sprite* m_frame = nullptr;
    CLabel* m_pieceLabel = nullptr;
    CSliderBar* m_slider = nullptr;
    CInfoBar* m_recordBar = nullptr;
    ve::Sprite* m_checkMark = nullptr;
    int m_current = 1;
    TouchRecord m_touch;
    CGPuzzlesData* m_records = nullptr;
    PackageInfo m_package;
    ve::MenuItem* m_start = nullptr;
    bool m_own = false;
    CMenuItemFrame* m_shapeItem = nullptr;
    ve::MenuItem* m_addItem = nullptr;
    ve::MenuItem* m_eraseItem = nullptr;
    ve::MenuItem* m_replaceItem = nullptr;
    bool m_daily = false;
};
