#pragma once
// Engine log line. Any thread; the platform log handler receives one line
// per call (stderr when no handler is set).

namespace ve {

/** printf-style formatting; the text is passed on without a trailing newline. */
void log(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

}  // namespace ve
