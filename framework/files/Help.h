// Help: the game's static utilities. File names and paths (the ".cpt" twin of a
// resource, writable paths), file and folder operations, number and clock text,
// extension tests, configuration-text unescaping, MD5 text, node scaling by the
// layout factors, the data-file cipher calls, whole-file atomic writes, and (in
// the included fragment) the command channel to the platform side.
//
// Unless a call says otherwise it is main-thread only. Int2Str, Float2Str and
// HHMMSS return pointers into their own static areas, overwritten by the next
// call of the same function: copy the text before calling again.
#pragma once

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "BuildSettings.h"

namespace ve {
class Node;
}

class Help {
public:
    Help() = delete;

    // ---- the built-in key of the data-file cipher ---------------------------
    // The build setting's 8 bytes (resource files, resource packages, the saved
    // package lists). Not NUL-terminated as far as the cipher is concerned: pass
    // DEFAULT_KEY_LEN.
    static constexpr const char* DEFAULT_KEY = BuildSettings::kResourceKey;
    static constexpr unsigned DEFAULT_KEY_LEN = BuildSettings::kResourceKeyLength;

    // ---- file names and paths ------------------------------------------------
    // The name itself when it is longer than three bytes and ends with ".cpt"
    // (case counts); otherwise the name followed by ".cpt".
    static std::string GetCryptFileName(const std::string& name);
    // Same as GetCryptFileName (sprite-sheet descriptions).
    static std::string GetPlistFileName(const std::string& name);
    // The name followed by ".xml".
    static std::string GetRealConfigFileName(const std::string& name);
    // The engine's full-path lookup of the name through its search paths
    // ("" when the name is found nowhere).
    static std::string GetRealFileName(const std::string& name);
    // The engine's writable folder (ends with "/").
    static std::string GetWritePath();
    // The engine's writable folder immediately followed by the name.
    static std::string GetWriteFileName(const std::string& name);
    // The platform writable folder of the environment followed by the name.
    static std::string GetExternalWritableFileName(const std::string& name);
    // The text before the last "/" or "\" (whichever is further right), or ""
    // when there is neither.
    static std::string GetDirFromFileName(const std::string& name);
    // True when the name ends with "." + ext. Unless caseSensitive, the name
    // (never ext, so pass it in lower case) is lower-cased first.
    static bool ExtIs(const std::string& name, const std::string& ext, bool caseSensitive = false);
    // True for names ending, case ignored, in .png, .png.cpt, .jpg, .jpg.cpt,
    // .jpeg, .jpeg.cpt or .zjg. Any other picture name is a sprite-frame name.
    static bool IsImageFile(const std::string& name);

    // ---- file and folder operations -----------------------------------------
    // The engine's file-exists test (search paths apply to relative names).
    // Like every call below that tests, deletes, renames or writes a file, it
    // first waits for the save writer when that still has to write the file
    // (SaveWriter::Settle).
    static bool FileExist(const std::string& name);
    // unlink(); 0 on success, -1 on failure.
    static int DelFile(const std::string& path);
    // rename(); true on success.
    static bool RenameFile(const std::string& from, const std::string& to);
    // mkdir() with mode 0777 (no parents); 0, or -1 (also for an existing folder).
    static int CreateDir(const std::string& path);
    // Deletes the folder with its files and subfolders (after the save writer
    // wrote what it still has to write in it); returns the final
    // rmdir() result (-1 when anything the listing does not report, such as a
    // symbolic link, remains).
    static int DeleteDir(const std::string& path);
    // Deletes every file of the folder whose whole name matches the "*"/"?"
    // pattern, in every subfolder too when recurse is set; folders stay.
    static void DeleteFiles(const std::string& folder, const std::string& pattern, bool recurse);
    // Wild-card match of a name against a pattern ("?" one byte, "*" any run);
    // lengths in bytes, no terminators needed. A trailing "*" also matches an
    // empty rest, an inner "*" only where the rest of the pattern then matches a
    // non-empty rest of the name: "a*b" matches "ab", "a**" does not match "a".
    static bool SafeFNMatch(const char* pattern, int patternLength, const char* name, int nameLength);
    // Copies through the engine's whole-file read (a ".cpt" source arrives
    // deciphered). A source without "/" or "\" is looked up in the search paths.
    // False for a missing or empty source (the target is then not touched) or a
    // failed write (the old target stays intact).
    static bool CopyFile(const std::string& src, const std::string& dst);
    // Copies the raw bytes (no deciphering); same lookup and results as CopyFile.
    static bool CopyFileDirect(const std::string& src, const std::string& dst);
    // Copies name from the per-app folder of an earlier installation (external
    // storage folder + package name + "/" + name) into the platform writable
    // folder, unless it is there already (then false).
    static bool CopyOldFile(const std::string& name);

    // Writes a whole file so that it is either the old or the new content: the
    // bytes go to a temporary file of its own in the same folder
    // ("<path>.tmp.<process>.<n>"), which is flushed to disk, closed and renamed
    // over the old file, and the folder is flushed. On any failure the
    // temporary file is removed, the old file stays as it was and the result is
    // false. Every writer of private files goes through here (the save writer
    // through the Now form). A write of the path that the save writer still
    // has queued is applied first. Any thread but the save writer's.
    static bool WriteFileAtomically(const std::string& path, const void* bytes, size_t size);
    // The same write without waiting for the save writer: the writer's own
    // call. Any thread.
    static bool WriteFileAtomicallyNow(const std::string& path, const void* bytes, size_t size);
    // Test hook: called with the target path and size before each atomic write;
    // a result of -1 writes normally, any other value N makes the write stop
    // after N bytes and fail as a disk error would. Null removes the hook.
    static void SetWriteFaultHook(std::function<long(const std::string& path, size_t size)> hook);
    // Removes the temporary files that atomic writes killed midway left in
    // `folder` and its direct subfolders (names "<file>.tmp.<process>.<n>"),
    // and the temporary folders of archive installs killed midway (the same
    // names, with all they hold), and returns how many. Other files, partial
    // downloads among them, stay.
    // Start-up only, before any write begins. Main thread.
    static int RemoveStaleTempFiles(const std::string& folder);

    // ---- text ----------------------------------------------------------------
    // "%d" in the Int2Str area.
    static const char* Int2Str(int value);
    // "%.2f" in the Float2Str area (large enough for every float).
    static const char* Float2Str(float value);
    // Clock text in the HHMMSS area: with shortForm and |seconds| < 3600
    // "%02d<sep>%02d" (minutes, seconds), else "%2d<sep>%02d<sep>%02d" (hours
    // two wide with a blank, minutes, seconds). Negative totals print each part
    // with its sign.
    static const char* HHMMSS(int seconds, char separator = ':', bool shortForm = false);

    // The value through a text stream with default formatting.
    template <typename T>
    static std::string ToStr(const T& value)
    {
        std::ostringstream out;
        out << value;
        return out.str();
    }
    // Reads value from the text through a text stream; false when nothing could
    // be read (value is then as the stream left it).
    template <typename T>
    static bool StrToVal(const std::string& text, T& value)
    {
        std::istringstream in(text);
        in >> value;
        return !in.fail();
    }

    // Copies with every byte passed through the C lower/upper-case mapping
    // (ASCII letters only).
    static std::string ToLower(const std::string& text);
    static std::string ToUpper(const std::string& text);
    // Resolves backslash escapes: \t, \n, \\, and \<decimal> (255 gives ",",
    // other values their low 8 bits). A backslash before any other byte, or a
    // lone backslash at the end, stays a backslash (the byte after it is kept).
    static std::string ConfigToRealStr(const std::string& text);
    // 32 lower-case hex digits: MD5 of the text's bytes followed by one zero byte.
    static std::string Md5Str(const std::string& text);
    // "<web server>/url.php?app=<package name>", the maker's "com.korvo."
    // prefix removed from the front of the package name.
    static std::string GetHomeUrl();

    // ---- layout scaling ------------------------------------------------------
    // Multiplies (Fix) or divides (Unfix) the node's X and Y scales by the
    // environment's horizontal and vertical layout scales; null does nothing.
    static void FixRatio(ve::Node* node);
    static void UnfixRatio(ve::Node* node);

    // ---- data-file cipher ------------------------------------------------------
    // Enciphers n bytes into `out` (resized to exactly GetEncryptLen(n) bytes)
    // under the key, or under the user-identifier key (the identifier and its NUL)
    // when keyLength is 0. Any thread.
    static void Encrypt(const void* src, int n, std::vector<unsigned char>& out, const void* key = nullptr,
                        unsigned keyLength = 0);
    static void Encrypt(const void* src, int n, std::vector<char>& out, const void* key = nullptr,
                        unsigned keyLength = 0);
    // Deciphers in place under the same key choice; returns the plain length n
    // (the plain text is buf[0, n)), 0 for an empty buffer, -1 for a malformed
    // frame, a wrong key or damaged bytes. Any thread.
    static int Decrypt(void* buf, int length, const void* key = nullptr, unsigned keyLength = 0);
    // The framed length for n plain bytes. Any thread.
    static int GetEncryptLen(int n);

    // ---- resource files ------------------------------------------------------
    // The ".cpt" rule of the engine's whole-file reads: when the resolved path has
    // at least five characters and ends with ".cpt" (case counts), deciphers the
    // bytes under the built-in key and cuts them to the plain length; a failed
    // decipher empties them and returns false. Other names: unchanged, true.
    // Keys its own cipher on every call, so loader threads may call it.
    static bool DecipherResource(const std::string& resolvedPath, std::vector<unsigned char>& bytes);
    // Installs DecipherResource as the engine's file read hook. Done when the
    // library is loaded; call again after the engine's file utilities were reset.
    static void InstallResourceReadHook();

    // ---- command channel -------------------------------------------------------
#include "framework/platform/HelpCommands.inc"

    // ---- calls that stand on the services: declared here under the names the
    // screens use, defined with the services (services/HelpServices.cpp), since
    // this layer cannot reach them.
    // Makes the process-wide share request send itself, with the home-page link
    // exactly when the request holds nothing. The two arguments are not applied
    // (callers set the request's fields first).
    static void Share(const std::string& text, const std::string& link);
    // "submit_score" with the platform id of the game's board number and the
    // score in decimal.
    static void SubmitScore(int32_t boardNumber, int32_t score);
    // "enable_achievement" with the platform id of the achievement; a number
    // without an id sends the command alone.
    static void EnableAchievement(int32_t index);
};
