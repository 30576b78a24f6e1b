// CMusicScene: the music choice (scene id 13), pushed over the running screen
// by the scene manager and popped again with id 16. It asks the platform for
// the device's tracks ("get_musiclist"); when the answer (event 5) is
// accepted it lists the three fixed choices (shuffle, random, the default
// track) and then every device track. A tap stores the row's music text in
// the options, which restarts the music with it. Main thread only.
#pragma once

#include "framework/events/CEventListener.h"
#include "screens/CViewRowList.h"
#include "shell/CBaseScene.h"

class CMusicScene : public CBaseScene {
public:
    // The label shown until the list arrives.
    static constexpr const char* kLoading = "Loading..........";

    // A new autoreleased screen reporting to the callback (the scene manager).
    static CMusicScene* Create(CSceneCallBack* callback);
    explicit CMusicScene(CSceneCallBack* callback);

    // Builds the rows from the fixed choices and the device track list.
    void Init();
    // Scrolls the list by a signed number of rows within its bounds.
    void Move(int rows) { m_list.Move(rows); }
    // Close item and back key: the screen is popped.
    void OnClose() override;

    bool onTouchBegan(ve::Touch* touch, ve::Event* event) override;
    void onTouchMoved(ve::Touch* touch, ve::Event* event) override;
    void onTouchEnded(ve::Touch* touch, ve::Event* event) override;
    void onTouchCancelled(ve::Touch* touch, ve::Event* event) override;

    const CViewRowList& GetList() const { return m_list; }
    ve::Node* GetLoadingLabel() const { return m_loading; }

private:
    // Event 5: the device's track list (record count, records).
    bool OnMusicList(unsigned int count, void* data);

    CViewRowList m_list;
    ve::Node* m_loading = nullptr;
    Korvo::CEventListener m_listListener;
};
