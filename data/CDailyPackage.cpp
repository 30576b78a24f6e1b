#include "data/CDailyPackage.h"

#include <cstdio>
#include <ctime>

#include "data/CGPuzzlesData.h"
#include "data/StreamProxy.h"
#include "framework/files/FileStreams.h"
#include "framework/files/Help.h"
#include "framework/platform/CClock.h"

CDailyPackage::CDailyPackage() : package_(PackageInfo::Daily2Package())
{
    // The doubled slash is part of the stored name; the file system reads it as one.
    path_ = package_.GetSaveDirName() + "//daily";
    Load();
}

void CDailyPackage::SetPictureCount(int count)
{
    package_.count = count;
    package_.procount = 0;
}

int CDailyPackage::Load()
{
    dates_.clear();
    IFileStream file(path_.c_str());
    IStreamProxy in(&file);
    int32_t n = 0;
    in >> slot_ >> n;
    for (int32_t i = 0; i < n && in.Good(); ++i) {
        std::string date;
        in >> date;
        if (in.Good()) dates_.push_back(date);
    }
    const int read = static_cast<int>(dates_.size());
    const int pictures = package_.TotalCount();
    if (pictures > read) SetPictureCount(read);
    if (pictures < read) dates_.resize(static_cast<size_t>(pictures));
    if (dates_.size() < static_cast<uint32_t>(slot_)) slot_ = 0;
    return read;
}

bool CDailyPackage::Save()
{
    MemoryStream plain;
    OStreamProxy out(&plain);
    out << slot_ << static_cast<int32_t>(dates_.size());
    for (const std::string& date : dates_) out << date;
    if (!out.Good()) return false;
    std::vector<unsigned char> framed;
    Help::Encrypt(plain.GetBuf(), plain.Size(), framed);
    return Help::WriteFileAtomically(path_, framed.data(), framed.size());
}

std::string CDailyPackage::DateText(int year, int month, int day)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d%02d%02d", year, month, day);
    return text;
}

std::string CDailyPackage::TodayText()
{
    const std::tm local = CClock::LocalTime();
    return DateText(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

int CDailyPackage::AddTodayPuzzle(int n) { return AddPuzzleOfDate(n, TodayText()); }

int CDailyPackage::AddPuzzleOfDate(int n, const std::string& date)
{
    for (size_t i = 0; i < dates_.size(); ++i) {
        if (dates_[i] == date) return static_cast<int>(i) + 1;
    }
    const int32_t previous = slot_;
    slot_ = slot_ < kSlots ? slot_ + 1 : 1;
    if (!PackageInfo::DailyPackage().CopyFile(n, package_, slot_)) {
        // Nothing was filled: the ring stays where the dates say it is.
        slot_ = previous;
        return 0;
    }
    package_.ClearResumeFile(slot_);
    // The old picture's records must not be credited to the new one, also when
    // the game ends before the record set is saved again.
    CGPuzzlesData* records = CGPuzzlesDataMgr::Instance()->GetPuzzleData(package_);
    records->Reset(slot_ - 1);
    records->Save();

    const size_t held = dates_.size();
    if (static_cast<size_t>(slot_) <= held) {
        dates_[static_cast<size_t>(slot_ - 1)] = date;
    } else {
        // Appended at the end of the list, never beyond it.
        dates_.push_back(date);
        slot_ = static_cast<int32_t>(dates_.size());
        SetPictureCount(package_.TotalCount() + 1);
    }
    Save();
    return slot_;
}
