/*
 * Scans raw XML text once, front to back, to decide whether it is small and plain enough to hand
 * to the parser. The length check comes first, then the loop moves from one '<' to the next and
 * treats each construct by its opening characters. It checks no syntax: broken markup can pass
 * here and is left to the parser.
 */
#include "framework/files/XmlRoot.h"

#include <cstring>

#include "engine/base/Log.h"

namespace files_xml {

namespace {

bool StartsWith(const char* at, const char* end, const char* prefix)
{
    const size_t n = std::strlen(prefix);
    // The length test comes first so that memcmp does not read beyond the end.
    return static_cast<size_t>(end - at) >= n && std::memcmp(at, prefix, n) == 0;
}

// Skips past `terminator` from `at`; the end of the text when it is missing.
const char* SkipPast(const char* at, const char* end, const char* terminator)
{
    const size_t n = std::strlen(terminator);
    for (; at + n <= end; ++at) {
        if (std::memcmp(at, terminator, n) == 0) return at + n;
    }
    return end;
}

}  // namespace

bool WithinSettingsLimits(const void* bytes, size_t length)
{
    if (length > kMaxSettingsBytes) {
        ve::log("settings text refused: %zu bytes, more than the limit of %zu", length, kMaxSettingsBytes);
        return false;
    }
    const char* at = static_cast<const char*>(bytes);
    const char* end = at + length;
    while (at < end) {
        if (*at != '<') {
            ++at;
            continue;
        }
        // The longer openings are tested before "<!", which would match them too and stop at the
        // first '>' inside a comment.
        if (StartsWith(at, end, "<!--")) {
            at = SkipPast(at + 4, end, "-->");
        } else if (StartsWith(at, end, "<![CDATA[")) {
            at = SkipPast(at + 9, end, "]]>");
        } else if (StartsWith(at, end, "<?") || StartsWith(at, end, "<!")) {
            at = SkipPast(at + 2, end, ">");
        } else {
            int attributes = 0;
            char quote = 0;
            // A '>' or '=' inside quotes is plain text, so a="x>y=z" b="1" counts two attributes.
            for (++at; at < end && (quote != 0 || *at != '>'); ++at) {
                if (quote != 0) {
                    if (*at == quote) quote = 0;
                } else if (*at == '"' || *at == '\'') {
                    quote = *at;
                } else if (*at == '=' && ++attributes > kMaxAttributesPerElement) {
                    ve::log("settings text refused: an element has more than %d attributes", kMaxAttributesPerElement);
                    return false;
                }
            }
        }
    }
    return true;
}

}  // namespace files_xml
