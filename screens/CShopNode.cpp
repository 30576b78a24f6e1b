/*
 * Shows one shop package and takes it through download, update, installation and the move to
 * trash. SetInfo builds the widgets, asks CShopList what the package offers and picks up a
 * transfer already running for its address. OnDownload starts a transfer and Listen routes its
 * callbacks here; completion goes through InstallIfComplete, failure returns to the download
 * button. Show is where the state and the visible widgets change together. Transfers belong to the
 * download manager and outlive the node, so the shared listener map records which node hears each
 * one.
 */
#include "screens/CShopNode.h"

#include <map>

#include "data/PackageData.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Menu.h"
#include "framework/files/Help.h"
#include "framework/net/DownloadMgr.h"
#include "screens/CPackageArchive.h"
#include "screens/CShopList.h"
#include "services/Analytics.h"
#include "services/CAudio.h"
#include "ui/CMenuItemFrame.h"
#include "ui/CMessageBox.h"
#include "ui/CProgressBar.h"

namespace {

void PlayClick() { CAudio::Instance()->PlaySoundFx(CAudio::kClick); }

// The node that listens to each running download. The next shop is built before
// the last one goes, so a node that picked a download up must not lose it to the
// destructor of the node it took it from.
std::map<unsigned, CShopNode*>& Listeners()
{
    static std::map<unsigned, CShopNode*> listeners;
    return listeners;
}

}  // namespace

CShopNode* CShopNode::CreateInstance()
{
    auto* node = new CShopNode();
    node->InitFrame();
    node->autorelease();
    // Joined here and left in the destructor, so CGData is told before the node is gone.
    CGData::Instance().Join(node);
    return node;
}

CShopNode::~CShopNode()
{
    CGData::Instance().Leave(this);
    // The transfer goes on and is still unpacked; only this node stops hearing of it.
    StopListening();
}

// Ends this node's interest in its transfer without stopping it. If node A listens to download 7
// and node B then calls Listen(7), the map names B; A finds that here and leaves B's callbacks
// alone. Without a download id it returns at once, so the completion and failure handlers can call
// it even when no transfer was started.
void CShopNode::StopListening()
{
    if (m_downloadId == 0) return;
    auto it = Listeners().find(m_downloadId);
    if (it != Listeners().end() && it->second == this) {
        Listeners().erase(it);
        Korvo::CDownloadMgr::Instance()->ClearCallback(m_downloadId);
    }
    m_downloadId = 0;
}

std::string CShopNode::ArchivePath(const PackageInfo& package)
{
    return Help::GetExternalWritableFileName(package.name + ".zip");
}

std::string CShopNode::FinalEntry(const PackageInfo& package)
{
    // Keeps only the last path part, slash included: package "Pets" with a picture path ending in
    // "/a.jpg" gives "Pets/a.jpg". The path must contain a slash, since substr throws when given
    // npos.
    const std::string picture = Help::GetCryptFileName(package.GetFileName(1));
    return package.name + picture.substr(picture.find_last_of('/'));
}

bool CShopNode::SetInfo(ve::Sprite* picture, const PackageInfo& package, const TrashCallback& onMovedToTrash)
{
    // The node can be filled again, so it first lets go of the former package's transfer; its
    // callbacks would otherwise act on the new package. The widget pointers are then nulled
    // because removeAllChildren drops what they point to.
    StopListening();
    m_package = package;
    m_onMovedToTrash = onMovedToTrash;
    removeAllChildren();
    m_progress = nullptr;
    m_downloadItem = m_updateItem = m_eraseItem = nullptr;
    m_downloadedMark = m_previewMark = nullptr;
    m_state = kStateNone;
    if (!picture) return false;

    const float w = FrameWidth();
    AddPictureAndTitle(picture);
    m_progress = CProgressBar::Create("frameprogrossbar", 100);
    m_progress->setPosition(ve::Vec2(w / 2.0f, 62.0f));
    m_progress->setVisible(false);
    addChild(m_progress);

    m_downloadItem = CMenuItemFrame::Create("SDownload", [this](ve::Ref*) { OnDownload(); });
    m_updateItem = CMenuItemFrame::Create("SUpdate", [this](ve::Ref*) { OnUpdate(); });
    m_downloadedMark = AddSprite("Downloaded.png", ve::Vec2(w / 2.0f, 40.0f));
    m_previewMark = AddSprite("Preview.png", ve::Vec2(168.0f, 92.0f));
    ve::Menu* menu = ve::Menu::create();
    menu->setPosition(ve::Vec2(w / 2.0f, 36.0f));
    for (CMenuItemFrame* item : {m_downloadItem, m_updateItem}) {
        if (!item) continue;
        item->setPosition(ve::Vec2(0.0f, 0.0f));
        menu->addChild(item);
    }
    addChild(menu);
    AddHdMark();

    // An inner package gets no erase item and no offer: kStateNone hides the buttons, marks and
    // progress bar.
    if (m_package.IsInner()) {
        Show(kStateNone);
        return true;
    }
    if ((m_eraseItem = CreateEraseItem()) != nullptr) menu->addChild(m_eraseItem);

    CLocalPackageData& installed = CLocalPackageData::Instance();
    bool added = false;
    switch (CShopList::OfferOf(m_package, installed, &added)) {
    case CShopList::kUpdate: Show(kStateUpdate); break;
    case CShopList::kDownloaded: Show(kStateDownloaded); break;
    default: Show(kStateDownload); break;
    }
    // OfferOf may enter a package whose pictures are already on the device; the catalogue is
    // written only when that happened.
    if (added) installed.Save();

    // A download started from an earlier visit of the shop reports here now.
    if (m_state == kStateDownload) {
        const unsigned running = Korvo::CDownloadMgr::Instance()->GetId(m_package.GetUrl());
        if (running != 0) {
            Listen(running);
            Show(kStateDownloading);
        }
    }
    return true;
}

CMenuItemFrame* CShopNode::CreateEraseItem()
{
    CMenuItemFrame* item = CMenuItemFrame::Create("erase", [this](ve::Ref*) { OnErase(); });
    if (item) item->setPosition(ve::Vec2(FrameWidth() * -0.5f + 32.0f, 214.0f));
    return item;
}

void CShopNode::OnErase()
{
    ve::Node* parent = getParent();
    // The node must sit in a container that itself sits in the scene; at any other depth the box
    // would get the wrong parent, or none.
    ve::Node* scene = parent ? parent->getParent() : nullptr;
    if (!scene) return;
    // The box lives in the scene, as this node does (a node moved to the trash
    // only hides), so the answer always finds the node.
    CInfoMessageBox<MessageBoxFunction>::CreateInstance(
        "messagebox", scene, "Do you want to move\n" + m_package.GetTitle() + " to trash?",
        [this](void*, int button) { OnEraseAnswer(button); }, "Ok", "Cancel");
}

void CShopNode::OnEraseAnswer(int button)
{
    if (button != 1) return;
    // The callback must leave this node alive, because m_package is read again right after it.
    if (m_onMovedToTrash) m_onMovedToTrash(this);
    Analytics::Event("Trash", "Delete", m_package.name);
}

bool CShopNode::IsPreviewShown() const { return m_previewMark != nullptr && m_previewMark->isVisible(); }

// Sets the state and shows just the widgets that belong to it, hiding the rest; a downloaded
// package has two marks. Null widgets are skipped. The erase item is not touched, so it stays
// visible in each state.
void CShopNode::Show(State state)
{
    m_state = state;
    auto set = [](ve::Node* node, bool shown) {
        if (node) node->setVisible(shown);
    };
    set(m_downloadItem, state == kStateDownload);
    set(m_updateItem, state == kStateUpdate);
    set(m_downloadedMark, state == kStateDownloaded);
    set(m_previewMark, state == kStateDownloaded);
    set(m_progress, state == kStateDownloading);
}

void CShopNode::Listen(unsigned id)
{
    m_downloadId = id;
    // Overwriting the entry takes the transfer over from an earlier node. The callbacks below
    // capture a bare this, which is why the destructor and SetInfo must call StopListening.
    Listeners()[id] = this;
    Korvo::CDownloadMgr* manager = Korvo::CDownloadMgr::Instance();
    manager->SetSuccessCallback(
        id, [this](const std::string& url, const std::string& path) { OnDownloadComplete(url, path); });
    manager->SetErrorCallback(
        id, [this](const std::string& url, Korvo::DownloadUnit::ErrorCode code) { OnDownloadFail(url, code); });
    manager->SetProgressCallback(id, [this](const std::string& url, int64_t expected, int64_t received) {
        OnDownloadProgress(url, expected, received);
    });
}

void CShopNode::OnDownload()
{
    PlayClick();
    const std::string url = m_package.GetUrl();
    if (m_package.IsBuiltIn()) {
        // Its pictures ship with the app: only its save folder is missing.
        Help::CreateDir(m_package.GetSaveDirName());
        // No transfer takes place, so the completion handler is called directly and checks the
        // pictures as it does after a real download.
        OnDownloadComplete(url, ArchivePath(m_package));
        return;
    }
    if (url.empty()) {  // a list address that is not http(s)
        OnDownloadFail(url, Korvo::DownloadUnit::kErrorTransfer);
        return;
    }
    Korvo::CDownloadMgr* manager = Korvo::CDownloadMgr::Instance();
    // Started without callbacks; Listen sets them below, by the same path that SetInfo uses for a
    // transfer already running.
    const unsigned id = manager->Download(url, ArchivePath(m_package), nullptr, nullptr, nullptr, false);
    // The check captures a copy of the name instead of this, since the transfer may finish after
    // the node is destroyed.
    const std::string name = m_package.name;
    manager->SetArchiveCheck(id, [name](const std::string& path) { return CPackageArchive::Check(name, path); });
    manager->SetFinalEntry(id, FinalEntry(m_package));
    Listen(id);
    Show(kStateDownloading);
}

void CShopNode::OnUpdate()
{
    PlayClick();
    OnDownload();
}

void CShopNode::OnDownloadProgress(const std::string&, int64_t expected, int64_t received)
{
    // With 2000 bytes expected, 500 received give 25. If the server names no size, the listed
    // archive size takes its place.
    const int percent = CShopList::Percent(expected, received, m_package.GetZipFileSize());
    if (m_progress && !m_progress->isVisible()) Show(kStateDownloading);
    if (m_progress) m_progress->SetVal(percent);
}

void CShopNode::OnDownloadComplete(const std::string& url, const std::string&)
{
    StopListening();
    InstallIfComplete();
    Analytics::Event("download", url, "ok");
}

void CShopNode::InstallIfComplete()
{
    // A finished transfer alone does not count as installed: unless the check gives 2, the
    // catalogue stays unchanged and the download button returns.
    if (m_package.Check() != 2) {
        Show(kStateDownload);
        return;
    }
    CLocalPackageData& installed = CLocalPackageData::Instance();
    installed.Add(m_package);  // replaces an older entry of the name
    installed.Save();
    Show(kStateDownloaded);
}

void CShopNode::OnDownloadFail(const std::string& url, Korvo::DownloadUnit::ErrorCode)
{
    StopListening();
    ve::platform::messageBox("Download " + m_package.name + " failed, please try again later!", kFailTitle);
    // Reports the last percent the bar was given, or 0 when there is no bar.
    const int percent = m_progress ? m_progress->GetVal() : 0;
    Show(kStateDownload);
    Analytics::Event("download", url, percent);
}
