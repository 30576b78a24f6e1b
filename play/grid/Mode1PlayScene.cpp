/*
 * Registers the switch scene for its mode during static initialisation, and turns a drop on
 * another piece into one exchange.
 */
#include "play/grid/Mode1PlayScene.h"

#include "shell/CSceneRegistry.h"

namespace Mode1 {

namespace {

const bool kRegistered = CSceneRegistry::RegisterPlay(Globaldef::MODE_SWITCH, &SceneFactoryOf<CPlayScene>);

}  // namespace

CPlayScene::CPlayScene(CSceneCallBack* callback) : TDragScene(callback, Globaldef::MODE_SWITCH)
{
    Build(Globaldef::MODE_SWITCH);
    Resume();
}

void CPlayScene::Dropped(Piece* piece, const ve::Vec2& drop)
{
    Piece* target = m_mgr->GetPiece(drop);
    // The drop can land on the dragged piece's own cell; equal numbers then mean no trade and no
    // move.
    if (target == nullptr || target->number == piece->number) return;
    CAudio::Instance()->PlaySoundFx(CAudio::kSlide);
    m_mgr->Exchange(m_mgr->CellOf(piece), m_mgr->CellOf(target));
    Move();
    if (m_mgr->Win()) Solved();
}

}  // namespace Mode1
