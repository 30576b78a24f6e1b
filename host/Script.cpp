/*
 * Turns script text into a list of steps, one line at a time. Each line is trimmed and split into
 * words, the first word picks the kind of step, and the number helpers check the arguments. The
 * first bad line stops the parse, so a script is either accepted whole or refused with one
 * message. The frame count helper stands apart and turns a step's milliseconds into frames.
 */
#include "host/Script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vhost {

namespace {

std::string trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

std::vector<std::string> words(const std::string& s)
{
    std::vector<std::string> out;
    std::istringstream in(s);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

bool toFloat(const std::string& s, float& out)
{
    // strtof does not clear errno on success, so an old ERANGE would make a good number look out
    // of range.
    errno = 0;
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    // The whole word must be a finite number: "12px" stops at the p, and "nan" and "inf" parse but
    // are refused.
    if (end == s.c_str() || *end != '\0' || errno == ERANGE || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Whole milliseconds from 0 to 3600000; "1.5" fails because strtol stops at the point. The range
// is checked on the long, before the cast, so the int always holds the value, and out stays
// untouched on failure.
bool toMs(const std::string& s, int& out)
{
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    // An hour is far more than any script needs; the bound keeps frame counts small.
    if (end == s.c_str() || *end != '\0' || errno == ERANGE || v < 0 || v > 3600000) return false;
    out = static_cast<int>(v);
    return true;
}

bool toNotches(const std::string& s, int& out)
{
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    // Twenty notches take any board from its smallest zoom to its largest.
    if (end == s.c_str() || *end != '\0' || errno == ERANGE || v < -20 || v > 20) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

int framesFor(int ms, int fps)
{
    if (ms <= 0 || fps <= 0) return 0;
    // Adding 999 before dividing rounds up: 110 ms at 60 fps is (6600 + 999) / 1000 = 7 frames,
    // while 100 ms is exactly 6. The product is taken as long long so that large arguments do not
    // overflow an int.
    return static_cast<int>((static_cast<long long>(ms) * fps + 999) / 1000);
}

bool parseScript(const std::string& text, Script& out, std::string& error)
{
    out.steps.clear();
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        // Counted before blank lines and remarks are skipped, so the number in a message matches
        // the one an editor shows.
        ++lineNo;
        std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> w = words(line);
        const std::string& verb = w[0];
        ScriptStep step;
        step.line = lineNo;
        // Always returns false, so a branch can set the error and leave the parse in one return
        // statement.
        auto fail = [&](const std::string& what) {
            error = "script line " + std::to_string(lineNo) + ": " + what + ": " + line;
            return false;
        };
        // Cuts the verb off the line itself instead of joining the words again, so blanks inside a
        // path survive: "screenshot my  shots/a.png" gives "my  shots/a.png" with both blanks.
        auto restOfLine = [&]() { return trim(line.substr(verb.size())); };

        if (verb == "tap") {
            step.kind = ScriptStep::Kind::TAP;
            if (w.size() != 3 || !toFloat(w[1], step.x1) || !toFloat(w[2], step.y1)) return fail("expected tap X Y");
        } else if (verb == "drag") {
            step.kind = ScriptStep::Kind::DRAG;
            if (w.size() != 6 || !toFloat(w[1], step.x1) || !toFloat(w[2], step.y1) || !toFloat(w[3], step.x2) ||
                !toFloat(w[4], step.y2) || !toMs(w[5], step.ms))
                return fail("expected drag X1 Y1 X2 Y2 MS");
        } else if (verb == "wheel") {
            step.kind = ScriptStep::Kind::WHEEL;
            if (w.size() != 4 || !toFloat(w[1], step.x1) || !toFloat(w[2], step.y1) || !toNotches(w[3], step.notches))
                return fail("expected wheel X Y NOTCHES (-20 to 20)");
        } else if (verb == "back" || verb == "background" || verb == "foreground") {
            step.kind = verb == "back"         ? ScriptStep::Kind::BACK
                        : verb == "background" ? ScriptStep::Kind::BACKGROUND
                                               : ScriptStep::Kind::FOREGROUND;
            if (w.size() != 1) return fail("expected no arguments");
        } else if (verb == "wait") {
            step.kind = ScriptStep::Kind::WAIT;
            if (w.size() != 2 || !toMs(w[1], step.ms)) return fail("expected wait MS");
        } else if (verb == "page") {
            step.kind = ScriptStep::Kind::PAGE;
            if (w.size() != 3 || !toMs(w[2], step.ms)) return fail("expected page NAME MS");
            // The name is a single word, as a blank in it would make a fourth word and fail the
            // count above.
            step.path = w[1];
        } else if (verb == "solve") {
            step.kind = ScriptStep::Kind::SOLVE;
            if (w.size() != 2 || !toMs(w[1], step.ms)) return fail("expected solve MS");
        } else if (verb == "screenshot" || verb == "choose_image") {
            step.kind = verb == "screenshot" ? ScriptStep::Kind::SCREENSHOT : ScriptStep::Kind::CHOOSE_IMAGE;
            step.path = restOfLine();
            if (step.path.empty()) return fail("expected a path");
        } else {
            return fail("unknown step \"" + verb + "\"");
        }
        out.steps.push_back(step);
    }
    return true;
}

bool loadScript(const std::string& path, Script& out, std::string& error)
{
    // Binary mode passes line ends through unchanged; the "\r" of a CRLF file is removed later by
    // trim.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the script " + path;
        return false;
    }
    std::ostringstream text;
    // An empty file inserts nothing and sets the fail bit of text, but str() still gives "", which
    // parses as a script without steps.
    text << in.rdbuf();
    return parseScript(text.str(), out, error);
}

}  // namespace vhost
