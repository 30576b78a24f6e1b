#pragma once
// Finding and reading files: search paths, the packaged assets folder, the
// writable folder and a read hook that may transform file bytes.
//
// The setters are main-thread only (set them up before loader threads start);
// the lookups and reads may be called on any thread.

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace ve {

class FileUtils {
public:
    /** Called with the resolved path and the bytes read; may change the bytes.
     *  Returning false fails the read (the bytes are emptied). Called on the
     *  reading thread, so it must be thread-safe. */
    using ReadHook = std::function<bool(const std::string& resolvedPath, std::vector<unsigned char>& bytes)>;

    static FileUtils* getInstance();

    /** Appends a search path ("/" added when missing). Relative paths resolve
     *  inside the assets root. A path already listed is not added again. */
    void addSearchPath(const std::string& path);
    void setSearchPaths(const std::vector<std::string>& paths);
    /** The search paths as given (each ending with "/"). */
    std::vector<std::string> getSearchPaths() const;
    /** The packaged assets folder ("/" appended when missing). */
    void setAssetsRoot(const std::string& path);
    std::string getAssetsRoot() const;
    /** The folder for the game's own files ("/" appended when missing). */
    void setWritablePath(const std::string& path);
    /** Ends with "/"; the current folder ("./") until set. */
    std::string getWritablePath() const;

    /** An absolute name as it is when it exists; otherwise the first search
     *  path (then the assets root) holding a regular file of that name; ""
     *  when nowhere. A name with ".." parts is looked up as it is. */
    std::string fullPathForFilename(const std::string& name) const;
    /** Whether the name resolves to a regular file. */
    bool isFileExist(const std::string& name) const;
    /** Whether the path (absolute, or under the assets root) is a folder. */
    bool isDirectoryExist(const std::string& path) const;
    bool isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }
    /** Creates a folder and its missing parents; true when it exists afterwards. */
    bool createDirectory(const std::string& path) const;
    /** Removes a file; false when it could not be removed. */
    bool removeFile(const std::string& path) const;
    /** Renames (moves) a file, replacing the target; false on failure. */
    bool renameFile(const std::string& from, const std::string& to) const;
    /** Size in bytes of the resolved file, -1 when missing. */
    long long getFileSize(const std::string& name) const;

    /** Reads the whole resolved file, then passes it through the read hook.
     *  False (out empty) for a missing or unreadable file or when the hook fails. */
    bool getContents(const std::string& name, std::vector<unsigned char>& out) const;
    /** The bytes as getContents gives them; empty on failure. */
    std::vector<unsigned char> getDataFromFile(const std::string& name) const;
    /** The bytes as text; "" on failure. */
    std::string getStringFromFile(const std::string& name) const;
    /** Writes bytes to a path (no hook), replacing the file; false on failure. */
    bool writeDataToFile(const std::vector<unsigned char>& data, const std::string& path) const;
    bool writeStringToFile(const std::string& text, const std::string& path) const;

    /** Installs (or clears with {}) the read hook. */
    void setReadHook(ReadHook hook);

    /** Whether missing files are announced (no effect on the desktop). */
    void setPopupNotify(bool notify) { _popupNotify = notify; }
    bool isPopupNotify() const { return _popupNotify; }

    /** Forgets search paths, the assets root, the writable path and the hook (tests). */
    void reset();

private:
    FileUtils() = default;
    static std::string withSlash(const std::string& path);
    std::string resolveDir(const std::string& searchPath) const;

    mutable std::mutex _mutex;
    std::vector<std::string> _searchPaths;
    std::string _assetsRoot;
    std::string _writablePath;
    ReadHook _readHook;
    bool _popupNotify = true;
};

}  // namespace ve
