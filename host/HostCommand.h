#pragma once
// One command of the game's command channel as the host receives it: a
// message box titled "@cmd@" whose text is the command name, then, when there
// is an argument, the bytes 0x01 0x02 and the argument, several values being
// joined by the bytes 0x01 0x03. Pure functions, any thread.

#include <string>
#include <vector>

namespace vhost {

/** The message-box title that marks a message as a command. */
inline constexpr char kCommandTitle[] = "@cmd@";

struct HostCommand {
    std::string name;
    /** The argument's values in order; empty when the message had no argument
     *  separator. An argument that is present but empty gives one empty value. */
    std::vector<std::string> values;

    /** The value at index i, or "" when there are fewer values. */
    const std::string& value(size_t i) const;
};

/** Splits a command message into name and values. Never fails: a message
 *  without separators is a command without argument. */
HostCommand parseCommand(const std::string& message);

/** One log line: "command NAME [v1] [v2] ...", control bytes written as
 *  \xNN so that the line stays one line whatever the values hold. */
std::string describeCommand(const HostCommand& command);

/** The text with control bytes (below 0x20, and 0x7f) written as \xNN. */
std::string printable(const std::string& text);

}  // namespace vhost
