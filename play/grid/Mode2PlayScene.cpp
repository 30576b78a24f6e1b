/*
 * Registers the slider scene and turns a released drag into at most one slide, chosen by the
 * drag's direction and not by the cell under the drop.
 */
#include "play/grid/Mode2PlayScene.h"

#include "shell/CSceneRegistry.h"

namespace Mode2 {

namespace {

const bool kRegistered = CSceneRegistry::RegisterPlay(Globaldef::MODE_SLIDER, &SceneFactoryOf<CPlayScene>);

}  // namespace

CPlayScene::CPlayScene(CSceneCallBack* callback) : TDragScene(callback, Globaldef::MODE_SLIDER)
{
    Build(Globaldef::MODE_SLIDER);
    // Must precede Resume: ShowSeqNo skips the last cell, where the gap still lies until a save is
    // loaded.
    m_mgr->ShowSeqNo(GetSaveHeader().head.paramEx != 0);
    Resume();
}

void CPlayScene::Dropped(Piece* piece, const ve::Vec2& drop)
{
    CAudio::Instance()->PlaySoundFx(CAudio::kSlide);
    // The piece is already back, so this is where the touch began. A piece at (100, 100) grabbed
    // at (110, 95) and dropped at (180, 100) gives the vector (70, 5), a horizontal slide.
    const ve::Vec2 start = piece->sprite->getPosition() + m_grabOffset;
    const Piece* under = m_mgr->GetPiece(start);
    if (under == nullptr) return;
    const int target =
        TargetCell(m_mgr->CellOf(under), static_cast<int>(drop.x - start.x), static_cast<int>(drop.y - start.y));
    if (target < 0) return;
    Piece* gap = &m_mgr->At(target);
    if (gap->sprite->isVisible() || !m_mgr->IsNeighbor(piece, gap)) return;
    m_mgr->Exchange(m_mgr->CellOf(piece), target);
    Move();
    if (m_mgr->Win()) Solved();
}

int CPlayScene::TargetCell(int cell, int vx, int vy) const { return Rules::SlideTarget(cell, vx, vy, GetRows()); }

}  // namespace Mode2
