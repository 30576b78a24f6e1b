// CSection: a named list of records of a settings file, walked with First/Next.
// A plain value; main thread (no locks).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/files/Record.h"

class CSection {
public:
    CSection() = default;

    // Feeds one trimmed line of the text form. An empty line does nothing; "}"
    // returns false (the caller closes the section); in a named section every
    // other line becomes a record; an unnamed section takes its name from a line
    // ending in "{" and ignores other lines. Returns true except for "}".
    bool AddLine(const std::string& line);

    // Appends a copy of the record.
    void AddRecord(const CRecord& record) { records_.push_back(record); }

    void SetName(const std::string& name) { name_ = name; }
    const std::string& GetName() const { return name_; }

    // Empty name, no records, cursor 0.
    void Clear();

    // Cursor to 0; the first record or null.
    CRecord* First();
    // Cursor + 1; the record there or null (the cursor moves even past the end).
    CRecord* Next();

    int Size() const { return static_cast<int>(records_.size()); }

    // Calls fn(record) in file order.
    void ForEach(const std::function<void(CRecord&)>& fn);
    void ForEach(const std::function<void(const CRecord&)>& fn) const;

private:
    std::string name_;
    std::vector<CRecord> records_;
    int cursor_ = 0;
};
