#include "services/CShare.h"

#include "framework/files/Help.h"
#include "services/LocalizeQuery.h"
#include "tests/services/ServicesTestSupport.h"

using namespace services_test;

namespace {

const std::string kPicture = "shipped share picture bytes";

class Sharing : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        const std::string names =
            "<names><en><t share=\"Solving puzzles\"/></en><de><t share=\"Puzzles l\xc3\xb6sen\"/></de></names>";
        ASSERT_TRUE(PackageWriter::WritePackage(dir.file("me.pkg"), {{"name.xml", Bytes(names)}}));
        ASSERT_TRUE(WriteResource("share", kPicture));
    }
    void TearDown() override
    {
        Korvo::LocalizeQuery::Set(nullptr);
        ServicesTest::TearDown();
    }
};

}  // namespace

TEST_F(Sharing, TextComesFromTheLanguageSectionWhenItsTableIsInUse)
{
    EXPECT_EQ(Korvo::CShare().GetInfo(), "Solving puzzles") << "English platform: the en section";

    SetLanguage("de");
    Korvo::LocalizeQuery::Set([] { return true; });
    EXPECT_EQ(Korvo::CShare().GetInfo(), "Puzzles l\xc3\xb6sen") << "German tables in use: the de section";

    Korvo::LocalizeQuery::Set([] { return false; });
    EXPECT_EQ(Korvo::CShare().GetInfo(), "Solving puzzles") << "no German tables: the en section";

    Korvo::LocalizeQuery::Set(nullptr);
    EXPECT_EQ(Korvo::CShare().GetInfo(), "Solving puzzles") << "built-in rule: no de.xml, so no German tables";
    ASSERT_TRUE(WriteResource("de.xml", "<d><key>title</key><string>Titel</string></d>"));
    ASSERT_TRUE(Korvo::LocalizeQuery::HasOwnTable("de")) << "fixture: a German table with a key";
    EXPECT_EQ(Korvo::CShare().GetInfo(), "Puzzles l\xc3\xb6sen") << "built-in rule: de.xml exists";

    ASSERT_EQ(0, Help::DelFile(dir.file("me.pkg")));
    EXPECT_EQ(Korvo::CShare().GetInfo(), "") << "without me.pkg the text is empty";
}

TEST_F(Sharing, DefaultPictureIsCopiedOnceAndTheCommandIsExact)
{
    Korvo::CShare share;
    share.SetInfo("Look");
    const std::string copy = dir.file("share.jpg");

    share.Share(false);
    EXPECT_EQ(dir.read("share.jpg"), kPicture) << "the shipped picture is copied deciphered";
    share.Share(true);
    ASSERT_EQ(Commands(), (std::vector<std::string>{"share" + kArg + "Look " + kJoin + copy,
                                                    "share" + kArg + "Look " + Help::GetHomeUrl() + kJoin + copy}))
        << "text, blank, link (the home page only with useHome), separator, picture path";

    // A changed copy is not replaced: it was made once.
    ASSERT_TRUE(dir.write("share.jpg", "changed"));
    share.Share(false);
    EXPECT_EQ(dir.read("share.jpg"), "changed") << "a second share reuses the copy";
    EXPECT_EQ(share.GetImage(), "") << "sharing does not change the stored fields";
}

TEST_F(Sharing, SetFieldsAreSentAsTheyAre)
{
    Korvo::CShare share;
    share.SetInfo("Done");
    share.SetUrl("http://example.test/p");
    share.SetImage("/nowhere/picture.jpg");
    share.Share(true);
    EXPECT_EQ(Commands(),
              std::vector<std::string>{"share" + kArg + "Done http://example.test/p" + kJoin + "/nowhere/picture.jpg"})
        << "a set link wins over the home page; a set picture is sent whether or not it exists";
    EXPECT_FALSE(dir.exists("share.jpg")) << "no default picture is made when one is set";

    share.Clear();
    EXPECT_TRUE(share.IsEmpty()) << "Clear empties every field";
}

TEST_F(Sharing, ProcessWideRequestSharesWithTheHomePageWhenEmpty)
{
    Korvo::CShare::Instance()->Clear();
    Help::Share("ignored", "ignored");
    EXPECT_EQ(Commands(),
              std::vector<std::string>{"share" + kArg + " " + Help::GetHomeUrl() + kJoin + dir.file("share.jpg")})
        << "an empty request sends the home page and the default picture; the arguments are not applied";

    sent.clear();
    Korvo::CShare::Instance()->SetInfo("Mine");
    Help::Share("", "");
    EXPECT_EQ(Commands(), std::vector<std::string>{"share" + kArg + "Mine " + kJoin + dir.file("share.jpg")})
        << "a request with a text shares without the home page";
    Korvo::CShare::Instance()->Clear();
}
