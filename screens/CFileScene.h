// CFileScene: the file browser (scene id 11), the first step of making an own
// picture. On construction it asks the platform's picture chooser for an image
// ("choose_image"); behind the chooser it lists the folders and picture files
// of the current folder, so the player can also walk the device's folders and
// tap a picture file. Either way the chosen file goes into the current choice
// and the scene ends with id 12 (the crop screen); the close item and the back
// key return to the level screen (id 4). Main thread only.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "framework/events/CEventListener.h"
#include "framework/files/Dir.h"
#include "screens/CViewRowList.h"
#include "shell/CBaseScene.h"

class CLabel;

class CFileScene : public CBaseScene {
public:
    // A new autoreleased browser reporting to the callback (the scene manager).
    static CFileScene* Create(CSceneCallBack* callback);
    explicit CFileScene(CSceneCallBack* callback);

    // Moves the listing to the name (one listed, ".." or an absolute path),
    // makes it the current choice's folder and rebuilds the rows; returns
    // their number.
    int Enter(const std::string& name);
    // Scrolls the list by a signed number of rows within its bounds.
    void Move(int rows) { m_list.Move(rows); }
    // The "Album" item: asks the platform's chooser again.
    void OnAlbum(ve::Ref* sender);
    // Close item and back key: back to the level screen (the scene base plays
    // their click).
    void OnClose() override;

    bool onTouchBegan(ve::Touch* touch, ve::Event* event) override;
    void onTouchMoved(ve::Touch* touch, ve::Event* event) override;
    void onTouchEnded(ve::Touch* touch, ve::Event* event) override;
    void onTouchCancelled(ve::Touch* touch, ve::Event* event) override;

    const CViewRowList& GetList() const { return m_list; }
    const fund::CDir& GetFolder() const { return m_folder; }
    CLabel* GetPathLabel() const { return m_pathLabel; }

private:
    // Event 4: the chooser's answer (orientation code, path text).
    bool OnChosen(unsigned int orientation, void* data);
    // The chosen file and its orientation into the current choice, then id 12.
    void Choose(const std::string& path, int orientation);

    CViewRowList m_list;
    fund::CDir m_folder;
    CLabel* m_pathLabel = nullptr;
    Korvo::CEventListener m_chooser;
};
