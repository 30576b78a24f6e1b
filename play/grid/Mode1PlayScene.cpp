#include "play/grid/Mode1PlayScene.h"

#include "shell/CSceneRegistry.h"

namespace Mode1 {

namespace {

const bool kRegistered = CSceneRegistry::RegisterPlay(Globaldef::MODE_SWITCH, &Grid::MakeScene<CPlayScene>);

}  // namespace

CPlayScene::CPlayScene(CSceneCallBack* callback) : TPlayScene(callback, Globaldef::MODE_SWITCH) {
    Build(Globaldef::MODE_SWITCH);
    Resume();
}

bool CPlayScene::onTouchBegan(ve::Touch* touch, ve::Event* event) {
    return BeginDrag(touch, event, [](const Piece*) { return true; });
}

void CPlayScene::onTouchMoved(ve::Touch* touch, ve::Event* event) { MoveDrag(touch, event); }

void CPlayScene::onTouchEnded(ve::Touch* touch, ve::Event* event) {
    EndDrag(touch, event, [this](Piece* piece, const ve::Vec2& drop) {
        Piece* target = m_mgr->GetPiece(drop);
        if (target == nullptr || target->number == piece->number) return;
        CAudio::Instance()->PlaySoundFx(CAudio::kSlide);
        m_mgr->Exchange(m_mgr->CellOf(piece), m_mgr->CellOf(target));
        Move();
        if (m_mgr->Win()) Solved();
    });
}

void CPlayScene::onTouchCancelled(ve::Touch* touch, ve::Event* event) { CancelDrag(touch, event); }

}  // namespace Mode1
