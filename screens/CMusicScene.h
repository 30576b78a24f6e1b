// CMusicScene: the music choice (scene id 13), pushed over the running screen
// by the scene manager and popped again with id 16. It asks the platform for
// the device's tracks ("get_musiclist"); when the answer (event 5) is
// accepted it lists the three fixed choices (shuffle, random, the default
// track) and then every device track. A tap stores the row's music text in
// the options, which restarts the music with it. Main thread only.
#pragma once

#include "framework/events/CEventListener.h"
#include "screens/CRowListScene.h"

class CMusicScene : public CRowListScene {
public:
    // The label shown until the list arrives.
    static constexpr const char* kLoading = "Loading..........";

    // A new autoreleased screen reporting to the callback (the scene manager).
    static CMusicScene* Create(CSceneCallBack* callback);
    explicit CMusicScene(CSceneCallBack* callback);

    // Builds the rows from the fixed choices and the device track list.
    void Init();
    // Close item and back key: the screen is popped.
    void OnClose() override;

    ve::Node* GetLoadingLabel() const { return m_loading; }

private:
    // Event 5: the device's track list (record count, records).
    bool OnMusicList(unsigned int count, void* data);
    // The row's music becomes the choice and the screen is popped.
    void OnRowTapped(int index, CViewRowItem* row) override;

    ve::Node* m_loading = nullptr;
    Korvo::CEventListener m_listListener;
};
