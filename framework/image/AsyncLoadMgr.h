// CAsyncLoadMgr: background loading of sprite sheets and pictures, with counts of the
// loads started and finished (the splash screen's progress).
#pragma once

#include <functional>
#include <string>

#include "framework/fund/Singleton.h"

namespace ve {
class Texture2D;
}  // namespace ve

// Pictures load on the engine texture cache's loader thread; every completion runs
// on the main thread as the director runs its frames. A load whose picture cannot be
// loaded still finishes (it adds no frames), so a missing sheet never keeps
// IsCompleted false. Names go to the engine unchanged (".cpt" names are deciphered
// by its reader). Main thread only.
class CAsyncLoadMgr : public fund::Singleton<CAsyncLoadMgr> {
public:
    using PlistCallback = std::function<void(const std::string& plist, const std::string& picture)>;
    // Receives the texture, or null when the picture did not load.
    using ImageCallback = std::function<void(ve::Texture2D* texture)>;

    // Counted: loads the sheet picture, then adds the frames of the property list to
    // the engine's sprite-frame cache with it. Returns the new total count.
    int AddPlist(const std::string& plist, const std::string& picture);
    // Not counted: the same load, then the callback (when set) with (plist, picture).
    void AddPlist(const std::string& plist, const std::string& picture, const PlistCallback& callback);
    // Counted: loads the picture into the texture cache. Returns the new total count.
    int AddImage(const std::string& picture);
    // Not counted: loads the picture and hands the texture to the callback.
    void AddImage(const std::string& picture, const ImageCallback& callback);

    int GetCompleteCount() const { return m_completeCount; }
    int GetTotalCount() const { return m_totalCount; }
    // True when every counted load has finished (also when none was started).
    bool IsCompleted() const { return m_completeCount == m_totalCount; }

private:
    friend class fund::Singleton<CAsyncLoadMgr>;
    CAsyncLoadMgr() = default;
    ~CAsyncLoadMgr() = default;

    // Loads the picture, adds the sheet's frames when it loaded, then calls done.
    static void LoadSheet(const std::string& plist, const std::string& picture, const std::function<void()>& done);

    int m_totalCount = 0;
    int m_completeCount = 0;
};
