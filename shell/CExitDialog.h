// CExitDialog: the title screen's exit confirmation: "exit_yes" (button 1) and
// "exit_no" (button 2, also the back key), and a "faq" item that leaves the box
// open. The result goes to the title screen. Main thread only.
#pragma once

#include "ui/CMessageBox.h"

class CExitDialog : public CMessageBox<MessageBoxFunction> {
public:
    // The box adds itself to the parent.
    CExitDialog(ve::Node* parent, const MessageBoxFunction& callback);

    // The "faq" item: the help page; the box stays open.
    void OnFaq(ve::Ref* sender);
};
