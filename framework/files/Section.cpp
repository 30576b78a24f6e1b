#include "framework/files/Section.h"

bool CSection::AddLine(const std::string& line) {
    if (line.empty()) return true;
    if (line == "}") return false;
    if (!name_.empty()) {
        records_.emplace_back(line);
        return true;
    }
    if (line.back() == '{') name_ = Trim(line.substr(0, line.size() - 1));
    return true;
}

void CSection::Clear() {
    name_.clear();
    records_.clear();
    cursor_ = 0;
}

CRecord* CSection::First() {
    cursor_ = 0;
    return records_.empty() ? nullptr : &records_[0];
}

CRecord* CSection::Next() {
    if (cursor_ < static_cast<int>(records_.size())) ++cursor_;
    return cursor_ < static_cast<int>(records_.size()) ? &records_[static_cast<size_t>(cursor_)] : nullptr;
}

void CSection::ForEach(const std::function<void(CRecord&)>& fn) {
    for (CRecord& record : records_) fn(record);
}

void CSection::ForEach(const std::function<void(const CRecord&)>& fn) const {
    for (const CRecord& record : records_) fn(record);
}
