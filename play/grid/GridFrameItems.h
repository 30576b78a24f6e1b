// Grid::CFrameItems: the frame items the three grid scenes share: "ShowFrame" with
// its check mark "option_choose", the colour swatch, and the "empty" item over the
// swatch that steps the colour. They stand for the mode's two settings bytes
// (frames shown, frame colour), which they change and write at once.
// Main thread only.
#pragma once

#include "engine/base/Color.h"
#include "engine/scene/MenuItem.h"

class CMenuItemFrame;
class CPlaySceneBase;
class CRect;
namespace ve {
class Sprite;
}

namespace Grid {

class CFrameItems {
public:
    // Adds the items to the scene at their places for the orientation; they call
    // onShowFrame and onFrameColor. The check mark, swatch and colour item show
    // while the frames byte is set.
    void Create(CPlaySceneBase* scene, int mode, const ve::MenuItem::Callback& onShowFrame,
                const ve::MenuItem::Callback& onFrameColor);

    // The frames byte is set / the colour of the colour byte.
    bool IsShown() const;
    ve::Color4B GetColour() const;
    // Flips the frames byte, writes the storage file and shows or hides the check
    // mark, the swatch and the colour item with it.
    void ToggleShown();
    // The colour byte steps through 0..7, the storage file is written and the swatch
    // takes the new colour.
    void NextColour();
    // Every item goes (the puzzle is solved).
    void Hide();

    CMenuItemFrame* GetFrameItem() const { return m_frameItem; }
    ve::Sprite* GetCheckMark() const { return m_checkMark; }
    CRect* GetSwatch() const { return m_swatch; }
    CMenuItemFrame* GetColourItem() const { return m_colourItem; }

private:
    void ShowChosen(bool shown);

    int m_shownByte = 0;
    int m_colourByte = 0;
    ve::Sprite* m_checkMark = nullptr;
    CMenuItemFrame* m_frameItem = nullptr;
    CRect* m_swatch = nullptr;
    CMenuItemFrame* m_colourItem = nullptr;
};

}  // namespace Grid
