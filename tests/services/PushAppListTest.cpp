#include "services/CPushAppList.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "data/PackageInfo.h"
#include "engine/core/Director.h"
#include "engine/io/Image.h"
#include "engine/scene/Sprite.h"
#include "framework/events/CCallOnEveryFrame.h"
#include "framework/events/CEventDispatcher.h"
#include "framework/net/DownloadMgr.h"
#include "framework/platform/ServerAddress.h"
#include "services/CInstalledAppList.h"
#include "services/LocalizeQuery.h"
#include "tests/services/ServicesTestSupport.h"
#include "tests/support/FramePump.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/ZipFixture.h"

using namespace services_test;
using Korvo::CInstalledAppList;
using Korvo::CPushAppList;
using Korvo::PushAppItem;

namespace {

// One record of a language section of "zzz.xml".
struct App {
    std::string appid, type, icon;
};

std::string Record(const App& app)
{
    return "<i appid=\"" + app.appid + "\" type=\"" + app.type + "\" name=\"N " + app.appid + "\" info=\"about " +
           app.appid + "\" icon=\"" + app.icon + "\" image=\"big.png\"/>";
}

// The XML "zzz.xml" with an Info section (version, optional random record)
// and the given language sections.
std::string ListXml(int version, int random, const std::vector<std::pair<std::string, std::vector<App>>>& sections)
{
    std::string xml = "<list><Info><i version=\"" + std::to_string(version) + "\"/>";
    if (random >= 0) {
        xml += "<i random=\"" + std::to_string(random) + "\"/>";
    }
    xml += "</Info>";
    for (const auto& section : sections) {
        xml += "<" + section.first + ">";
        for (const App& app : section.second) {
            xml += Record(app);
        }
        xml += "</" + section.first + ">";
    }
    return xml + "</list>";
}

PackageWriter::Bytes IconPng()
{
    std::vector<unsigned char> pixels(16 * 16 * 4, 200);
    ve::Image image;
    EXPECT_TRUE(image.initWithPixels(std::move(pixels), 16, 16, ve::PixelFormat::RGBA8888));
    std::vector<unsigned char> png;
    EXPECT_TRUE(image.encodePNG(png));
    return png;
}

// The enciphered bytes of a "pal.pkg" holding the list and one icon "a.png".
std::string PalPackage(const std::string& xml)
{
    PackageWriter::Bytes plain;
    EXPECT_TRUE(PackageWriter::BuildPlain(
        {{"zzz.xml", PackageWriter::Bytes(xml.begin(), xml.end())}, {"a.png", IconPng()}}, plain));
    const PackageWriter::Bytes cipher = PackageWriter::Encipher(plain);
    return std::string(cipher.begin(), cipher.end());
}

std::vector<std::string> Ids(const CPushAppList::Items& items)
{
    std::vector<std::string> ids;
    for (const PushAppItem& item : items) {
        ids.push_back(item.GetId());
    }
    return ids;
}

class PromotedApps : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        Korvo::CCallOnEveryFrame::Instance()->EnsureScheduled();
        ServerAddress::SetBase(server.baseUrl());
        CPushAppList::ResetDownloadStartedForTesting();
        SetInstalled("");
    }
    void TearDown() override
    {
        Korvo::CDownloadMgr::Instance()->Stop();
        Pump([] { return false; }, 10);
        SetInstalled("");
        ServerAddress::SetBase("");
        Korvo::LocalizeQuery::Set(nullptr);
        ServicesTest::TearDown();
    }

    // Writes the shipped "pal.pkg" (or, with downloaded, "More/pal.pkg").
    void WriteList(const std::string& xml, bool downloaded = false)
    {
        if (downloaded) {
            Help::CreateDir(dir.file("More"));
        }
        ASSERT_TRUE(dir.write(downloaded ? "More/pal.pkg" : "pal.pkg", PalPackage(xml)));
    }

    // The platform's answer to "applist", as the native entry delivers it.
    static void SetInstalled(const std::string& names, unsigned int param = 1)
    {
        CInstalledAppList::Instance();
        std::string text = names;
        Korvo::CEventDispatcher::Instance()->Dispatch(CInstalledAppList::kEventAppList, param, &text[0]);
    }

    static bool Pump(const std::function<bool()>& done, int frames = 2000)
    {
        return testsupport::PumpFrames(done, frames);
    }

    testsupport::HttpTestServer server;
};

const std::vector<App> kFour = {
    {"com.a.one", "A", "a.png"}, {"com.a.two", "B", ""}, {"com.a.three", "A", "missing.png"}, {"com.a.four", "B", ""}};

}  // namespace

TEST_F(PromotedApps, ShippedListSkipsThisAppEmptyAndMalformedIds)
{
    WriteList(ListXml(7, 0,
                      {{"en",
                        {{"com.a.one", "A", "a.png"},
                         {kAppId, "A", "a.png"},
                         {"", "A", "a.png"},
                         {"com.x;rm -rf", "A", ""},
                         {"market://evil", "A", ""},
                         {"com.a.two", "B", "missing.png"}}}}));
    CPushAppList list;
    EXPECT_EQ(Ids(list.GetItems()), (std::vector<std::string>{"com.a.one", "com.a.two"}))
        << "this app, an empty id and ids that are no package name are left out; file order is kept";
    int32_t version = 0;
    EXPECT_EQ(list.Load("", &version), 2) << "Load returns the number of items";
    EXPECT_EQ(version, 7) << "the first Info record's version";
    EXPECT_FALSE(list.IsRandom()) << "random 0";

    const PushAppItem* one = list.Get("com.a.one");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->GetName(), "N com.a.one");
    EXPECT_EQ(one->GetInfo(), "about com.a.one");
    EXPECT_EQ(one->GetType(), "A");
    EXPECT_NE(one->CreateIcon(), nullptr) << "the icon entry was packed into the atlas under the appid";
    EXPECT_EQ(list.Get("com.a.two")->CreateIcon(), nullptr) << "an icon that cannot be loaded leaves no icon";
    EXPECT_EQ(list.Get("com.nothing"), nullptr);
    EXPECT_TRUE(CPushAppList::IsMe(kAppId));

    sent.clear();
    EXPECT_TRUE(one->OpenStore());
    EXPECT_EQ(Commands(), std::vector<std::string>{"openstore" + kArg + "com.a.one"}) << "the store id goes out";
}

TEST_F(PromotedApps, LanguageSectionAndItsFallback)
{
    WriteList(ListXml(1, -1, {{"en", {{"com.en.app", "A", ""}}}, {"de", {{"com.de.app", "A", ""}}}}));
    SetLanguage("de");
    Korvo::LocalizeQuery::Set([] { return true; });
    CPushAppList list;
    EXPECT_EQ(Ids(list.GetItems()), std::vector<std::string>{"com.de.app"}) << "German tables: the de section";
    EXPECT_TRUE(list.IsLocalize());

    Korvo::LocalizeQuery::Set([] { return false; });
    EXPECT_EQ(list.Load("", nullptr), 1);
    EXPECT_EQ(Ids(list.GetItems()), std::vector<std::string>{"com.en.app"}) << "no German tables: the en section";
    EXPECT_FALSE(list.IsLocalize());

    SetLanguage("fr");
    Korvo::LocalizeQuery::Set([] { return true; });
    EXPECT_EQ(list.Load("", nullptr), 1) << "a language without a section falls back to en";
    EXPECT_FALSE(list.IsLocalize()) << "the en fallback is not localised";

    WriteList(ListXml(1, -1, {{"it", {{"com.it.app", "A", ""}}}}));
    EXPECT_EQ(list.Load("", nullptr), 0) << "neither the language nor en: empty";
    ASSERT_TRUE(dir.write("pal.pkg", "damaged"));
    EXPECT_EQ(list.Load("", nullptr), 0) << "an unreadable package: empty";
}

TEST_F(PromotedApps, RandomOrderOnlyWhenAsked)
{
    std::vector<App> apps;
    std::vector<std::string> fileOrder;
    for (int i = 0; i < 8; ++i) {
        apps.push_back({"com.r.app" + std::to_string(i), "A", ""});
        fileOrder.push_back(apps.back().appid);
    }
    std::srand(12345);
    WriteList(ListXml(1, 1, {{"en", apps}}));
    CPushAppList list;
    EXPECT_TRUE(list.IsRandom());
    std::vector<std::string> shuffled = Ids(list.GetItems());
    EXPECT_NE(shuffled, fileOrder) << "random 1: the order differs from the file order";
    std::sort(shuffled.begin(), shuffled.end());
    std::vector<std::string> sorted = fileOrder;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(shuffled, sorted) << "the same items, only reordered";

    for (const int random : {0, -1}) {
        WriteList(ListXml(1, random, {{"en", apps}}));
        list.Load("", nullptr);
        EXPECT_FALSE(list.IsRandom());
        EXPECT_EQ(Ids(list.GetItems()), fileOrder)
            << (random == 0 ? "random 0" : "no second Info record") << ": file order";
    }
}

TEST_F(PromotedApps, SelectionByType)
{
    WriteList(ListXml(1, 0,
                      {{"en",
                        {{"com.t.a1", "A", ""},
                         {"com.t.b1", "B", ""},
                         {"com.t.a2", "A", ""},
                         {"com.t.a3", "A", ""},
                         {"com.t.b2", "B", ""}}}}));
    CPushAppList list;
    const std::vector<std::string> allA = {"com.t.a1", "com.t.a2", "com.t.a3"};
    struct Case {
        std::string type;
        int32_t n;
        std::vector<std::string> ids;
    };
    const std::vector<Case> cases = {
        {"A", 3, allA},
        {"A", 2, allA},
        {"A", 4, {"com.t.a1", "com.t.a2", "com.t.a3", "com.t.b1"}},
        {"A", 5, {"com.t.a1", "com.t.a2", "com.t.a3", "com.t.b1", "com.t.b2"}},
        {"A", -1, {"com.t.a1", "com.t.a2", "com.t.a3", "com.t.b1", "com.t.b2"}},
        {"", 1, {"com.t.a1", "com.t.b1", "com.t.a2", "com.t.a3", "com.t.b2"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Ids(list.GetByType(c.type, c.n)), c.ids) << "type \"" << c.type << "\", n " << c.n;
    }
}

TEST_F(PromotedApps, InstalledAppsAreDroppedWhenThePlatformAnswers)
{
    WriteList(ListXml(1, 0, {{"en", kFour}}));
    CPushAppList list;
    ASSERT_EQ(list.Size(), 4);

    SetInstalled(" com.a.one \x01\x02\x01\x02\tcom.a.three\n");
    EXPECT_TRUE(CInstalledAppList::Instance()->IsIn("com.a.one") && CInstalledAppList::Instance()->IsIn("com.a.three"))
        << "names are trimmed";
    EXPECT_EQ(CInstalledAppList::Instance()->Size(), 2) << "empty pieces are skipped";
    EXPECT_EQ(list.Size(), 4) << "the list is thinned only by the following event 2048";
    ASSERT_TRUE(Pump([&] { return list.Size() == 2; }, 20)) << "event 2048 arrives with the next frame";
    EXPECT_EQ(Ids(list.GetItems()), (std::vector<std::string>{"com.a.two", "com.a.four"}))
        << "the others stay in their former order";

    // Receivers joined later are asked first: the notice must still come, and
    // the answer itself must stop at the installed list.
    std::vector<unsigned int> notices;
    Korvo::CEventListener noticeSeen(CInstalledAppList::kEventAppListRefreshed);
    noticeSeen.Join([&notices](unsigned int param, void*) {
        notices.push_back(param);
        return false;
    });
    SetInstalled("com.a.two", 0);
    EXPECT_EQ(CInstalledAppList::Instance()->Size(), 2) << "parameter 0 keeps the installed set";
    ASSERT_TRUE(Pump([&] { return !notices.empty(); }, 20)) << "event 2048 is raised after a parameter-0 answer too";
    EXPECT_EQ(notices, std::vector<unsigned int>{2}) << "once, with the number of installed names";
    EXPECT_EQ(list.Size(), 2) << "and the list as it was";

    EXPECT_EQ(list.Load("", nullptr), 2) << "a reload consults the installed set of the moment";

    sent.clear();
    CInstalledAppList::Instance()->Refresh();
    EXPECT_EQ(Commands(), std::vector<std::string>{"applist"}) << "the request is applist without argument";

    std::string answer = "com.a.two";
    EXPECT_TRUE(Korvo::CEventDispatcher::Instance()->Dispatch(CInstalledAppList::kEventAppList, 1, &answer[0]))
        << "the installed list consumes event 6";
}

TEST_F(PromotedApps, DownloadedListReplacesTheShippedOneOncePerRun)
{
    WriteList(ListXml(5, 0, {{"en", kFour}}));
    const std::string zip = dir.file("answer.zip");
    ASSERT_TRUE(testsupport::WriteZip(
        zip, {{"pal.pkg", PalPackage(ListXml(6, 0, {{"en", {{"com.new.app", "A", "a.png"}}}}))}}));
    server.addFile("/more/pal.php", dir.read("answer.zip"));

    CPushAppList list;
    EXPECT_EQ(list.Size(), 4) << "nothing in More/ yet: the shipped list";
    ASSERT_TRUE(Pump([&] { return list.Get("com.new.app") != nullptr; })) << "the downloaded list is loaded";
    EXPECT_EQ(list.Size(), 1);
    EXPECT_NE(list.Get("com.new.app")->CreateIcon(), nullptr) << "its icon is in the atlas";
    EXPECT_TRUE(dir.exists("More/pal.pkg")) << "the archive was unpacked into More/";
    EXPECT_FALSE(dir.exists("More/pal.zip")) << "and deleted";

    ASSERT_EQ(server.requestCount(), 1);
    const auto request = server.lastRequest();
    EXPECT_EQ(request.path, "/more/pal.php");
    EXPECT_EQ(request.query, PackageInfo::GetServerQuery() + "&version=5")
        << "app, scale, os, hd and the shipped list's version";

    list.Download(6);
    CPushAppList second;
    Pump([] { return false; }, 20);
    EXPECT_EQ(server.requestCount(), 1) << "a second download in the same run sends no request";
    EXPECT_EQ(second.Get("com.new.app") != nullptr, true) << "a new list prefers the downloaded package";
}

TEST_F(PromotedApps, DamagedOrEmptyDownloadFallsBackToTheShippedList)
{
    const std::vector<std::string> shipped = {"com.a.one", "com.a.two", "com.a.three", "com.a.four"};
    const std::vector<std::pair<std::string, std::string>> answers = {
        {"damaged", "not a package"},
        {"empty", PalPackage(ListXml(9, 0, {{"en", {}}}))},
    };
    for (const auto& answer : answers) {
        WriteList(ListXml(5, 0, {{"en", kFour}}));
        Help::DelFile(dir.file("More/pal.pkg"));
        ASSERT_TRUE(testsupport::WriteZip(dir.file("answer.zip"), {{"pal.pkg", answer.second}}));
        server.addFile("/more/pal.php", dir.read("answer.zip"));
        CPushAppList::ResetDownloadStartedForTesting();

        CPushAppList list;
        ASSERT_TRUE(Pump([&] {
            return dir.exists("More/pal.pkg") && Korvo::CDownloadMgr::Instance()->GetRunningCount() == 0;
        })) << answer.first
            << ": the download finishes";
        EXPECT_EQ(dir.read("More/pal.pkg"), answer.second) << answer.first << ": the package arrived";
        EXPECT_EQ(Ids(list.GetItems()), shipped) << answer.first << ": the shipped list stands in for it";
    }
}
