/*
 * Hands both answers and the result callback to the message box base, then adds an item that only
 * opens help.
 */
#include "shell/CExitDialog.h"

CExitDialog::CExitDialog(ve::Node* parent, const MessageBoxFunction& callback)
    : CMessageBox<MessageBoxFunction>("exit_dlg", parent, callback, "exit_yes", "exit_no", nullptr, true, 0, true)
{
    AddMenuItem(CMenuItemFrame::Create("faq", [this](ve::Ref* sender) { OnFaq(sender); }), ve::Vec2(520, 212));
}

void CExitDialog::OnFaq(ve::Ref*) { Help::Faq(); }
