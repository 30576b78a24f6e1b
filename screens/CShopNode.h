// CShopNode: one entry of the shop grid: the package picture, its title and,
// against the installed catalogue, Download, Update or Downloaded with the
// Preview mark, or a progress bar while the archive downloads. An erase item
// moves the entry to the trash after the player confirms.
//
// A download fetches the package archive into the external writable folder,
// where the download manager unpacks it; the archive is unpacked only when it
// can hold nothing but the package's own pictures (CPackageArchive), and whole
// beside the package's folder before its files move in, the first picture last.
// Files of the folder that are not in the archive (records, saves) stay. Then the
// descriptor enters the installed catalogue. Main thread only: the download
// callbacks arrive on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/net/DownloadUnit.h"
#include "screens/CPackageEntryNode.h"

class CMenuItemFrame;
class CProgressBar;

namespace ve {
class Menu;
}

class CShopNode : public CPackageEntryNode {
public:
    using TrashCallback = std::function<void(CShopNode*)>;

    // What the node shows (its children's visibility follows).
    enum State { kStateNone, kStateDownload, kStateUpdate, kStateDownloaded, kStateDownloading };

    static constexpr const char* kFailTitle = "Vestro Puzzles";

    // A new autoreleased node showing the frame "packageframe2.png", no children.
    static CShopNode* CreateInstance();
    ~CShopNode() override;

    // Fills the node with the picture (scaled to 200 wide), the title, the
    // items and marks, and decides its state; picks up a download of the
    // package that is still running. False, with nothing added, for a null
    // picture.
    bool SetInfo(ve::Sprite* picture, const PackageInfo& package, const TrashCallback& onMovedToTrash);
    // The erase item at the upper-left corner (node-local (32, 250)).
    CMenuItemFrame* CreateEraseItem();

    // The clicks of the Download and Update items.
    virtual void OnDownload();
    virtual void OnUpdate();

    // The download manager's callbacks.
    void OnDownloadComplete(const std::string& url, const std::string& path);
    void OnDownloadFail(const std::string& url, Korvo::DownloadUnit::ErrorCode code);
    void OnDownloadProgress(const std::string& url, int64_t expected, int64_t received);

    bool IsPreviewShown() const;
    State GetState() const { return m_state; }
    unsigned GetDownloadId() const { return m_downloadId; }
    CProgressBar* GetProgressBar() const { return m_progress; }
    CMenuItemFrame* GetDownloadItem() const { return m_downloadItem; }
    CMenuItemFrame* GetUpdateItem() const { return m_updateItem; }
    CMenuItemFrame* GetEraseItem() const { return m_eraseItem; }

    // Where the package archive is stored while it downloads: external
    // writable folder + name + ".zip".
    static std::string ArchivePath(const PackageInfo& package);
    // The archive entry moved into place last when the package installs: its
    // first picture ("<name>/1.jpg.cpt"). The package check takes a folder
    // without it for not installed, so a process killed during the install never
    // leaves a folder that passes for a whole package.
    static std::string FinalEntry(const PackageInfo& package);

private:
    CShopNode() = default;

    void Show(State state);
    void Listen(unsigned id);
    // Stops hearing of the download, clearing its callbacks unless a newer node
    // listens to it now.
    void StopListening();
    void OnErase();
    void OnEraseAnswer(int button);
    void InstallIfComplete();

    CProgressBar* m_progress = nullptr;  // children
    CMenuItemFrame* m_downloadItem = nullptr;
    CMenuItemFrame* m_updateItem = nullptr;
    CMenuItemFrame* m_eraseItem = nullptr;
    ve::Sprite* m_downloadedMark = nullptr;
    ve::Sprite* m_previewMark = nullptr;
    unsigned m_downloadId = 0;
    TrashCallback m_onMovedToTrash;
    State m_state = kStateNone;
};
