// CChooseImageScene: the own-picture crop screen (scene id 12). It loads the
// file chosen in the file browser or the platform's chooser with its
// orientation code, shows it so that its short side fills a square crop window
// in the middle of the screen and lets the player slide it along its long
// side; "wholepicture" toggles a view of the whole picture squeezed into the
// square. "Choose" saves the square as own picture n of the current package
// (COwnPicture) and returns to the level screen (id 4), as the close item and
// the back key do without saving. Main thread only.
#pragma once

#include <memory>

#include "engine/base/Geometry.h"
#include "framework/image/Image.h"
#include "framework/input/TouchRecord.h"
#include "shell/CBaseScene.h"

namespace ve {
class Sprite;
}
class CMenuItemFrame;

class CChooseImageScene : public CBaseScene {
public:
    // The message shown when a save fails, and when the file does not load.
    static constexpr const char* kSaveFailed = "Cannot save the picture!";
    static constexpr const char* kNotSupported = "Does not support this file!";
    static constexpr const char* kErrorTitle = "Error";

    // A new autoreleased crop screen reporting to the callback (the scene manager).
    static CChooseImageScene* Create(CSceneCallBack* callback);
    explicit CChooseImageScene(CSceneCallBack* callback);
    ~CChooseImageScene() override;

    // "Choose": saves the square under the window (or the whole picture in the
    // whole view) and leaves.
    void OnSave(ve::Ref* sender);
    // "wholepicture": toggles the whole-picture view.
    void OnWholePicture(ve::Ref* sender);
    // The sprite's scale for the whole view (true) or the normal view (false).
    void SetImageScale(bool whole);
    // Moves the sprite back so that the window lies inside the picture.
    void Validate();
    // Writes own picture n (and its small copy); a failure shows a message box.
    void SaveToFile(const CImage* picture);
    // Close item, back key and the end of OnSave: back to the level screen.
    void OnClose() override;

    bool onTouchBegan(ve::Touch* touch, ve::Event* event) override;
    void onTouchMoved(ve::Touch* touch, ve::Event* event) override;
    void onTouchEnded(ve::Touch* touch, ve::Event* event) override;
    void onTouchCancelled(ve::Touch* touch, ve::Event* event) override;

    ve::Sprite* GetPictureSprite() const { return m_sprite; }
    const CImage* GetPicture() const { return m_picture.get(); }
    // The picture's size in crop units.
    const ve::Rect& GetPictureRect() const { return m_pictureRect; }
    CMenuItemFrame* GetChooseItem() const { return m_chooseItem; }
    CMenuItemFrame* GetWholeItem() const { return m_wholeItem; }
    bool IsWholeView() const;

private:
    // Loads, fits and shows the chosen file; false when it does not load.
    bool LoadPicture();
    void AddMasks(int windowW, int windowH);
    // Pixels per crop unit (2 for an HD package).
    int Unit() const { return m_hd ? 2 : 1; }

    TouchRecord m_touch;
    ve::Sprite* m_sprite = nullptr;
    ve::Vec2 m_dragStart;
    ve::Rect m_pictureRect;
    std::unique_ptr<CImage> m_picture;
    ve::Sprite* m_mark = nullptr;
    CMenuItemFrame* m_wholeItem = nullptr;
    CMenuItemFrame* m_chooseItem = nullptr;
    bool m_hd = false;
};
