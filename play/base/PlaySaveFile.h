// PlaySaveFile: the file frame shared by every mode's in-progress save: the
// 60-byte header and the mode's payload enciphered in one piece under the
// user-identifier key, written whole (a temporary file renamed over the old
// one), read back and checked against the game it should belong to; and the
// resume record and registry entry that name it.
//
// The game's saves go through the save writer (Submit): the bytes of every
// file are built here, on the main thread, and the writer thread writes them
// in order. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "play/base/SaveDataHead.h"

class PackageInfo;

class PlaySaveFile {
public:
    PlaySaveFile() = delete;

    // Enciphers header + payload and writes them whole to the path. False for
    // an empty path or a failed write; then the previous file stays as it was.
    static bool Write(const std::string& path, const SaveHeader& header, const std::vector<uint8_t>& payload);

    // Enciphers header + payload now and hands them to the save writer as the
    // lead file of one job (its folder made first); the files that
    // `registerSave` writes (Register: the resume record, the registry) join
    // the job and are written only once the save's rename succeeded. A save
    // that fails is not registered and makes the next save rewrite the resume
    // record. True when handed over; false for an empty path (then nothing is
    // built and registerSave is not called).
    static bool Submit(const std::string& path, const SaveHeader& header, const std::vector<uint8_t>& payload,
                       const std::function<void()>& registerSave);

    // Reads, deciphers and checks a save: true when the file holds a whole
    // header whose five naming numbers equal `expected` and whose seconds and
    // moves are not below 0; then `header` and
    // `payload` (everything after the header) receive the file's content.
    // Otherwise false with the first fault in one log line, and both outputs
    // untouched. The caller checks the payload's length and content. A save
    // the writer still has to write is read once it is written.
    static bool Read(const std::string& path, const SaveDataHead& expected, SaveHeader& header,
                     std::vector<uint8_t>& payload);

    // The step after a successful write: the resume record names the save
    // (relative name), then, unless the package is the week's daily puzzle
    // ("Daily"), the game goes to the front of the mode's in-progress list with
    // its percent done. Both files go to the save writer (in the open batch,
    // or as a job of their own).
    static void Register(const SaveHeader& header, int percent, const PackageInfo& package);

    // At completion: once the save writer has written everything queued, the
    // save file, the mode's registry entry of the package's picture and the
    // resume record go.
    static void Delete(const SaveHeader& header, const PackageInfo& package);
};
