// CJigsawOptionDialog: the classic jigsaw's options over the level screen:
// seven switch rows with check marks and four buttons choosing how a new game
// lays out its pieces, above a single "Ok". Every press changes its settings
// byte at once; the storage file is written once, when the dialog closes ("Ok"
// or the back key). Main thread only.
#pragma once

#include <array>

#include "ui/CMessageBox.h"

namespace ve {
class Node;
class Ref;
class Sprite;
}  // namespace ve
class CMenuItemFrame;

class CJigsawOptionDialog : public CDefMessageBox {
public:
    static constexpr int kRows = 7;
    static constexpr int kArrangements = 4;

    // Builds the dialog and shows it over the parent (it adds itself there);
    // the caller hands it to the engine (autorelease).
    explicit CJigsawOptionDialog(ve::Node* parent);

    // Writes the storage file with every change made while the dialog was open.
    void OnHide() override;

    void OnAutoScroll(ve::Ref* item);
    void OnSnapBoard(ve::Ref* item);
    void OnTapToDrag(ve::Ref* item);
    void OnPieceLines(ve::Ref* item);
    void OnBoardSize(ve::Ref* item);
    void OnShowTime(ve::Ref* item);
    void OnShowGrayLayer(ve::Ref* item);
    void OnRearrange1(ve::Ref* item);
    void OnRearrange2(ve::Ref* item);
    void OnRearrange3(ve::Ref* item);
    void OnRearrange5(ve::Ref* item);

    // Marks the button of the start arrangement (0 to 3) and stores it in byte 9.
    void EnableRearrange(int value);

    CMenuItemFrame* GetRowItem(int row) const { return m_rows[static_cast<size_t>(row)]; }
    ve::Sprite* GetCheckMark(int row) const { return m_checks[static_cast<size_t>(row)]; }
    CMenuItemFrame* GetArrangeButton(int k) const { return m_buttons[static_cast<size_t>(k)]; }
    ve::Sprite* GetSelectionFrame(int k) const { return m_frames[static_cast<size_t>(k)]; }

private:
    // Flips the row's byte and shows its check mark by the new value.
    void ToggleRow(int row);
    void ShowCheck(int row);
    void PressArrangement(int value);

    std::array<CMenuItemFrame*, kRows> m_rows{};  // children of the box's menu
    std::array<ve::Sprite*, kRows> m_checks{};
    std::array<CMenuItemFrame*, kArrangements> m_buttons{};
    std::array<ve::Sprite*, kArrangements> m_frames{};
};
