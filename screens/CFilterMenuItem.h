// CFilterMenuItem: the shop's filter tool: a button that opens a one-line edit
// box; when the player finishes typing, the box hides, a label left of the
// button shows the text and the filter callback gets it (an empty text clears
// the filter). CTrashMenuItem: the tool that opens the trash, showing the
// number of removed packages.
//
// Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/EditBox.h"
#include "ui/CMenuItemFrame.h"

class CTTFLabel;

class CFilterMenuItem : public CMenuItemFrame, public ve::EditBoxDelegate {
public:
    using FilterCallback = std::function<void(const std::string& text)>;

    // An autoreleased item of the frames "filter_icon"; null without them.
    static CFilterMenuItem* Create(const FilterCallback& callback);

    // The click (no sound): makes the box on the first click; every click
    // empties, shows and focuses it.
    void OnFilter();
    // The player finished typing.
    void editBoxReturn(ve::EditBox* box) override;

    ve::EditBox* GetEditBox() const { return m_editBox; }
    CTTFLabel* GetFilterLabel() const { return m_label; }
    bool IsEditing() const { return m_editBox != nullptr && m_editBox->isVisible(); }

private:
    explicit CFilterMenuItem(const FilterCallback& callback);

    ve::EditBox* m_editBox = nullptr;  // a child, made on the first click
    FilterCallback m_callback;
    CTTFLabel* m_label = nullptr;  // a child, made on the first return
};

class CTrashMenuItem : public CMenuItemFrame {
public:
    // An autoreleased item of the frames of the name showing "0"; null without them.
    static CTrashMenuItem* Create(const std::string& frameName, const Callback& callback);
    // Shows the number in decimal.
    void SetVal(int value);
    CTTFLabel* GetLabel() const { return m_label; }

private:
    CTrashMenuItem(const std::string& frameName, const Callback& callback);

    CTTFLabel* m_label = nullptr;  // a child
};
