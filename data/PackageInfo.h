// PackageInfo: the descriptor of one picture package (identity, version,
// picture counts, where its files live, where it is downloaded from), and the
// one place that knows the package folder layout: every file and folder name of
// a package is derived here. CZipFileSizeList: archive sizes of server packages.
//
// Descriptors are plain values, copied freely. Everything here is main-thread
// only, except where a call says otherwise.
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "framework/fund/Singleton.h"

class CRecord;
class OStreamProxy;
class IStreamProxy;

class PackageInfo {
public:
    // ---- fields (in their stored order) ----------------------------------------
    int version = 0;                    // content version; a list entry with another one is an update
    int price = 0;                      // carried number, 0..3 when read from a list record
    int count = 0;                      // first part of the picture count
    int id = 0;                         // package number from the lists
    std::string name;                   // package name, also its folder name; "@..." marks a pseudo package
    std::string location = "memory";    // "memory": shipped in the assets; anything else: downloaded
    int hd = 0;                         // HD flag: non-zero picks the HD archive and keeps small pictures
    int procount = 0;                   // second part of the picture count
    std::string url;                    // download address of the archive; empty: built from the name
    bool inSelfStorage = false;         // files in the old per-package folder (see CheckInSDCard)
    std::vector<std::string> captions;  // captions of pictures 1..TotalCount(), filled by GetInfo

    PackageInfo() = default;
    PackageInfo(const PackageInfo&) = default;
    PackageInfo(PackageInfo&&) = default;
    PackageInfo& operator=(const PackageInfo&) = default;
    PackageInfo& operator=(PackageInfo&&) = default;

    // Compares version, price, count, procount, id, name, location, hd and url
    // (not inSelfStorage, not the captions).
    bool operator==(const PackageInfo& other) const;
    bool operator!=(const PackageInfo& other) const { return !(*this == other); }

    // ---- the built-in descriptors ------------------------------------------------
    // The player's own photos: "OwnPicture", location "sdcard", count 1 (not
    // counted: run CalcCount(0) on the copy for the real number), hd from the
    // environment. A new descriptor on every call.
    static PackageInfo GalleryPackage();
    // The downloaded daily pictures ("Daily") and the kept daily puzzles
    // ("Daily2"): one process-wide descriptor each, reset to its name, "sdcard"
    // and the environment's hd, recounted from disk on every call; a copy.
    static PackageInfo DailyPackage();
    static PackageInfo Daily2Package();

    // ---- names (const; the results are the plain names, without ".cpt") --------
    // count + procount, taken as 0 when negative and as 256 when above 256 (a
    // damaged resume record may carry any numbers; no package has more than 256).
    int TotalCount() const;
    bool IsGallery() const { return name == "OwnPicture"; }
    bool IsDaily() const { return name == "Daily"; }
    bool IsDaily2() const { return name == "Daily2"; }
    bool IsInner() const { return !name.empty() && name[0] == '@'; }
    bool IsBuiltIn() const { return location == "memory"; }

    // The package folder: the name (an assets folder) for a shipped package; the
    // external writable folder + name for a downloaded one (the old per-package
    // folder + name with inSelfStorage); external writable folder + "OwnPicture"
    // for the own photos. No trailing "/".
    std::string GetDirName() const;
    // GetDirName() + "/" + file.
    std::string RealFileNameInDir(const std::string& file) const;
    // Picture n: folder + "/" + n + ".jpg" (own photos ".zjg").
    std::string GetFileName(int n) const;
    // Small picture n: folder + "/s" + n + ".jpg" (own photos ".zjg").
    std::string GetSmallFileName(int n) const;
    // folder + "/thumb.jpg"; own photos "Gallery.png"; pseudo packages the name
    // after "@" + ".png".
    std::string GetThumb() const;
    // "Info/" + name + ".jpg" from the assets; for a downloaded package the copy
    // in the external writable folder when its enciphered file exists there;
    // pseudo packages the name after "@" + ".png". Tests the disk.
    std::string GetInfoImage() const;
    // External writable folder + name (records and in-progress saves).
    std::string GetSaveDirName() const;
    // The name (the save folder relative to the external writable folder).
    std::string GetRelativeSaveDirName() const { return name; }
    // GetSaveDirName() + "/save.dat".
    std::string GetRecordFile() const;
    // Pseudo package: the name without "@"; own photos "My photos"; otherwise the
    // name with "_" as blanks followed by "(" TotalCount() ")".
    std::string GetTitle() const;
    // The download address: url when set (empty when it is not an http or https
    // address); otherwise the package server's "/vestro/file.php?name=...&ishd=..&"
    // followed by GetServerQuery(). Query values are percent-encoded.
    std::string GetUrl() const;
    // The archive size listed for the name, -1 when none is.
    int GetZipFileSize() const;

    // "app=<package name>&scale=<n>&os=android&hd=<0|1>" from the environment,
    // values percent-encoded (also the server list request's query).
    static std::string GetServerQuery();
    // The package server's base address: the package server setting (scheme and
    // host, https unless a build chose http), or the run's ServerAddress.
    static std::string GetServerBase();

    // ---- safety rules for names and addresses from outside ---------------------
    // True when the name can be a folder and file name inside its parent folder:
    // not empty, not "." or "..", and free of "/", "\", control bytes (0x00-0x1F,
    // 0x7F), "," and "=" (the last two would break the list's record line).
    // The server list applies the same rule.
    static bool IsSafeName(const std::string& name);
    // True for an address that begins with "http://" or "https://" (scheme in
    // any letter case).
    static bool IsDownloadUrl(const std::string& url);
    // Percent-encodes every byte except A-Z, a-z, 0-9, "-", ".", "_" and "~".
    static std::string EncodeQueryValue(const std::string& value);

    // ---- reading and changing --------------------------------------------------
    // Fills the nine list fields from one package-list record (absent keys read
    // 0 or empty), clamps price to 0..3, runs CheckInSDCard when checkStorage is
    // set, counts the pictures from disk when the counts add up to 0, and cuts
    // count so the total is at most 256. Valid (true) when the total is at least
    // 1 and the name is not empty. Refused (false, before any disk access) when
    // the name breaks IsSafeName or a non-empty url is not an http(s) address.
    bool LoadFromRecord(const CRecord& record, bool checkStorage);
    // Downloaded packages (not shipped, pseudo or own photos): inSelfStorage
    // becomes true only when the enciphered thumbnail is missing from the
    // external writable folder but present in the old per-package folder.
    void CheckInSDCard();
    // Counts the run of existing pictures from 1 (at most 256; own photos by
    // their plain names, others by their ".cpt" names) and splits it: count =
    // found - n and procount = n when more than n were found, else count 0 and
    // procount = found. Returns the number found.
    int CalcCount(int n);
    // 0 when picture 1 is missing or there are no pictures, 2 when pictures 1 to
    // TotalCount() all exist, 1 otherwise.
    int Check() const;
    // Caption of picture n from the package's "info.xml" (section "info", keys
    // "p<n>"), read once and again when the picture count changes; "" when
    // missing or n is out of range.
    std::string GetInfo(int n);
    // Own photos only: deletes photo n (and its small photo when hd) and
    // renumbers the later ones down by one; false for another package, n out of
    // 1..TotalCount() or a failed rename (see the source for what then stays).
    bool Remove(int n);
    // Copies picture `from` to picture `to` of this package, or of `target`,
    // as enciphered files; with hd also the small pictures. True when every copy
    // made succeeded.
    bool CopyFile(int from, int to) const;
    bool CopyFile(int from, const PackageInfo& target, int to) const;
    // Deletes the in-progress saves of picture n ("*_<n>.sav") in the save folder
    // (not in its subfolders).
    void ClearResumeFile(int n) const;
    // Creates the save folder and copies name + "/save.dat" from the old
    // per-package folder when it is missing in the external writable folder.
    void CopyOldRecordFile() const;

    // Reads the stream form; procount only when version >= 2. A short read fails
    // the stream and leaves the later fields as they were. The captions are
    // dropped (read again on the next GetInfo); inSelfStorage is kept.
    void Load(IStreamProxy& in, int version);

private:
    // Existence test of a picture-like file: plain name for own photos, ".cpt"
    // name otherwise.
    bool PictureExists(const std::string& plainName) const;
};

// The record line of a package list: "\tid=..,name=..,count=..,procount=..,
// version=..,price=..,location=..,url=..,hd=.." (no line end).
std::ostream& operator<<(std::ostream& out, const PackageInfo& info);
// The stream form with procount (id, name, count, version, price, location, url,
// hd, procount).
OStreamProxy& operator<<(OStreamProxy& out, const PackageInfo& info);
IStreamProxy& operator>>(IStreamProxy& in, PackageInfo& info);

// Archive sizes of server packages by name. One heap instance through
// fund::Singleton<CZipFileSizeList>::Instance(), never freed. A name keeps the
// first size it was given.
class CZipFileSizeList {
public:
    CZipFileSizeList() = default;

    // Adds every key=value of every record of the section "filesize" of the
    // settings file (its ".cpt" file) whose key is not yet known; the value is
    // read as with atoi. A missing file adds nothing.
    void LoadFromFile(const std::string& path);
    // The size, or -1 when the name is not listed.
    int Get(const std::string& name) const;

private:
    std::map<std::string, int> sizes_;
};
