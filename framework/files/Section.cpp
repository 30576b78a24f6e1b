#include "framework/files/Section.h"

#include <climits>

bool CSection::AddLine(const std::string& line)
{
    if (line.empty()) return true;
    if (line == "}") return false;
    if (!name_.empty()) {
        records_.emplace_back(line);
        return true;
    }
    if (line.back() == '{') name_ = Trim(line.substr(0, line.size() - 1));
    return true;
}

void CSection::Clear()
{
    name_.clear();
    records_.clear();
    cursor_ = 0;
}

CRecord* CSection::First()
{
    cursor_ = 0;
    return records_.empty() ? nullptr : &records_[0];
}

CRecord* CSection::Next()
{
    // The cursor moves on also past the end (held at the largest index, so it
    // never wraps): records added later are not reached by a walk that ended.
    if (cursor_ < INT_MAX) ++cursor_;
    return cursor_ < static_cast<int>(records_.size()) ? &records_[static_cast<size_t>(cursor_)] : nullptr;
}

void CSection::ForEach(const std::function<void(CRecord&)>& fn)
{
    for (CRecord& record : records_) fn(record);
}

void CSection::ForEach(const std::function<void(const CRecord&)>& fn) const
{
    for (const CRecord& record : records_) fn(record);
}
