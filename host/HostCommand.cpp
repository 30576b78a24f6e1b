/*
 * Takes a command message apart into a name and values, and writes a command back out as one
 * escaped log line.
 */
#include "host/HostCommand.h"

#include <cstdio>

namespace vhost {

namespace {
const char kArgumentSeparator[] = "\x01\x02";
const char kValueSeparator[] = "\x01\x03";
}  // namespace

const std::string& HostCommand::value(size_t i) const
{
    // Static, so the returned reference stays valid after the call; a reference to a real value
    // lasts only as long as the command does.
    static const std::string empty;
    return i < values.size() ? values[i] : empty;
}

HostCommand parseCommand(const std::string& message)
{
    HostCommand command;
    size_t at = message.find(kArgumentSeparator);
    if (at == std::string::npos) {
        command.name = message;
        return command;
    }
    command.name = message.substr(0, at);
    // Every piece counts, empty ones too: the sender leaves a value's
    // separators in place when the value is empty.
    size_t start = at + 2;
    // The piece after the last separator is pushed too, so "a" 01 02 "x" 01 03 gives the values
    // "x" and "".
    for (;;) {
        size_t next = message.find(kValueSeparator, start);
        if (next == std::string::npos) {
            command.values.push_back(message.substr(start));
            break;
        }
        command.values.push_back(message.substr(start, next - start));
        start = next + 2;
    }
    return command;
}

std::string printable(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    // The unsigned type matters: as signed chars, UTF-8 bytes from 0x80 up would be negative, fall
    // below 0x20 and be escaped.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string describeCommand(const HostCommand& command)
{
    std::string line = "command " + printable(command.name);
    for (const std::string& v : command.values) line += " [" + printable(v) + "]";
    return line;
}

}  // namespace vhost
