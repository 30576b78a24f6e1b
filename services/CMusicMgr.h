// CMusicMgr with CMusicNode: the device music list, the tracks the platform
// side found on the device, kept in memory and in the private file
// "musiclist.dat" in the engine's writable folder.
//
// The answer to the command "get_musiclist" arrives as framework event 5: the
// parameter is the number of records, the text the records joined by the
// bytes "@" 0x01 0x01 "@"; each record is title, detail and path joined by
// "@" 0x01 0x02 "@".
//
// "musiclist.dat" is enciphered whole under the user-identifier key; its plain
// content is the record count (int32) and the answer text as received
// (framed: int32 length and the bytes). Main thread only (no locks).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CMusicNode {
public:
    CMusicNode() = default;

    // Takes one record: split at the field separator; with exactly three
    // pieces, title, detail and path become them (trimmed of tabs, line
    // breaks and blanks at both ends), an empty title becomes "Unknown", and
    // the result is whether the path is not empty. Any other number of pieces
    // leaves the node as it was and returns false.
    bool Load(const std::string& record);

    // title + " - " + detail.
    std::string GetDisplayString() const { return title_ + " - " + detail_; }
    // True when the node's path is byte-equal to path.
    bool IsMe(const std::string& path) const { return path_ == path; }

    const std::string& GetTitle() const { return title_; }
    const std::string& GetDetail() const { return detail_; }
    const std::string& GetPath() const { return path_; }

private:
    std::string title_;
    std::string detail_;
    std::string path_;
};

class CMusicMgr {
public:
    // The separators of the answer text.
    static const std::string kRecordSeparator;  // "@" 0x01 0x01 "@"
    static const std::string kFieldSeparator;   // "@" 0x01 0x02 "@"

    // The game's one list, built on first use: the file path becomes the
    // writable folder + "musiclist.dat", then Load() reads it. Main thread.
    static CMusicMgr* Instance();

    // An empty list with no file; the game uses Instance(), tests may make
    // their own.
    CMusicMgr() = default;

    // The file path becomes the engine's writable folder joined with name.
    void SetFileName(const std::string& name);
    const std::string& GetFileName() const { return path_; }

    // Reads the file; when the count and the text both read, hands them to
    // Load(count, text) and returns its result. Otherwise (no file, a file
    // that fails the cipher, a text length outside 0..65534) the list is
    // emptied and the result is false.
    bool Load();
    // Replaces the list from an answer: the text is split at the record
    // separator; when the number of pieces differs from count the list stays
    // empty, the file is untouched and the result is false. Otherwise every
    // record that a node takes is kept (the others are skipped), the answer is
    // saved as received, and the result is true.
    bool Load(int32_t count, const std::string& text);
    // Writes count and text to the file (atomically). A text longer than a
    // reader accepts (65534 bytes) is not written, since it could never be
    // read back: an empty list (count 0) is stored in its place, so the next
    // start does not play an old scan, and the result is false. Also false when
    // the write fails or no path is set.
    bool Save(int32_t count, const std::string& text);

    int32_t Size() const { return static_cast<int32_t>(nodes_.size()); }
    // Track i, or null when i is negative or not below Size().
    const CMusicNode* At(int32_t i) const;
    // The first track whose path is byte-equal to path, or null; its index, or -1.
    const CMusicNode* Get(const std::string& path) const;
    int32_t GetIndex(const std::string& path) const;

    // The splitting rule of both separators: pieces before and between
    // separators are kept even when empty, the piece behind the last one only
    // when it is not empty; non-empty pieces are trimmed of 0x09, 0x0A, 0x0D
    // and 0x20 at both ends.
    static std::vector<std::string> Split(const std::string& text, const std::string& separator);

private:
    std::vector<CMusicNode> nodes_;
    std::string path_;
};
