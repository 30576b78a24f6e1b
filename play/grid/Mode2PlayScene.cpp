#include "play/grid/Mode2PlayScene.h"

#include <cstdlib>

#include "shell/CSceneRegistry.h"

namespace Mode2 {

namespace {

const bool kRegistered = CSceneRegistry::RegisterPlay(Globaldef::MODE_SLIDER, &Grid::MakeScene<CPlayScene>);

}  // namespace

CPlayScene::CPlayScene(CSceneCallBack* callback) : TPlayScene(callback, Globaldef::MODE_SLIDER) {
    Build(Globaldef::MODE_SLIDER);
    m_mgr->ShowSeqNo(GetSaveHeader().head.paramEx != 0);
    Resume();
}

bool CPlayScene::onTouchBegan(ve::Touch* touch, ve::Event* event) {
    return BeginDrag(touch, event, [](const Piece* piece) { return piece->sprite->isVisible(); });
}

void CPlayScene::onTouchMoved(ve::Touch* touch, ve::Event* event) { MoveDrag(touch, event); }

void CPlayScene::onTouchEnded(ve::Touch* touch, ve::Event* event) {
    EndDrag(touch, event, [this](Piece* piece, const ve::Vec2& drop) {
        CAudio::Instance()->PlaySoundFx(CAudio::kSlide);
        const ve::Vec2 start = piece->sprite->getPosition() + m_grabOffset;
        const Piece* under = m_mgr->GetPiece(start);
        if (under == nullptr) return;
        const int target = TargetCell(m_mgr->CellOf(under), static_cast<int>(drop.x - start.x),
                                      static_cast<int>(drop.y - start.y));
        if (target < 0) return;
        Piece* gap = &m_mgr->At(target);
        if (gap->sprite->isVisible() || !m_mgr->IsNeighbor(piece, gap)) return;
        m_mgr->Exchange(m_mgr->CellOf(piece), target);
        Move();
        if (m_mgr->Win()) Solved();
    });
}

void CPlayScene::onTouchCancelled(ve::Touch* touch, ve::Event* event) { CancelDrag(touch, event); }

int CPlayScene::TargetCell(int cell, int vx, int vy) const {
    const int side = GetRows();
    if (std::abs(vx) >= std::abs(vy)) {
        if (vx <= 0) return cell % side == 0 ? -1 : cell - 1;
        return cell % side == side - 1 ? -1 : cell + 1;
    }
    // The engine's y axis points up and rows count from the top.
    if (vy <= 0) return cell + side >= side * side ? -1 : cell + side;
    return cell - side < 0 ? -1 : cell - side;
}

}  // namespace Mode2
