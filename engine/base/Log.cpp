/*
 * Formats a message into a string sized by a first measuring pass and passes it to the platform
 * log.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/platform/Platform.h"

namespace ve {

void log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // vsnprintf uses up its va_list, so the measuring pass gets a copy.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (n > 0) {
        text.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(&text[0], text.size(), format, args);
        text.resize(static_cast<size_t>(n));
    }
    va_end(args);
    platform::logLine(text);
}

}  // namespace ve
