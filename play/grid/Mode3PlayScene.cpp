/*
 * Registers the rotation scene and makes its move at touch down, not at release. A touch on a
 * piece stays held under tag 1 until it ends, and one that misses the pieces is handed to the base
 * throughout.
 */
#include "play/grid/Mode3PlayScene.h"

#include "shell/CSceneRegistry.h"

namespace Mode3 {

namespace {

const bool kRegistered = CSceneRegistry::RegisterPlay(Globaldef::MODE_ROTATE, &SceneFactoryOf<CPlayScene>);

}  // namespace

CPlayScene::CPlayScene(CSceneCallBack* callback) : TPlayScene(callback, Globaldef::MODE_ROTATE)
{
    Build(Globaldef::MODE_ROTATE);
    Resume();
}

bool CPlayScene::onTouchBegan(ve::Touch* touch, ve::Event* event)
{
    TouchRecord* record = m_touches.Get(touch);
    if (record == nullptr) return CPlaySceneBase::onTouchBegan(touch, event);
    record->Beg(1, touch, false);
    Piece* piece = m_mgr->GetPiece(FramePoint(record->GetBegin()));
    if (piece == nullptr) {
        // Without this, Held would still find the tag 1 record and keep the touch's later events
        // from the base.
        m_touches.Del(touch);
        return CPlaySceneBase::onTouchBegan(touch, event);
    }
    CAudio::Instance()->PlaySoundFx(CAudio::kSlide);
    m_mgr->Turn(m_mgr->CellOf(piece));
    Move();
    // Win is needed after every turn, solved or not, since its CheckFrame redraws the frame lines
    // that Turn leaves alone.
    if (m_mgr->Win()) Solved();
    return true;
}

void CPlayScene::onTouchMoved(ve::Touch* touch, ve::Event* event)
{
    if (TouchRecord* record = Held(touch))
        record->Record(touch);
    else
        CPlaySceneBase::onTouchMoved(touch, event);
}

void CPlayScene::onTouchEnded(ve::Touch* touch, ve::Event* event)
{
    if (Held(touch) != nullptr)
        m_touches.Del(touch);
    else
        CPlaySceneBase::onTouchEnded(touch, event);
}

void CPlayScene::onTouchCancelled(ve::Touch* touch, ve::Event* event)
{
    if (Held(touch) != nullptr)
        m_touches.Del(touch);
    else
        CPlaySceneBase::onTouchCancelled(touch, event);
}

}  // namespace Mode3
