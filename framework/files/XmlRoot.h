// ParseXmlRoot: the shared first step of reading an XML settings buffer.
#pragma once

#include <tinyxml2.h>

#include <cstddef>

namespace files_xml {

// Parses `length` bytes at `bytes` into `doc`, keeping whitespace inside text
// (values may start or end with spaces). Returns the document's first element,
// or nullptr when the buffer is null or empty, fails to parse, or has no
// element. The result lives as long as `doc`. Any thread, one doc per thread.
inline const tinyxml2::XMLElement* ParseXmlRoot(tinyxml2::XMLDocument& doc, const void* bytes, int length) {
    if (bytes == nullptr || length <= 0) return nullptr;
    if (doc.Parse(static_cast<const char*>(bytes), static_cast<size_t>(length)) != tinyxml2::XML_SUCCESS) {
        return nullptr;
    }
    return doc.FirstChildElement();
}

}  // namespace files_xml
