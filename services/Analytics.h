// Analytics: what the player does, reported to the platform side's analytics
// service as events of three values (category, action, label) and page views.
// Nothing is counted or stored here: each call is one command of the command
// channel.
//
// Main thread only; commands go out synchronously, in call order.
#pragma once

#include <string>

#include "framework/files/Help.h"

class Analytics {
public:
    Analytics() = delete;

    // Sends "analytics_event" with category, action and label joined by the
    // bytes 0x01 0x03. Action and label are texts (std::string or character
    // pointers) or integers: integers in decimal, a leading "-" when negative;
    // texts byte for byte, except that 0x01 bytes are dropped as the command
    // channel does for every value, so a value cannot shift the three fields.
    template <class Action, class Label>
    static void Event(const std::string& category, const Action& action, const Label& label)
    {
        Help::SysCmd("analytics_event", category, action, label);
    }

    // Sends "analytics_page" with the page name (0x01 bytes dropped).
    static void Page(const std::string& pageName) { Help::SysCmd("analytics_page", Help::CmdValueText(pageName)); }
};
