// Downloading a package from the shop against the stand-in server tree served on
// the loopback: the list, the archive, the unpacking into the external writable
// folder, the catalogue entry; failures and hostile archives install nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "data/GData.h"
#include "data/InprogressMgr.h"
#include "data/PackageData.h"
#include "framework/files/PackageWriter.h"
#include "framework/net/DownloadMgr.h"
#include "framework/platform/Globaldef.h"
#include "play/grid/Mode1PlayScene.h"
#include "screens/CPackageNode.h"
#include "screens/CPackageScene.h"
#include "screens/CShopNode.h"
#include "screens/CShopScene.h"
#include "shell/CSceneRegistry.h"
#include "tests/screens/ShopTestSupport.h"
#include "tests/support/ZipFixture.h"
#include "ui/CMenuItemFrame.h"
#include "ui/CProgressBar.h"

using shop_test::ServerEntry;
using shop_test::ServerTreeDir;
using shop_test::ShopFixture;

namespace {

// Takes shop nodes through whole downloads: a catalogue entry is put in place, the server gets an
// answer for its address, a menu item is activated and frames are pumped until the node leaves the
// downloading state. The outcome is then read from the node, the files under X(), the messages
// sent and the local catalogue. The remote and local catalogues are shared singletons, and their
// entries must stand before OpenShop, since they decide whether a node offers a download or an
// update. The tests of the shipped package also reload both catalogues from their files.
constexpr const char* kRequestPath = "/vestro/file.php";

// Finds the first node of that package name, or null when the shop has none. The node belongs to
// its shop, so the pointer is of no use once another scene is shown.
CShopNode* NodeOf(CShopScene* shop, const std::string& name)
{
    for (CShopNode* node : shop->GetNodes())
        if (node->GetPackage().name == name) return node;
    return nullptr;
}

std::string ReadTree(const std::string& rel)
{
    // The string is built from the byte range, so zero bytes inside an archive do not cut it
    // short.
    testsupport::Bytes bytes = testsupport::ReadRaw(ServerTreeDir() + "/" + rel);
    return std::string(bytes.begin(), bytes.end());
}

// True for folders as well as files; the tests ask for both.
bool Exists(const std::string& path) { return std::filesystem::exists(path); }

}  // namespace

class shop_Download : public ShopFixture {
protected:
    // The package's archive answers exactly its request (path and query).
    void ServeArchive(const PackageInfo& package, const std::string& body)
    {
        const std::string url = package.GetUrl();
        // The cut below goes by length alone, so the address must first be shown to start with the
        // server's base.
        ASSERT_EQ(url.compare(0, server->baseUrl().size(), server->baseUrl()), 0) << url;
        server->addFile(url.substr(server->baseUrl().size()), body);
    }
    // The server's list, fetched as the game fetches it.
    void FetchServerList()
    {
        ServeTree();
        CRemotePackageData& remote = CRemotePackageData::Instance();
        // The answer arrives over later frames, so the version is polled. Version 2 is that of the
        // server's list, not of a package in it.
        remote.Download();
        ASSERT_TRUE(PumpUntil([&] { return remote.GetVersion() == 2; })) << "the tree's list arrives";
    }
    CShopScene* OpenShop()
    {
        // Showing the shop replaces the running scene, so each call builds nodes afresh from the
        // catalogues as they are now.
        auto* shop = static_cast<CShopScene*>(CShopScene::Create(&callback, 0));
        Show(shop);
        return shop;
    }
    // Success and failure both end the wait, so callers still have to check which state was
    // reached.
    static bool Settled(CShopNode* node) { return node->GetState() != CShopNode::kStateDownloading; }
};

TEST_F(shop_Download, AnUpdateFromTheServerTreeReplacesThePicturesAndKeepsRecordsAndSaves)
{
    FetchServerList();
    ASSERT_NE(CRemotePackageData::Instance().Find("Birds"), nullptr);
    // A copy: the catalogue reloads itself when a later list answer arrives.
    const PackageInfo birdsListed = *CRemotePackageData::Instance().Find("Birds");
    // Points at the local copy, so it stays valid through all the pumping below.
    const PackageInfo* listed = &birdsListed;
    EXPECT_TRUE(Exists(X() + "Info/Birds.jpg.cpt")) << "the list archive brings the info pictures";
    PackageInfo older = *listed;
    // One version below the listed one is enough to make the node offer an update.
    older.version = listed->version - 1;
    older.count = 5;
    CLocalPackageData::Instance().Add(older);
    testsupport::MakeDir(X() + "Birds");
    // The contents are no real records or saves; they only have to come back byte for byte after
    // the update.
    ASSERT_TRUE(testsupport::WriteRaw(X() + "Birds/save.dat", std::string("records")));
    ASSERT_TRUE(testsupport::WriteRaw(X() + "Birds/0_0_3_1.sav", std::string("a game")));
    ServeArchive(*listed, ReadTree("vestro/file/Birds.zip"));
    testsupport::HttpTestServer::Behavior slow;
    // A pause of 15 ms for each chunk of 96 KiB keeps the download running long enough to see the
    // bar part way.
    slow.chunkDelayMs = 15;
    slow.chunkSize = 96 * 1024;
    // The behaviour is set for the path alone, while the archive itself is found by path and
    // query.
    server->setBehavior(kRequestPath, slow);

    CShopScene* shop = OpenShop();
    Screenshot("shop_before_download");
    CShopNode* birds = NodeOf(shop, "Birds");
    ASSERT_EQ(birds->GetState(), CShopNode::kStateUpdate);
    birds->GetUpdateItem()->activate();
    // Read without a frame in between: the state has to change inside activate().
    EXPECT_EQ(birds->GetState(), CShopNode::kStateDownloading);
    // Settled is the second way out. Without it, a download that ended before a frame saw 30 on
    // the bar would leave this waiting in vain.
    ASSERT_TRUE(PumpUntil([&] { return birds->GetProgressBar()->GetVal() >= 30 || Settled(birds); }));
    Screenshot("shop_downloading");
    ASSERT_TRUE(PumpUntil([&] { return Settled(birds); }));

    EXPECT_EQ(birds->GetState(), CShopNode::kStateDownloaded);
    EXPECT_TRUE(birds->IsPreviewShown());
    // Each picture comes as two files, n.jpg.cpt and sn.jpg.cpt, and both have to be there.
    for (int n = 1; n <= listed->TotalCount(); ++n) {
        EXPECT_TRUE(Exists(X() + "Birds/" + std::to_string(n) + ".jpg.cpt")) << n;
        EXPECT_TRUE(Exists(X() + "Birds/s" + std::to_string(n) + ".jpg.cpt")) << n;
    }
    EXPECT_FALSE(Exists(X() + "Birds.zip")) << "the archive goes once unpacked";
    EXPECT_EQ(testsupport::ReadRaw(X() + "Birds/save.dat"), testsupport::Bytes({'r', 'e', 'c', 'o', 'r', 'd', 's'}));
    EXPECT_TRUE(Exists(X() + "Birds/0_0_3_1.sav"));
    // A second catalogue object, loaded from disk, shows that the entry was saved and not just
    // kept in the singleton.
    CLocalPackageData saved;
    saved.Load();
    // Points into saved, which therefore has to live until the entry is handed to SetPackage
    // below.
    const PackageInfo* entry = saved.Find("Birds");
    ASSERT_NE(entry, nullptr) << "the catalogue file holds the package";
    EXPECT_EQ(entry->version, listed->version) << "the older entry was replaced";
    EXPECT_EQ(entry->TotalCount(), listed->TotalCount());
    EXPECT_TRUE(SentCommand(Event("download", listed->GetUrl(), "ok")));
    // The list was fetched earlier, so the last request is the one for the archive.
    EXPECT_EQ(server->lastRequest().path, kRequestPath);
    EXPECT_NE(server->lastRequest().query.find("name=Birds&ishd=1&app=com.vestro.puzzle"), std::string::npos);
    Screenshot("shop_after_download");

    // On to the package screen, which shows the new package from the catalogue,
    // and into play with its first picture.
    auto* packages = new CPackageScene(&callback);
    packages->autorelease();
    Show(packages);
    bool tile = false;
    for (CPackageNode* node : packages->GetTiles()) tile |= node->GetPackage().name == "Birds";
    EXPECT_TRUE(tile) << "the package screen has a tile of the downloaded package";
    Screenshot("packages_after_download");
    CGData& choice = CGData::Instance();
    // The whole choice is set before the factory runs, because the play scene is given only the
    // callback and a number.
    choice.SetPackage(*entry);
    choice.SetMode(Globaldef::MODE_SWITCH);
    choice.SetPieceCount(3);
    choice.SetLevel(1);
    choice.SetParamEx(0);
    const SceneFactory play = CSceneRegistry::FindPlay(Globaldef::MODE_SWITCH);
    ASSERT_NE(play, nullptr);
    // The cast also checks that the registry gives the switch mode this very scene class.
    auto* scene = dynamic_cast<Mode1::CPlayScene*>(play(&callback, 0));
    ASSERT_NE(scene, nullptr);
    Show(scene);
    // The game names the picture without the .cpt that the file carries on disk.
    EXPECT_EQ(scene->GetPicName(), X() + "Birds/1.jpg");
    // A piece count of 3 is the side of the grid, so 3 x 3 = 9 pieces.
    EXPECT_EQ(scene->GetPieceMgr()->GetCount(), 9) << "the downloaded picture is cut into the switch puzzle";
    Screenshot("play_after_download");
}

TEST_F(shop_Download, FailuresShowTheBoxAndInstallNothing)
{
    const PackageInfo birds = ServerEntry("Birds", 1, 2, 1);
    std::string goodArchive;
    ASSERT_TRUE(
        testsupport::ZipBytes({{"Birds/", ""}, {"Birds/1.jpg.cpt", "a"}, {"Birds/2.jpg.cpt", "b"}}, &goodArchive));
    // Adds entries behind a complete good archive, so that the added entry is the only reason to
    // refuse it.
    auto hostile = [](std::vector<testsupport::ZipEntry> extra) {
        std::vector<testsupport::ZipEntry> entries = {
            {"Birds/", ""}, {"Birds/1.jpg.cpt", "a"}, {"Birds/2.jpg.cpt", "b"}};
        entries.insert(entries.end(), extra.begin(), extra.end());
        std::string bytes;
        EXPECT_TRUE(testsupport::ZipBytes(entries, &bytes));
        return bytes;
    };
    testsupport::HttpTestServer::Behavior notFound;
    notFound.notFound = true;
    testsupport::HttpTestServer::Behavior cut;
    // A zip's local header takes 30 bytes and the name Birds/ another 6, so 40 bytes end the body
    // just after the first entry.
    cut.cutAfter = 40;
    // Each row names a file that would appear if its archive were installed. The last one names a
    // good picture instead of the added save, which shows that one refused entry keeps the rest of
    // the archive out too.
    const struct {
        const char* what;
        std::string body;
        testsupport::HttpTestServer::Behavior behavior;
        const char* mustNotExist;
    } cases[] = {
        {"404", goodArchive, notFound, "Birds/1.jpg.cpt"},
        {"cut body", goodArchive, cut, "Birds/1.jpg.cpt"},
        {"not an archive", "<html>busy</html>", {}, "Birds/1.jpg.cpt"},
        {"a record file outside", hostile({{"save.dat", "evil"}}), {}, "save.dat"},
        {"another folder", hostile({{"OwnPicture/1.zjg", "evil"}}), {}, "OwnPicture/1.zjg"},
        {"its own record file", hostile({{"Birds/save.dat", "evil"}}), {}, "Birds/save.dat"},
        {"a save", hostile({{"Birds/0_0_3_2.sav", "evil"}}), {}, "Birds/1.jpg.cpt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every round starts with a single entry for Birds, so nothing of the round before decides
        // the state of the node.
        CRemotePackageData::Instance().Reset();
        CRemotePackageData::Instance().Add(birds);
        ServeArchive(birds, c.body);
        server->setBehavior(kRequestPath, c.behavior);
        // The box of the previous round would otherwise satisfy the check below.
        sent.clear();
        CShopScene* shop = OpenShop();
        CShopNode* node = NodeOf(shop, "Birds");
        // Also shows that the round before left no entry in the local catalogue, which would have
        // changed the state.
        ASSERT_EQ(node->GetState(), CShopNode::kStateDownload);
        node->GetDownloadItem()->activate();
        ASSERT_TRUE(PumpUntil([&] { return Settled(node); }));

        // After a failure the node offers the download again, with the bar hidden.
        EXPECT_EQ(node->GetState(), CShopNode::kStateDownload);
        EXPECT_FALSE(node->GetProgressBar()->isVisible());
        ASSERT_FALSE(sent.empty());
        // Other messages may be sent as well, so any one of them may be the box.
        bool boxShown = false;
        for (const auto& s : sent)
            boxShown |= s.title == "Vestro Puzzles" && s.text == "Download Birds failed, please try again later!";
        EXPECT_TRUE(boxShown);
        EXPECT_EQ(CLocalPackageData::Instance().Find("Birds"), nullptr);
        EXPECT_FALSE(Exists(X() + c.mustNotExist));
        // The archive must not stay behind after a failure either.
        EXPECT_FALSE(Exists(X() + "Birds.zip"));
        server->clearBehavior(kRequestPath);
    }
}

TEST_F(shop_Download, AShippedPackageCompletesAtOnceWithoutTheNetwork)
{
    PackageInfo shipped = ServerEntry("Countryside", 1, 14, 1);
    // The location makes this a shipped package, whose pictures need no download.
    shipped.location = "memory";
    CRemotePackageData::Instance().Add(shipped);
    CShopScene* shop = OpenShop();
    CShopNode* node = NodeOf(shop, "Countryside");
    ASSERT_EQ(node->GetState(), CShopNode::kStateDownload) << "removed from the device's catalogue";
    // Taken before the activation and compared after five more frames, so a request that starts
    // late is noticed too.
    const int requests = server->requestCount();
    node->GetDownloadItem()->activate();
    // No frame runs in between, so the download has to complete inside activate().
    EXPECT_EQ(node->GetState(), CShopNode::kStateDownloaded);
    EXPECT_NE(CLocalPackageData::Instance().Find("Countryside"), nullptr);
    EXPECT_TRUE(Exists(X() + "Countryside")) << "its save folder";
    EXPECT_TRUE(SentCommand(Event("download", shipped.GetUrl(), "ok")));
    Frames(5);
    EXPECT_EQ(server->requestCount(), requests);
}

TEST_F(shop_Download, ANewShopPicksUpADownloadStillRunning)
{
    const PackageInfo flowers = ServerEntry("Flower_Fields", 2, 18);
    CRemotePackageData::Instance().Add(flowers);
    ServeArchive(flowers, ReadTree("vestro/file/Flower_Fields.zip"));
    testsupport::HttpTestServer::Behavior slow;
    // Slower than in the update test, 40 ms for each 64 KiB, so that the download outlasts the
    // change of shops.
    slow.chunkDelayMs = 40;
    slow.chunkSize = 64 * 1024;
    server->setBehavior(kRequestPath, slow);

    CShopScene* first = OpenShop();
    NodeOf(first, "Flower_Fields")->GetDownloadItem()->activate();
    // Kept by value, because the node it comes from goes with the first shop.
    const unsigned id = NodeOf(first, "Flower_Fields")->GetDownloadId();
    // Two ids of 0 would be equal below and prove nothing.
    ASSERT_NE(id, 0u);
    Frames(3);
    CShopScene* second = OpenShop();  // the first shop goes with its nodes
    CShopNode* node = NodeOf(second, "Flower_Fields");
    EXPECT_EQ(node->GetState(), CShopNode::kStateDownloading);
    // The same id means that the new node joined the running download and did not start another.
    EXPECT_EQ(node->GetDownloadId(), id);
    // The node that started the download is gone, so its end has to reach the one that took it
    // over.
    ASSERT_TRUE(PumpUntil([&] { return Settled(node); }));
    EXPECT_EQ(node->GetState(), CShopNode::kStateDownloaded);
    EXPECT_NE(CLocalPackageData::Instance().Find("Flower_Fields"), nullptr);
}

// A shipped package (Sea_and_Sky, version 1 in the assets' list) that the server
// lists too: the catalogue joins the shipped list and the server's, written here
// as the list archive leaves it in the external writable folder.
class shop_ShippedOnTheServer : public shop_Download {
protected:
    // Has to be a package of the assets' own list, or Shipped() finds nothing.
    static constexpr const char* kName = "Sea_and_Sky";

    void ListOnTheServer(const PackageInfo& entry)
    {
        // The first block carries the version of the list, the second describes one package as
        // key=value pairs parted by commas.
        std::ostringstream list;
        list << "Info {\nversion=2\n}\nPackage {\n\tid=2,name=" << entry.name << ",count=" << entry.count
             << ",procount=0,version=" << entry.version << ",price=0,location=" << entry.location
             << ",url=,hd=" << entry.hd << "\n}\n";
        const std::string text = list.str();
        ASSERT_TRUE(PackageWriter::WriteEnciphered(X() + "Info/remotepackage.txt.cpt",
                                                   PackageWriter::Bytes(text.begin(), text.end())));
        // The singletons may hold lists loaded earlier, so the new file counts only after they are
        // loaded again.
        Restart();
    }
    // The catalogues as a new run of the game loads them.
    static void Restart()
    {
        // Each catalogue is emptied before it loads, so whatever a test finds afterwards comes
        // from the files. Entries that were not saved are lost here, and pointers taken earlier
        // must not be used again.
        CRemotePackageData::Instance().Reset();
        CRemotePackageData::Instance().Load();
        CLocalPackageData::Instance().Reset();
        CLocalPackageData::Instance().Load();
    }
    static const PackageInfo* Shipped()
    {
        // The server's entry may have the same name, so the name alone does not settle it. Next()
        // takes no argument: the catalogue itself keeps the position, and a second walk must not
        // start inside this one.
        for (PackageInfo* e = CRemotePackageData::Instance().First(0); e; e = CRemotePackageData::Instance().Next())
            if (e->name == kName && e->IsBuiltIn()) return e;
        return nullptr;
    }
    // The package's records and an unfinished game in its save folder.
    void WriteRecordsAndSave()
    {
        testsupport::MakeDir(X() + kName);
        ASSERT_TRUE(testsupport::WriteRaw(X() + kName + "/save.dat", std::string("records")));
        ASSERT_TRUE(testsupport::WriteRaw(X() + kName + "/0_0_3_1.sav", std::string("a game")));
    }
    void ExpectRecordsAndSaveKept()
    {
        EXPECT_EQ(testsupport::ToText(testsupport::ReadRaw(X() + kName + "/save.dat")), "records");
        EXPECT_EQ(testsupport::ToText(testsupport::ReadRaw(X() + kName + "/0_0_3_1.sav")), "a game");
        // Asks the game's own lookup as well: a save that is on disk but not found under 0, 3, 1,
        // 0 would be lost to the player. These numbers have to match the name 0_0_3_1.sav.
        EXPECT_TRUE(InprogressData(0, 3, 1, 0, kName).SaveFileExist(0)) << "the unfinished game still finds its save";
    }
};

TEST_F(shop_ShippedOnTheServer, ANewerServerVersionOffersUpdateWhichInstallsItForGood)
{
    const PackageInfo newer = ServerEntry(kName, 2, 3);
    // An ASSERT inside a helper leaves only the helper; this wrapper ends the test as well.
    ASSERT_NO_FATAL_FAILURE(ListOnTheServer(newer));
    ASSERT_NE(Shipped(), nullptr) << "the assets ship the package";
    ASSERT_EQ(Shipped()->version, 1);
    // Installs the shipped version 1, so that the server's version 2 is an update and not a first
    // download.
    CLocalPackageData::Instance().Add(*Shipped());
    CLocalPackageData::Instance().Save();
    ASSERT_NO_FATAL_FAILURE(WriteRecordsAndSave());
    std::string archive;
    // The folder's own entry is needed for the archive to unpack. The file contents are plain
    // words, enough to compare the bytes later.
    ASSERT_TRUE(testsupport::ZipBytes({{std::string(kName) + "/", ""},
                                       {std::string(kName) + "/1.jpg.cpt", "one"},
                                       {std::string(kName) + "/2.jpg.cpt", "two"},
                                       {std::string(kName) + "/3.jpg.cpt", "three"}},
                                      &archive));
    ServeArchive(newer, archive);

    for (bool landscape : {true, false}) {
        // Set before the shop is opened, so that the screen is built for this orientation.
        SetLandscape(landscape);
        CShopScene* shop = OpenShop();
        ASSERT_NE(NodeOf(shop, kName), nullptr);
        EXPECT_EQ(NodeOf(shop, kName)->GetPackage().version, 2) << "one node, holding the newest entry";
        EXPECT_EQ(NodeOf(shop, kName)->GetState(), CShopNode::kStateUpdate);
        Screenshot(std::string("shop_update_shipped_") + (landscape ? "landscape" : "portrait"));
    }
    SetLandscape(true);
    // The shops of the loop are gone with their nodes, so the update runs on a new one.
    CShopScene* shop = OpenShop();
    CShopNode* node = NodeOf(shop, kName);
    int count = 0;
    for (CShopNode* n : shop->GetNodes()) count += n->GetPackage().name == kName;
    EXPECT_EQ(count, 1) << "the name is listed once";
    node->GetUpdateItem()->activate();
    ASSERT_TRUE(PumpUntil([&] { return Settled(node); }));

    EXPECT_EQ(node->GetState(), CShopNode::kStateDownloaded);
    EXPECT_EQ(server->lastRequest().path, kRequestPath) << "the server's archive was fetched";
    EXPECT_NE(server->lastRequest().query.find(std::string("name=") + kName), std::string::npos);
    // The last file of the archive, compared by content, shows that it was unpacked to the end.
    EXPECT_EQ(testsupport::ReadRaw(X() + kName + "/3.jpg.cpt"), testsupport::Bytes({'t', 'h', 'r', 'e', 'e'}));
    ASSERT_NO_FATAL_FAILURE(ExpectRecordsAndSaveKept());
    CLocalPackageData saved;
    saved.Load();
    ASSERT_NE(saved.Find(kName), nullptr);
    EXPECT_EQ(saved.Find(kName)->version, 2) << "the server's descriptor replaced the shipped one";
    EXPECT_FALSE(saved.Find(kName)->IsBuiltIn());

    // Version 1 from the assets and version 2 from the server are joined again; the saved entry of
    // version 2 has to keep the node from offering the update once more.
    Restart();
    CShopNode* again = NodeOf(OpenShop(), kName);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetState(), CShopNode::kStateDownloaded) << "after a restart too";
    ASSERT_NO_FATAL_FAILURE(ExpectRecordsAndSaveKept());
}

TEST_F(shop_ShippedOnTheServer, TheSameServerVersionOfARemovedShippedPackageRestoresWithoutTheNetwork)
{
    // Version 1 here equals the shipped version, so neither entry is newer.
    ASSERT_NO_FATAL_FAILURE(ListOnTheServer(ServerEntry(kName, 1, 12, 1)));
    ASSERT_NE(Shipped(), nullptr);
    // Removed on the package screen.
    CLocalPackageData::Instance().Del(*Shipped());
    // The removal has to be on disk before Restart, which drops what is only in memory.
    CLocalPackageData::Instance().Save();
    Restart();
    ASSERT_EQ(CLocalPackageData::Instance().Find(kName), nullptr);
    CShopNode* node = NodeOf(OpenShop(), kName);
    ASSERT_NE(node, nullptr);
    // This choice is what lets the package come back without the network: the server's entry would
    // have to be fetched.
    EXPECT_TRUE(node->GetPackage().IsBuiltIn()) << "of equal versions the node holds the shipped entry";
    ASSERT_EQ(node->GetState(), CShopNode::kStateDownload);
    const int requests = server->requestCount();
    node->GetDownloadItem()->activate();
    EXPECT_EQ(node->GetState(), CShopNode::kStateDownloaded) << "at once";
    ASSERT_NE(CLocalPackageData::Instance().Find(kName), nullptr);
    EXPECT_TRUE(CLocalPackageData::Instance().Find(kName)->IsBuiltIn());
    EXPECT_TRUE(SentCommand(Event("download", node->GetPackage().GetUrl(), "ok")));
    Frames(5);
    EXPECT_EQ(server->requestCount(), requests) << "without a request";
}

TEST_F(shop_Download, AnUpdateWhoseArchiveHasNoFolderEntryShowsTheBoxAndKeepsTheInstall)
{
    // The archive unpacks beside the package's folder first, where its folder is
    // not: an archive without the folder's entry cannot unpack, also over an
    // install whose folder exists.
    const PackageInfo older = ServerEntry("Birds", 1, 2);
    // Only the version differs from the installed entry, which is enough to offer the update.
    const PackageInfo newer = ServerEntry("Birds", 2, 2);
    CRemotePackageData::Instance().Add(newer);
    CLocalPackageData::Instance().Add(older);
    testsupport::MakeDir(X() + "Birds");
    // Old and new contents are both three bytes long, so only a comparison of the bytes can tell
    // whether a picture was replaced.
    for (const char* name : {"1.jpg.cpt", "2.jpg.cpt"})
        ASSERT_TRUE(testsupport::WriteRaw(X() + "Birds/" + name, std::string("old")));
    std::string archive;
    // Both pictures are there; only the entry Birds/ is left out, unlike in the archives that
    // install.
    ASSERT_TRUE(testsupport::ZipBytes({{"Birds/1.jpg.cpt", "new"}, {"Birds/2.jpg.cpt", "new"}}, &archive));
    ServeArchive(newer, archive);

    CShopNode* node = NodeOf(OpenShop(), "Birds");
    ASSERT_EQ(node->GetState(), CShopNode::kStateUpdate);
    node->GetUpdateItem()->activate();
    ASSERT_TRUE(PumpUntil([&] { return Settled(node); }));
    bool boxShown = false;
    for (const auto& s : sent) boxShown |= s.text == "Download Birds failed, please try again later!";
    EXPECT_TRUE(boxShown);
    // The failure must not be reported as a finished download.
    EXPECT_FALSE(SentCommand(Event("download", newer.GetUrl(), "ok")));
    EXPECT_EQ(CLocalPackageData::Instance().Find("Birds")->version, 1) << "the old install stays listed";
    // The failed archive held this very file, so the old bytes show that nothing was copied over
    // the install.
    EXPECT_EQ(testsupport::ReadRaw(X() + "Birds/1.jpg.cpt"), testsupport::Bytes({'o', 'l', 'd'}));
    EXPECT_FALSE(Exists(X() + "Birds.zip"));
}
