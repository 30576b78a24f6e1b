/*
 * Builds its switches and arrangement buttons from two constant tables, with the same index used
 * for the table, the widget arrays and the handlers. A press goes through its handler to ToggleRow
 * or PressArrangement, which write straight into the shared settings block and then bring the
 * check mark or selection frame in line. Closing the dialog marks the storage as changed.
 */
#include "screens/CJigsawOptionDialog.h"

#include "data/CGStorageData.h"
#include "engine/scene/Sprite.h"
#include "play/base/PlayOptions.h"
#include "services/CAudio.h"
#include "ui/CMenuItemFrame.h"

namespace {

struct Row {
    const char* frame;
    void (CJigsawOptionDialog::*handler)(ve::Ref*);
    float y;
    int byte;
    bool checkedWhenOn;  // false: the mark means "on" for the player when the byte is 0
};

// The order is fixed by the handlers, which pass their row number as a literal. A row moved here
// without its handler would flip another row's byte.
const Row kRowTable[CJigsawOptionDialog::kRows] = {
    {"AutoScroll", &CJigsawOptionDialog::OnAutoScroll, 370, CGameData::kJigsawAutoScroll, true},
    {"SnapBackground", &CJigsawOptionDialog::OnSnapBoard, 330, CGameData::kJigsawSnap, true},
    {"TapToDrag", &CJigsawOptionDialog::OnTapToDrag, 290, CGameData::kJigsawTapToDrag, true},
    {"piecelines", &CJigsawOptionDialog::OnPieceLines, 250, CGameData::kJigsawOutlines, false},
    {"BoardSize", &CJigsawOptionDialog::OnBoardSize, 210, CGameData::kJigsawBoardSize, false},
    {"ShowTime", &CJigsawOptionDialog::OnShowTime, 170, CGameData::kJigsawClock, false},
    {"ShowGrayLayer", &CJigsawOptionDialog::OnShowGrayLayer, 130, CGameData::kJigsawGreyBackdrop, true},
};

struct Arrangement {
    const char* frame;
    void (CJigsawOptionDialog::*handler)(ve::Ref*);
    float x;
};

// The place in this table is also the value stored, so the fourth button, handled by OnRearrange5,
// stores 3. Reordering would give saved settings another meaning.
const Arrangement kArrangementTable[CJigsawOptionDialog::kArrangements] = {
    {"rearrange_e", &CJigsawOptionDialog::OnRearrange1, 330},
    {"rearrange_a", &CJigsawOptionDialog::OnRearrange2, 406},
    {"rearrange_s", &CJigsawOptionDialog::OnRearrange3, 482},
    {"rearrange_5", &CJigsawOptionDialog::OnRearrange5, 554},
};
constexpr float kArrangementY = 152;
constexpr float kRowLeft = 60;

CGameData& Block() { return CGStorageData::Instance()->GameData(); }

void Click() { CAudio::Instance()->PlaySoundFx(CAudio::kClick); }

}  // namespace

CJigsawOptionDialog::CJigsawOptionDialog(ve::Node* parent)
    : CDefMessageBox("messagebox", parent, nullptr, "Ok", nullptr, nullptr, true, 64, true)
{
    for (int i = 0; i < kRows; ++i) {
        const Row& row = kRowTable[i];
        CMenuItemFrame* item =
            CMenuItemFrame::Create(row.frame, [this, row](ve::Ref* sender) { (this->*row.handler)(sender); });
        // A missing item leaves a null in m_rows, while its check mark is still made.
        if (item != nullptr) {
            // Left edge 60 units in from the background's left edge.
            AddMenuItem(item, ve::Vec2(item->GetRect().size.width / 2.0f + kRowLeft, row.y));
        }
        m_rows[static_cast<size_t>(i)] = item;
        ve::Sprite* check = AddSprite("option_choose", ve::Vec2(78, row.y), 1000);
        if (check != nullptr) check->setScale(0.8f);
        m_checks[static_cast<size_t>(i)] = check;
        // Reads the mark from m_checks, so the array must be filled first.
        ShowCheck(i);
    }
    for (int k = 0; k < kArrangements; ++k) {
        const Arrangement& a = kArrangementTable[k];
        CMenuItemFrame* button =
            CMenuItemFrame::Create(a.frame, [this, a](ve::Ref* sender) { (this->*a.handler)(sender); });
        m_buttons[static_cast<size_t>(k)] = button;
        // The frame's entry stays null here, which EnableRearrange allows for.
        if (button == nullptr) continue;
        AddMenuItem(button, ve::Vec2(a.x, kArrangementY));
        ve::Sprite* frame = button->AddSprite("op_frame", ve::Vec2(68, 70));
        if (frame != nullptr) frame->setVisible(false);
        m_frames[static_cast<size_t>(k)] = frame;
        button->setScale(0.5f);
    }
    // This also stores the value, so merely opening the dialog writes the start arrangement into
    // the block.
    EnableRearrange(PlayOptions::StartArrangement(Block()));
}

void CJigsawOptionDialog::OnHide() { CGStorageData::Instance()->SetDirty(true); }

void CJigsawOptionDialog::ToggleRow(int row)
{
    Click();
    uint8_t& byte = Block()[kRowTable[row].byte];
    // Any nonzero byte counts as on: a stored 7 becomes 0, and the next press makes it 1.
    byte = byte == 0 ? 1 : 0;
    ShowCheck(row);
}

void CJigsawOptionDialog::ShowCheck(int row)
{
    ve::Sprite* check = m_checks[static_cast<size_t>(row)];
    if (check == nullptr) return;
    const bool on = Block()[kRowTable[row].byte] != 0;
    // The mark shows when both sides agree. A byte of 1 shows it for "AutoScroll" (true == true)
    // but hides it for "piecelines" (true == false), whose mark shows at 0.
    check->setVisible(on == kRowTable[row].checkedWhenOn);
}

void CJigsawOptionDialog::OnAutoScroll(ve::Ref*) { ToggleRow(0); }
void CJigsawOptionDialog::OnSnapBoard(ve::Ref*) { ToggleRow(1); }
void CJigsawOptionDialog::OnTapToDrag(ve::Ref*) { ToggleRow(2); }
void CJigsawOptionDialog::OnPieceLines(ve::Ref*) { ToggleRow(3); }
void CJigsawOptionDialog::OnBoardSize(ve::Ref*) { ToggleRow(4); }
void CJigsawOptionDialog::OnShowTime(ve::Ref*) { ToggleRow(5); }
void CJigsawOptionDialog::OnShowGrayLayer(ve::Ref*) { ToggleRow(6); }

void CJigsawOptionDialog::OnRearrange1(ve::Ref*) { PressArrangement(0); }
void CJigsawOptionDialog::OnRearrange2(ve::Ref*) { PressArrangement(1); }
void CJigsawOptionDialog::OnRearrange3(ve::Ref*) { PressArrangement(2); }
void CJigsawOptionDialog::OnRearrange5(ve::Ref*) { PressArrangement(3); }

void CJigsawOptionDialog::PressArrangement(int value)
{
    Click();
    EnableRearrange(value);
}

// Sets the visibility of each existing frame, so the former choice is unmarked in the same pass.
// The constructor calls this directly to stay silent, while presses come through PressArrangement
// with its click.
void CJigsawOptionDialog::EnableRearrange(int value)
{
    for (int k = 0; k < kArrangements; ++k) {
        if (ve::Sprite* frame = m_frames[static_cast<size_t>(k)]) frame->setVisible(value == k);
    }
    Block()[CGameData::kJigsawRearrange] = static_cast<uint8_t>(value);
}
