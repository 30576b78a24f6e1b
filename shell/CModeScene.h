// CModeScene: the mode choice (scene id 7). The player picks classic jigsaw,
// switch, slider or rotation; the scene sets the mode and the picture of the
// current choice, remembers the mode in the storage file and goes on to the next
// scene id; its close item and back key go to the back scene id. The scene's
// argument carries both: (back id << 16) | next id. Main thread only.
#pragma once

#include <cstdint>

#include "shell/CBaseScene.h"

class CModeScene : public CBaseScene {
public:
    // An autoreleased mode choice.
    static CModeScene* Create(CSceneCallBack* callback, int32_t argument);

    CModeScene(CSceneCallBack* callback, int32_t argument);
    ~CModeScene() override;

    // Choose mode 0 to 3.
    virtual void OnMode1(ve::Ref* sender);
    virtual void OnMode2(ve::Ref* sender);
    virtual void OnMode3(ve::Ref* sender);
    virtual void OnMode4(ve::Ref* sender);
    // The close item and the back key: the back scene id.
    void OnClose() override;

    // Keeps the current mode as the storage file's last chosen mode (nothing
    // when they are equal).
    void UpdateMode();

    int32_t GetBackSceneId() const { return m_back; }
    int32_t GetNextSceneId() const { return m_next; }

    // The picture to offer in `mode`: the package records' head of that mode,
    // clamped to 1..256.
    static int StartPictureOf(int mode);

private:
    void Choose(int mode);

    int32_t m_back;
    int32_t m_next;
};
