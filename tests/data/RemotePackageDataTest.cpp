#include "data/CRemotePackageData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <dirent.h>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "framework/events/CCallOnEveryFrame.h"
#include "framework/files/Help.h"
#include "framework/files/PackageWriter.h"
#include "framework/fund/Singleton.h"
#include "framework/net/DownloadMgr.h"
#include "framework/platform/CClock.h"
#include "framework/platform/CEnviroment.h"
#include "framework/platform/ServerAddress.h"
#include "tests/support/FramePump.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/ZipFixture.h"

namespace {

// One record line of a package list.
struct Entry {
    std::string name;
    std::string location = "sdcard";
    int version = 1;
    int count = 5;
};

// The plain text of a package list with an optional "Info" version.
std::string ListText(int version, const std::vector<Entry>& entries)
{
    std::string text;
    if (version >= 0) {
        text += "Info {\nversion=" + std::to_string(version) + "\n}\n";
    }
    text += "Package {\n";
    int id = 1;
    for (const Entry& e : entries) {
        text += "\tid=" + std::to_string(id++) + ",name=" + e.name + ",count=" + std::to_string(e.count) +
                ",procount=0,version=" + std::to_string(e.version) + ",price=0,location=" + e.location + ",url=,hd=1\n";
    }
    return text + "}\n";
}

std::string Enciphered(const std::string& plain)
{
    const PackageWriter::Bytes bytes = PackageWriter::Encipher(PackageWriter::Bytes(plain.begin(), plain.end()));
    return std::string(bytes.begin(), bytes.end());
}

std::set<std::string> Listing(const std::string& folder)
{
    std::set<std::string> names;
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..") {
                names.insert(name);
            }
        }
        closedir(d);
    }
    return names;
}

// The assets (the only search path) and the external writable folder X are two
// folders under one temporary root; the package server is a loopback server.
class ServerCatalogue : public ::testing::Test {
protected:
    void SetUp() override
    {
        Help::InstallResourceReadHook();
        ASSERT_EQ(0, Help::CreateDir(root.file("assets")));
        ASSERT_EQ(0, Help::CreateDir(root.file("assets/Info")));
        ASSERT_EQ(0, Help::CreateDir(root.file("ext")));
        ASSERT_EQ(0, Help::CreateDir(root.file("ext/Info")));
        const std::string ext = root.file("ext/");
        CEnviroment::Instance()->Init(ext.c_str(), ext.c_str(), "com.vestro.puzzle", "user1", "com.vestro.puzzle",
                                      "en");
        ve::FileUtils::getInstance()->setSearchPaths({root.file("assets/")});
        Korvo::CCallOnEveryFrame::Instance()->EnsureScheduled();
        ServerAddress::SetBase(server.baseUrl());
        CClock::SetSource([this] { return CClock::Moment{now, 0}; });
    }
    void TearDown() override
    {
        Korvo::CDownloadMgr::Instance()->Stop();
        Pump([] { return false; }, 10);
        ServerAddress::SetBase("");
        CClock::SetSource(nullptr);
        ve::FileUtils::getInstance()->setSearchPaths({});
    }

    // Writes a list or size file (as its ".cpt" twin) under the root.
    void Write(const std::string& name, const std::string& plain)
    {
        ASSERT_TRUE(root.write(name + ".cpt", Enciphered(plain))) << name;
    }
    // The shipped files of a first start.
    void WriteShipped()
    {
        Write("assets/package.txt", ListText(3, {{"Shipped", "memory"}}));
        Write("assets/Info/remotepackage.txt", ListText(4, {{"ServerCopy", "sdcard"}, {"ServerMemory", "memory"}}));
    }
    // The server's answer: a zip archive of enciphered entries.
    void Serve(const std::vector<testsupport::ZipEntry>& entries)
    {
        std::vector<testsupport::ZipEntry> cipher;
        for (const auto& e : entries) {
            cipher.push_back({e.name, e.name.size() > 4 && e.name.compare(e.name.size() - 4, 4, ".cpt") == 0
                                          ? Enciphered(e.content)
                                          : e.content});
        }
        ASSERT_TRUE(testsupport::WriteZip(root.file("answer.zip"), cipher));
        server.addFile("/vestro/vestro.php", root.read("answer.zip"));
        Help::DelFile(root.file("answer.zip"));
    }

    static std::vector<std::string> Names(CRemotePackageData& list)
    {
        std::vector<std::string> names;
        for (PackageInfo* p = list.First(0); p != nullptr; p = list.Next()) {
            names.push_back(p->name);
        }
        return names;
    }

    static bool Pump(const std::function<bool()>& done, int frames = 2000)
    {
        return testsupport::PumpFrames(done, frames);
    }
    // Waits until every request has been answered and handled.
    static void Settle()
    {
        Pump([] { return Korvo::CDownloadMgr::Instance()->GetRunningCount() == 0; });
    }

    testsupport::TempDir root;
    testsupport::HttpTestServer server;
    int64_t now = 1700000000;
};

}  // namespace

TEST_F(ServerCatalogue, FirstStartWithoutNetworkUsesTheShippedFiles)
{
    WriteShipped();
    CRemotePackageData list;
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Shipped", "ServerCopy", "ServerMemory", "ServerMemory"}))
        << "installed list, the shipped server copy, then its memory entries again";
    EXPECT_EQ(list.GetVersion(), 4) << "the version of the last file read with an Info section";
    EXPECT_EQ(CTimerMgr::Instance()->GetTimerCount(&list), 1u) << "the refresh timer runs";

    ASSERT_TRUE(Pump([&] { return server.requestCount() == 1; })) << "the list is requested at once";
    Settle();
    const auto request = server.lastRequest();
    EXPECT_EQ(request.path, "/vestro/vestro.php");
    EXPECT_EQ(request.query, PackageInfo::GetServerQuery() + "&version=4") << "the query carries the list version";
    EXPECT_EQ(list.Size(), 4) << "a failed download leaves the list as loaded";
}

TEST_F(ServerCatalogue, ExtraListsComeFirstAndAnInvalidMainListBringsTheShippedCopy)
{
    WriteShipped();
    Write("ext/Info/remotepackage.txt", ListText(5, {{""}, {"NoPictures", "sdcard", 1, 0}}));
    Write("ext/Info/remotepackage2.txt", ListText(6, {{"Extra2"}}));
    Write("ext/Info/remotepackage3.txt", ListText(7, {{"Extra3a"}, {"Extra3b"}}));
    Write("ext/Info/remotepackage5.txt", ListText(8, {{"Extra5"}}));
    CRemotePackageData list;
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Extra3a", "Extra3b", "Extra2", "Shipped", "ServerCopy",
                                                     "ServerMemory", "ServerMemory"}))
        << "list 3, list 2, installed, the shipped copy (the downloaded main list has no valid record); "
           "reading stops at the missing list 4";
    EXPECT_EQ(list.GetVersion(), 7) << "the last Info read: package.txt, main list, shipped copy, list 2, list 3";
}

TEST_F(ServerCatalogue, DownloadReloadsAndAsksAgainOnlyForANewVersion)
{
    WriteShipped();
    // Sizes of an earlier download, and an answer that lists another size.
    Write("ext/Info/zipfilesize.txt", "filesize {\nFresh=100,Other=7\n}\nother {\nOutside=5\n}\n");
    Serve({{"remotepackage.txt.cpt", ListText(9, {{"Fresh", "sdcard", 2}})},
           {"zipfilesize.txt.cpt", "filesize {\nFresh=150\n}\n"},
           {"Fresh.jpg.cpt", "info image"}});
    Write("assets/Info/zipfilesize_hd.txt", "filesize {\nFresh=200,HdOnly=300\n}\n");
    Write("assets/Info/zipfilesize_l.txt", "filesize {\nHdOnly=1,LOnly=400\n}\n");

    CRemotePackageData list;
    ASSERT_TRUE(Pump([&] { return server.requestCount() == 2; })) << "version 4 -> 9: one more request at once";
    Settle();
    Pump([] { return false; }, 20);
    EXPECT_EQ(server.requestCount(), 2) << "the second answer keeps version 9: no third request";
    EXPECT_EQ(server.requests()[1].query, PackageInfo::GetServerQuery() + "&version=9")
        << "the further request carries the new version";

    EXPECT_EQ(Names(list), (std::vector<std::string>{"Shipped", "Fresh", "ServerMemory"}))
        << "the downloaded main list replaces the shipped copy; its memory entries follow";
    EXPECT_EQ(list.GetVersion(), 9);
    EXPECT_TRUE(root.exists("ext/Info/Fresh.jpg.cpt")) << "the archive unpacked into X/Info/";
    EXPECT_FALSE(root.exists("ext/Info/info.zip")) << "and was deleted";

    CZipFileSizeList* sizes = fund::Singleton<CZipFileSizeList>::Instance();
    EXPECT_EQ(sizes->Get("Fresh"), 100) << "downloaded sizes before the HD sizes; a name keeps its first size";
    EXPECT_EQ(sizes->Get("Outside"), -1) << "keys outside the filesize section are ignored";
    EXPECT_EQ(sizes->Get("HdOnly"), 300) << "HD sizes before the _l sizes";
    EXPECT_EQ(sizes->Get("LOnly"), 400);
    EXPECT_EQ(sizes->Get("Unlisted"), -1) << "a name in no size file";
}

TEST_F(ServerCatalogue, TimerRefreshesOnlyAfterADayAndASecond)
{
    WriteShipped();
    CRemotePackageData list;
    ASSERT_TRUE(Pump([&] { return server.requestCount() == 1; }));
    Settle();
    const int64_t start = now;
    EXPECT_EQ(list.GetRefreshStamp(), start);

    now = start + 86400;
    CTimerMgr::Instance()->tick(CRemotePackageData::kTimerSeconds);
    Pump([] { return false; }, 10);
    EXPECT_EQ(server.requestCount(), 1) << "a day old: no request";
    EXPECT_EQ(list.GetRefreshStamp(), start) << "and the stamp stays";

    now = start + 86401;
    CTimerMgr::Instance()->tick(CRemotePackageData::kTimerSeconds);
    ASSERT_TRUE(Pump([&] { return server.requestCount() == 2; })) << "a day and a second: a request";
    EXPECT_EQ(list.GetRefreshStamp(), start + 86401) << "the stamp moves to now";

    CTimerMgr::Instance()->tick(CRemotePackageData::kTimerSeconds);
    Pump([] { return false; }, 10);
    EXPECT_EQ(server.requestCount(), 2) << "the next tick counts from the new stamp";
    Settle();
}

TEST_F(ServerCatalogue, TheDayIsCheckedEverySixtySeconds)
{
    WriteShipped();
    // No frame runs here, so the timer advances only by the ticks below and
    // every request stays queued in the download manager.
    CRemotePackageData list;
    Korvo::CDownloadMgr* downloads = Korvo::CDownloadMgr::Instance();
    const auto requests = [downloads] { return downloads->GetRunningCount() + downloads->GetWaitingCount(); };
    const size_t atStart = requests();
    EXPECT_EQ(atStart, 1u) << "the construction's request";

    now += 86401;
    CTimerMgr::Instance()->tick(59.5f);
    EXPECT_EQ(requests(), atStart) << "the day has passed, but the timer has not reached 60 seconds";
    CTimerMgr::Instance()->tick(0.5f);
    EXPECT_EQ(requests(), atStart + 1) << "at 60 seconds the timer finds the day passed and asks again";
    EXPECT_EQ(list.GetRefreshStamp(), now);
}

TEST_F(ServerCatalogue, HostileNamesLeaveNoTraceOutsideTheInfoFolder)
{
    WriteShipped();
    // An archive whose entries would climb out of X/Info is refused whole.
    Serve({{"remotepackage.txt.cpt", ListText(4, {{"Fine"}})},
           {"../x.jpg.cpt", "escape"},
           {"../../x.cpt", "escape"},
           {"sub/../../z.cpt", "escape"}});
    CRemotePackageData list;
    ASSERT_TRUE(Pump([&] { return server.requestCount() == 1; }));
    Settle();
    EXPECT_EQ(Listing(root.path()), (std::set<std::string>{"assets", "ext"})) << "nothing beside the two folders";
    EXPECT_EQ(Listing(root.file("ext")), std::set<std::string>{"Info"}) << "nothing beside X/Info";
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Shipped", "ServerCopy", "ServerMemory", "ServerMemory"}))
        << "the refused archive leaves the list as it was";

    // A list naming packages by paths: only safe names enter the catalogue.
    Serve({{"remotepackage.txt.cpt", ListText(4, {{"../x"}, {"..\\y"}, {".."}, {"a/b"}, {"Fine"}})}});
    list.Download();
    ASSERT_TRUE(Pump([&] { return list.Find("Fine") != nullptr; }));
    Settle();
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Shipped", "Fine", "ServerMemory"}))
        << "only safe package names enter the catalogue";
    EXPECT_EQ(Listing(root.path()), (std::set<std::string>{"assets", "ext"}));
    EXPECT_EQ(Listing(root.file("ext/Info")), std::set<std::string>{"remotepackage.txt.cpt"})
        << "only the list file arrived";
}
