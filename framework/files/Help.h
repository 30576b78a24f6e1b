// Help: static utilities. Temporary in this branch until the file, path and
// text utilities land; only the command channel is declared here.
#pragma once

#include <sstream>
#include <string>
#include <type_traits>

class Help {
public:
#include "framework/platform/HelpCommands.inc"
};
