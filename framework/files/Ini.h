// CIni: a settings file of named sections of key=value records, read once from
// a file or a resource-package entry and then looked up. Two forms:
// - text: lines "Name {", record lines "k=v, k2=v2", and "}"; lines are trimmed;
// - XML: root > section elements > record elements whose attributes are the
//   properties.
// The XML form is chosen when the requested name ends with ".xml" (any case).
// Main thread.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "framework/files/Section.h"

class CFilePackage;

class CIni {
public:
    CIni() = default;
    // Reads the ".cpt" twin of the name (the name itself when it already ends
    // with ".cpt"): an absolute name (first byte "/" or second byte ":") as a
    // path, otherwise through the search paths. Empty when the file is missing,
    // empty or undecipherable.
    explicit CIni(const std::string& name);
    // Reads the named entry of an opened package; empty when the package is null
    // or lacks the entry.
    CIni(const CFilePackage* package, const std::string& entryName);

    // Adds the sections of a text-form buffer (read up to its first zero byte);
    // a section left open at the end is dropped.
    void Load(const void* bytes, int length);
    // Adds the sections of an XML-form buffer; a parse error adds nothing.
    void LoadXml(const void* bytes, int length);

    // The section with exactly this name (case counts), or null. Owned by the ini.
    CSection* GetSection(const std::string& name);
    const CSection* GetSection(const std::string& name) const;

    int Size() const { return static_cast<int>(sections_.size()); }

    // Calls fn(section) in ascending name order.
    void ForEach(const std::function<void(CSection&)>& fn);
    void ForEach(const std::function<void(const CSection&)>& fn) const;

    // True when the name selects the XML form.
    static bool IsXmlName(const std::string& name);
    // The path CIni(name) and CDictMap::Load read: the ".cpt" twin, absolute as
    // it is, otherwise through the search paths.
    static std::string ResourcePath(const std::string& name);

private:
    void Parse(const std::string& name, const void* bytes, int length);
    void Store(const CSection& section);

    std::map<std::string, CSection> sections_;
};
