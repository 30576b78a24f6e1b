// CEnviroment: what the platform side hands over at start (folders, package
// name, user identifiers, language) and the screen size.
#pragma once

#include <string>
#include <vector>

// One process-wide record. Written by the native entries, read by the rest of
// the game; no field is locked, so the platform side hands the environment
// over before the game reads it (at start).
class CEnviroment {
public:
    // The one instance, built on first use.
    static CEnviroment* Instance();

    CEnviroment(const CEnviroment&) = delete;
    CEnviroment& operator=(const CEnviroment&) = delete;

    // Fills the environment from six NUL-terminated texts (null reads as ""):
    // the folders get a trailing "/" when not empty; userIds is split on the
    // bytes 0x01 0x02 (pieces trimmed of blanks, empty ones read "empty");
    // the resource path becomes "Resources/" and is appended to the engine's
    // search paths. Also switches off the engine's missing-file notice.
    // Main thread.
    void Init(const char* externalStorageDir, const char* writeDir, const char* packageName, const char* userIds,
              const char* appId, const char* language);

    // "Resources/" after Init, empty before.
    std::string GetResourcePath() const { return m_resourcePath; }
    std::string GetPackageName() const { return m_packageName; }
    std::string GetAppID() const { return m_appId; }
    std::string GetLanguage() const { return m_language; }
    std::string GetAppType() const { return m_appType; }
    // The folders, each ending in "/" (or empty before the platform reported).
    std::string GetExternalStorageDir() const { return m_externalStorageDir; }
    std::string GetWriteDir() const { return m_writeDir; }
    // External storage folder + package name + "/".
    std::string GetSelfStorageDir() const;
    // Writable folder + name.
    std::string GetWritableFile(const std::string& name) const;
    // The first user identifier, or the build's default identifier when the
    // platform gave none.
    std::string GetUserID() const;
    std::vector<std::string> GetUserIDs() const { return m_userIds; }
    // The HD flag (always 1).
    int IsHd() const { return m_hd; }

    // ---- screen size and layout scales --------------------------------------
    // The screen size in pixels as the platform reports it. Sizes that are not
    // positive are ignored (they would give no proportions). Otherwise stores
    // them, sets the integer scale to 2 and derives the layout scales; then,
    // when the engine has a view whose frame orientation differs from the
    // landscape option, resizes the frame to the size, sets the design
    // resolution (960 x 640 when wider than high, else 640 x 960, exact fit)
    // and queues event 258 (1 when wider than high, else 0). Main thread.
    void SetScreenSize(int width, int height);
    // What the native screen-size entry calls (installed as its handler when
    // the library is loaded): SetScreenSize on the one instance. Main thread.
    static void OnScreenSizeReported(int width, int height);
    // Derives both layout scales again from the stored size, for a caller that
    // changed the landscape option. Main thread.
    void FixScale();
    // 1 until the first screen-size report, 2 afterwards.
    int GetScale() const { return m_scale; }
    // The layout scales: both in (0, 1], one of them exactly 1. A node whose
    // X and Y scales are multiplied by them keeps its true proportions on the
    // stretched design area.
    float GetScaleX() const { return m_scaleX; }
    float GetScaleY() const { return m_scaleY; }
    // The stored screen size (0 x 0 before the first report).
    int GetScreenWidth() const { return m_screenWidth; }
    int GetScreenHeight() const { return m_screenHeight; }

    // Stores the banner height (and logs it).
    void SetSmartBannerHeight(int height);
    // The stored banner height plus 2.
    int GetSmartBannerHeight() const { return m_bannerHeight + 2; }
    void SetAppType(const std::string& type) { m_appType = type; }

    // The user-identifier split of Init, on its own.
    static std::vector<std::string> SplitUserIds(const std::string& text);

private:
    CEnviroment() = default;
    ~CEnviroment() = default;

    std::string m_externalStorageDir;
    std::string m_writeDir;
    std::string m_packageName;
    std::string m_appId;
    std::vector<std::string> m_userIds;
    std::string m_resourcePath;
    std::string m_language;
    std::string m_appType;
    // The screen size and the layout scales derived from it; set by the
    // screen-size report.
    int m_scale = 1;
    int m_hd = 1;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    int m_screenWidth = 0;
    int m_screenHeight = 0;
    int m_bannerHeight = 0;
};
