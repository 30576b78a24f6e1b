/*
 * Holds the player's current choice for the whole process and passes changes on to the joined
 * observers. A setter limits the value where it has a range, stores it and then calls the
 * observers one after another, so they see the new value both as argument and through the getters.
 * Save writes the choice to the resume record and remembers it in written_ to skip equal writes.
 * Load reads it back straight into the fields and tells nobody, so its caller has to pick up the
 * values itself.
 */
#include "data/GData.h"

#include <algorithm>
#include <cstdint>

#include "data/CGPuzzlesData.h"
#include "data/SideTable.h"
#include "data/StreamProxy.h"
#include "engine/base/Log.h"
#include "framework/files/FileStreams.h"
#include "framework/files/Help.h"

CGData& CGData::Instance()
{
    static CGData data;
    return data;
}

void CGData::SetLevel(int level)
{
    // A number outside the range goes to the nearer end: 300 is stored as 256, 0 as 1. Observers
    // get the stored number, not the argument.
    level_ = std::min(256, std::max(1, level));
    // The loop walks observers_ itself, so a join or leave from inside a callback would invalidate
    // its iterators.
    for (CGDataCallBack* o : observers_) o->OnLevelChanged(level_);
}

void CGData::SetScore(int score)
{
    score_ = score;
    for (CGDataCallBack* o : observers_) o->OnScoreChanged(score_);
}

void CGData::SetFirstPlay(int firstPlay)
{
    firstPlay_ = firstPlay;
    for (CGDataCallBack* o : observers_) o->OnFirstPlayChanged(firstPlay_);
}

void CGData::SetMode(int mode)
{
    mode_ = std::max(0, mode);
    for (CGDataCallBack* o : observers_) o->OnModeChanged(mode_);
}

void CGData::SetPieceCount(int pieceCount)
{
    pieceCount_ = std::max(2, pieceCount);
    for (CGDataCallBack* o : observers_) o->OnPieceCountChanged(pieceCount_);
}

void CGData::SetMaxLevel(int maxLevel)
{
    maxLevel_ = std::min(256, std::max(0, maxLevel));
    for (CGDataCallBack* o : observers_) o->OnMaxLevelChanged(maxLevel_);
}

void CGData::SetPackage(const PackageInfo& package)
{
    package_ = package;
    OnPackageChanged();
}

void CGData::SetParamEx(int paramEx)
{
    paramEx_ = paramEx;
    for (CGDataCallBack* o : observers_) o->OnParamExChanged(paramEx_);
}

void CGData::SetFileName(const std::string& fileName)
{
    fileName_ = fileName;
    OnFileNameChanged();
}

void CGData::SetOrientation(int orientation)
{
    orientation_ = orientation;
    for (CGDataCallBack* o : observers_) o->OnOrientationChanged(orientation_);
}

void CGData::SetDir(const std::string& dir)
{
    dir_ = dir;
    OnDirChanged();
}

void CGData::SetScene(int scene)
{
    scene_ = scene;
    for (CGDataCallBack* o : observers_) o->OnSceneChanged(scene_);
}

void CGData::OnPackageChanged()
{
    for (CGDataCallBack* o : observers_) o->OnPackageChanged(package_);
}

void CGData::OnFileNameChanged()
{
    for (CGDataCallBack* o : observers_) o->OnFileNameChanged(fileName_);
}

void CGData::OnDirChanged()
{
    for (CGDataCallBack* o : observers_) o->OnDirChanged(dir_);
}

void CGData::Join(CGDataCallBack* observer)
{
    if (observer == nullptr) return;
    // An observer that joins twice is still told once per change, and one Leave is enough to
    // remove it.
    if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) observers_.push_back(observer);
}

// The list holds bare pointers, so an observer must leave before it is destroyed. Leaving without
// having joined does nothing.
void CGData::Leave(CGDataCallBack* observer)
{
    const auto found = std::find(observers_.begin(), observers_.end(), observer);
    if (found != observers_.end()) observers_.erase(found);
}

std::string CGData::GetResumeFileName() { return Help::GetExternalWritableFileName("resume"); }

void CGData::Save(const std::string& saveName)
{
    // written_ starts with level 0 and Load does not fill it, so in a fresh process the first Save
    // writes as soon as level_ is 1 or more.
    const bool unchanged = level_ == written_.level && mode_ == written_.mode && pieceCount_ == written_.pieceCount &&
                           !(package_ != written_.package) && paramEx_ == written_.paramEx &&
                           saveName == written_.saveName;
    if (!forceSave && unchanged) return;
    forceSave = false;
    written_.level = level_;
    written_.mode = mode_;
    written_.pieceCount = pieceCount_;
    written_.package = package_;
    written_.paramEx = paramEx_;
    written_.saveName = saveName;

    OFileStream file(GetResumeFileName().c_str());
    OStreamProxy out(&file);
    // Load finds these fields by position alone, so their order and widths must match its reads.
    out << kResumeVersion << kResumeMagic << static_cast<int32_t>(level_) << static_cast<int32_t>(mode_)
        << static_cast<int32_t>(pieceCount_) << static_cast<int32_t>(maxLevel_) << package_
        << static_cast<int32_t>(paramEx_) << saveName;
}

bool CGData::Load()
{
    IFileStream file(GetResumeFileName().c_str());
    IStreamProxy in(&file);
    int32_t version = 0;
    int32_t magic = 0;
    // Fields read before a failure keep what was read, but a damaged or foreign
    // record must not leave values outside the setters' ranges (a picture number
    // past 256 would index past every table). A field not read keeps its value.
    // (The stream stays failed after its first short read.)
    in >> version >> magic;
    // Keeps the raw number beside the clamped field. A recorded mode of -1 turns mode_ into 0, a
    // real mode, and only this copy still shows the damage.
    int32_t mode = mode_;
    const auto take = [&in](int& field, int32_t& value, int low, int high) {
        in >> value;
        if (in.Good()) field = std::clamp(static_cast<int>(value), low, high);
    };
    int32_t level = 0, pieceCount = 0, maxLevel = 0;
    take(level_, level, 1, 256);
    take(mode_, mode, 0, INT32_MAX);
    // No upper limit here: a side that is too large must reach the SideTable::Opens test unchanged
    // to be rejected.
    take(pieceCount_, pieceCount, SideTable::kMinSide, INT32_MAX);
    take(maxLevel_, maxLevel, 0, 256);
    std::string saveName;
    if (in.Good()) {
        package_.Load(in, version);
        in >> paramEx_ >> saveName;
    }

    const std::string picture =
        package_.IsGallery() ? package_.GetFileName(level_) : Help::GetCryptFileName(package_.GetFileName(level_));
    // The tests come after the reads, so a false result can leave the current choice already
    // changed.
    if (version != 1 && version != 2) return false;
    if (magic != kResumeMagic) return false;
    if (!in.Good()) return false;
    // Only a damaged record names a mode the game lacks or a side above what the
    // level screen offers; such a side would freeze the grid games' shuffle.
    if (mode < 0 || mode >= SideTable::kModes) {
        ve::log("resume: the record names mode %d", static_cast<int>(mode));
        return false;
    }
    if (!SideTable::Opens(mode_, pieceCount_)) {
        ve::log("resume: the record names side %d, above the largest of mode %d", pieceCount_, mode_);
        return false;
    }
    // The name is tried as it stands, then below the external writable folder, to which saved
    // names are relative.
    if (!Help::FileExist(saveName) && !Help::FileExist(Help::GetExternalWritableFileName(saveName))) return false;
    if (!Help::FileExist(picture)) return false;
    // Reached only when every test has passed, so a rejected record opens no record set.
    CGPuzzlesDataMgr::Instance()->GetPuzzleData(package_);
    return true;
}

// Only the file goes; written_ keeps its values, so saving an equal choice afterwards writes only
// when forceSave is set.
void CGData::Del() { Help::DelFile(GetResumeFileName()); }
