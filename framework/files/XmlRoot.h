// ParseXmlRoot: the shared first step of reading an XML settings buffer.
#pragma once

#include <tinyxml2.h>

#include <cstddef>

namespace files_xml {

// Settings texts come from servers too, and the XML parser takes quadratic time
// in an element's attribute count: texts and elements beyond these are refused
// before parsing. Real settings files stay far below both.
constexpr size_t kMaxSettingsBytes = size_t(8) << 20;
constexpr int kMaxAttributesPerElement = 1024;

// True when `length` bytes stay within kMaxSettingsBytes and no element carries
// more than kMaxAttributesPerElement attributes (counted as '=' inside a tag,
// outside quotes; comments, CDATA and declarations are skipped). Logs one line
// naming the limit when refused. Any thread.
bool WithinSettingsLimits(const void* bytes, size_t length);

// Parses `length` bytes at `bytes` into `doc`, keeping whitespace inside text
// (values may start or end with spaces). Returns the document's first element,
// or nullptr when the buffer is null or empty, beyond the settings limits, fails
// to parse, or has no element. The result lives as long as `doc`. Any thread,
// one doc per thread.
inline const tinyxml2::XMLElement* ParseXmlRoot(tinyxml2::XMLDocument& doc, const void* bytes, int length)
{
    if (bytes == nullptr || length <= 0) return nullptr;
    if (!WithinSettingsLimits(bytes, static_cast<size_t>(length))) return nullptr;
    if (doc.Parse(static_cast<const char*>(bytes), static_cast<size_t>(length)) != tinyxml2::XML_SUCCESS) {
        return nullptr;
    }
    return doc.FirstChildElement();
}

}  // namespace files_xml
