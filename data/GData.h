// CGData: what the player has chosen right now (mode, package, picture, piece
// count, the mode's extra parameter, a device picture file, the file browser's
// folder, the screen shown), with observers told of every change, and the
// resume record that names the game saved last.
//
// Resume record: external writable folder + "resume", enciphered under the
// user-identifier key. Plain content, little-endian:
//   int32 version (2 when written; 1 and 2 accepted), int32 magic 0xF28D4A22,
//   int32 level, mode, piece count, max level,
//   the package's stream form (procount only from version 2 on),
//   int32 paramEx, framed text save-file name (relative to that folder).
//
// Main thread only, no locks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/PackageInfo.h"

// Observer of the current choice. Every notification has an empty body; an
// observer overrides what it needs. Observers must not join or leave CGData
// from inside a notification.
class CGDataCallBack {
public:
    virtual ~CGDataCallBack() = default;
    virtual void OnLevelChanged(int) {}
    virtual void OnScoreChanged(int) {}
    virtual void OnFirstPlayChanged(int) {}
    virtual void OnModeChanged(int) {}
    // The pieces per side.
    virtual void OnPieceCountChanged(int) {}
    virtual void OnMaxLevelChanged(int) {}
    // A copy per observer.
    virtual void OnPackageChanged(PackageInfo) {}
    virtual void OnParamExChanged(int) {}
    // Never sent by CGData.
    virtual void OnGlRestoreChanged(bool) {}
    virtual void OnFileNameChanged(std::string) {}
    virtual void OnOrientationChanged(int) {}
    virtual void OnDirChanged(std::string) {}
    virtual void OnSceneChanged(int) {}
};

class CGData {
public:
    static constexpr int32_t kResumeVersion = 2;
    static constexpr int32_t kResumeMagic = static_cast<int32_t>(0xF28D4A22u);

    // The one instance, made on first use.
    static CGData& Instance();

    // ---- the fields ------------------------------------------------------------
    int GetLevel() const { return level_; }
    int GetScore() const { return score_; }
    int GetFirstPlay() const { return firstPlay_; }
    int GetMode() const { return mode_; }
    int GetPieceCount() const { return pieceCount_; }
    int GetMaxLevel() const { return maxLevel_; }
    const PackageInfo& GetPackage() const { return package_; }
    int GetParamEx() const { return paramEx_; }
    const std::string& GetFileName() const { return fileName_; }
    int GetOrientation() const { return orientation_; }
    const std::string& GetDir() const { return dir_; }
    int GetScene() const { return scene_; }

    // When set, the next Save writes even if nothing changed (set by every new
    // play scene, cleared by every Save that writes).
    bool forceSave = false;

    // ---- setters: store (after the clamp) and tell every observer, in join
    // order, even when the value did not change ----------------------------------
    void SetLevel(int level);  // clamped to 1..256
    void SetScore(int score);
    void SetFirstPlay(int firstPlay);
    void SetMode(int mode);              // below 0 becomes 0
    void SetPieceCount(int pieceCount);  // below 2 becomes 2
    void SetMaxLevel(int maxLevel);      // clamped to 0..256
    void SetPackage(const PackageInfo& package);
    void SetParamEx(int paramEx);
    void SetFileName(const std::string& fileName);
    void SetOrientation(int orientation);
    void SetDir(const std::string& dir);
    void SetScene(int scene);

    // Tell every observer the current package, file name or folder.
    void OnPackageChanged();
    void OnFileNameChanged();
    void OnDirChanged();

    // Appends the observer unless it already joined; Leave removes it (others
    // keep their order). Observers are not owned.
    void Join(CGDataCallBack* observer);
    void Leave(CGDataCallBack* observer);

    // Writes the resume record for the current choice and the relative name of
    // the save file just written, unless level, mode, piece count, package,
    // paramEx and the name equal those of the last written record and forceSave
    // is clear.
    void Save(const std::string& saveName);
    // Reads the resume record into the current choice (no setter, no
    // notification; fields read before a failure keep the values read). True
    // when the record is well-formed, names a mode 0..3 and a side the mode
    // offers (SideTable::Opens; a side below 2 reads as 2), and both its save
    // file and its picture still exist; then the package's record set is opened
    // (CGPuzzlesDataMgr).
    bool Load();
    // Deletes the resume record.
    void Del();
    // External writable folder + "resume".
    static std::string GetResumeFileName();

private:
    CGData() = default;
    CGData(const CGData&) = delete;
    CGData& operator=(const CGData&) = delete;

    int level_ = 0;
    int score_ = 0;
    int firstPlay_ = 0;
    int mode_ = 0;
    int pieceCount_ = 0;
    int maxLevel_ = 0;
    PackageInfo package_;
    int paramEx_ = 0;
    std::string fileName_;
    int orientation_ = 0;
    std::string dir_;
    int scene_ = 0;
    std::vector<CGDataCallBack*> observers_;

    // What the last written resume record held (for the whole process).
    struct Written {
        int level = 0;
        int mode = 0;
        int pieceCount = 0;
        PackageInfo package;
        int paramEx = 0;
        std::string saveName;
    };
    Written written_;
};
