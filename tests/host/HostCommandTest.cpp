/*
 * Checks how parseCommand splits a message from the game into a name and its values, and how
 * describeCommand writes the result as one log line. A table feeds each message through both
 * functions, so a row fixes the parsed form and its log text together; a second test reads a value
 * past the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HostCommand.h"

using vhost::HostCommand;
using vhost::parseCommand;

namespace {

// One row: message goes into parseCommand, name and values must come out, and describeCommand must
// turn those into logLine. The text in what is printed with a failure to tell the rows apart.
struct CommandCase {
    const char* what;
    std::string message;
    std::string name;
    std::vector<std::string> values;
    std::string logLine;
};

}  // namespace

TEST(HostCommand, ParsesNameAndValuesAtTheSeparators)
{
    // A \x escape takes in all hex digits that follow it, so the text is cut into adjacent
    // literals where a value starts with a digit or a letter from a to f: uncut, "\x02board_id"
    // would swallow the b. Keep the cut when adding rows.
    const std::vector<CommandCase> cases = {
        {"no argument", "show_leaderboard", "show_leaderboard", {}, "command show_leaderboard"},
        {"one argument",
         std::string("openurl\x01\x02http://x.example/p.htm"),
         "openurl",
         {"http://x.example/p.htm"},
         "command openurl [http://x.example/p.htm]"},
        {"two values",
         std::string("submit_score\x01\x02"
                     "board_id\x01\x03"
                     "1234"),
         "submit_score",
         {"board_id", "1234"},
         "command submit_score [board_id] [1234]"},
        {"three values",
         std::string("analytics_event\x01\x02"
                     "ui\x01\x03"
                     "tap\x01\x03"
                     "-5"),
         "analytics_event",
         {"ui", "tap", "-5"},
         "command analytics_event [ui] [tap] [-5]"},
        {"empty values keep their places",
         std::string("analytics_event\x01\x02\x01\x03\x01\x03"),
         "analytics_event",
         {"", "", ""},
         "command analytics_event [] [] []"},
        {"an empty argument is one empty value", std::string("toast\x01\x02"), "toast", {""}, "command toast []"},
        {"blanks inside values stay",
         std::string("share\x01\x02"
                     "look here http://a\x01\x03/p/s.png"),
         "share",
         {"look here http://a", "/p/s.png"},
         "command share [look here http://a] [/p/s.png]"},
        {"a lone 0x01 is part of the value",
         std::string("toast\x01\x02"
                     "a\x01"
                     "b"),
         "toast",
         {std::string("a\x01"
                      "b")},
         "command toast [a\\x01b]"},
        {"control bytes are shown, keeping one line",
         std::string("toast\x01\x02"
                     "two\nlines"),
         "toast",
         {"two\nlines"},
         "command toast [two\\x0alines]"},
        {"an empty message", "", "", {}, "command "},
    };
    for (const CommandCase& c : cases) {
        HostCommand cmd = parseCommand(c.message);
        EXPECT_EQ(cmd.name, c.name) << c.what << ": the name is what comes before 0x01 0x02";
        // Two 0x01 0x03 separators with nothing around them give three empty values; a bare 0x01
        // 0x02 gives one, and a message without it gives none.
        EXPECT_EQ(cmd.values, c.values) << c.what << ": the values are the pieces between 0x01 0x03";
        EXPECT_EQ(vhost::describeCommand(cmd), c.logLine) << c.what << ": the log line";
    }
}

TEST(HostCommand, ValueBeyondTheEndIsEmpty)
{
    HostCommand cmd = parseCommand("exit");
    EXPECT_EQ(cmd.value(0), "") << "a command without argument has no first value";
}
