// Localisation tables with their font settings and English fallbacks, and the
// TrueType labels made from them.
#include "ui/CLocalize.h"

#include <gtest/gtest.h>

#include "engine/core/Actions.h"
#include "framework/platform/CEnviroment.h"
#include "tests/ui/UiFixture.h"
#include "ui/CTTFLabel.h"

using ui_test::UiScene;

namespace {

// Checks how text tables are chosen and read for a language, and how TrueType labels apply the
// font offset and scale. Each table test writes small XML tables into a temporary folder, points
// the shared environment at that folder with a language code, and then creates a CLocalize, which
// reads them. That order matters: the files and the language have to be in place before the object
// is made. The label tests write a font instead and compare the position and scale a label reports
// with those its node really holds.
std::string Table(const std::vector<std::pair<std::string, std::string>>& pairs)
{
    // Keys and values go in unescaped, so they must not hold characters with a meaning in XML,
    // such as < or &.
    std::string xml = "<dict>";
    for (const auto& p : pairs) xml += "<key>" + p.first + "</key><string>" + p.second + "</string>";
    return xml + "</dict>";
}

// Every test starts with an English table of three entries. It names no start font and no font
// scale, and the tests rely on those gaps to reach the built-in values.
class Localize : public UiScene {
protected:
    void SetUp() override
    {
        UiScene::SetUp();
        ASSERT_TRUE(WriteCpt("en.xml", Table({{"font_name", "en.ttf"}, {"hello", "Hello"}, {"font_y", "0.5"}})));
    }
    void TearDown() override
    {
        // The environment is one shared instance, so a language left set would carry over into
        // later tests. The reset also passes the folder's path, so it comes before the base
        // tear-down.
        Language("");
        UiScene::TearDown();
    }
    // Call this before creating a CLocalize. Only the folder and the code matter to these tests;
    // the rest stays fixed.
    void Language(const char* code)
    {
        CEnviroment::Instance()->Init("", dir.path().c_str(), "com.korvo.test", "", "", code);
    }
};

}  // namespace

TEST_F(Localize, MissingTableFallsBackToEnglish)
{
    Language("de");
    CLocalize localize;
    EXPECT_EQ(localize.GetLanguage(), "en") << "no de.xml: the English table";
    // False because the fallback was used, although a table was found and its texts are served.
    EXPECT_FALSE(localize.IsLocalize());
    EXPECT_EQ(localize.ToStr("hello", "?"), "Hello");
    EXPECT_EQ(localize.ToStr("missing", "dflt"), "dflt") << "a missing key gives the default";
    EXPECT_EQ(localize.GetFontName(), "en.ttf.cpt") << "font names come mapped to their .cpt name";
    EXPECT_FLOAT_EQ(localize.GetFontY(), 0.5f);
    EXPECT_FLOAT_EQ(localize.GetStartFontY(), 0.5f);
    EXPECT_EQ(localize.GetStartFontName(), "font.ttf.cpt") << "English without startfont_name: font.ttf";
    EXPECT_EQ(localize.GetEnStartFontName(), "font.ttf.cpt");
}

TEST_F(Localize, LanguageTableWithItsFontSettings)
{
    // Leaves out font_name and every start font entry, so that each fallback can be seen on its
    // own.
    ASSERT_TRUE(WriteCpt("fr.xml", Table({{"hello", "Bonjour"}, {"font_y", "0.1"}, {"font_scale", "0.8"}})));
    Language("fr");
    CLocalize localize;
    EXPECT_EQ(localize.GetLanguage(), "fr");
    EXPECT_TRUE(localize.IsLocalize());
    EXPECT_EQ(localize.ToStr("hello"), "Bonjour");
    EXPECT_EQ(localize.GetFontName(), "en.ttf.cpt") << "no font_name: the English font";
    // Neither table names a start font, so the search goes on to the font name, which French in
    // turn takes from English.
    EXPECT_EQ(localize.GetStartFontName(), "en.ttf.cpt") << "no start font: the font name chain";
    EXPECT_FLOAT_EQ(localize.GetFontScale(), 0.8f);
    EXPECT_FLOAT_EQ(localize.GetStartFontScale(), 0.8f) << "start font values follow the font's";
    EXPECT_FLOAT_EQ(localize.GetStartFontY(), 0.1f);

    ASSERT_TRUE(WriteCpt(
        "it.xml",
        Table({{"font_name", "it.ttf"}, {"startfont_name", "s.ttf"}, {"start_font_scale", "2"}, {"font_scale", "0"}})));
    Language("it");
    // A new object is needed to see the new language; the one above has already read its table.
    CLocalize italian;
    EXPECT_EQ(italian.GetFontName(), "it.ttf.cpt");
    EXPECT_EQ(italian.GetStartFontName(), "s.ttf.cpt");
    // A start scale of its own wins over the font scale, which is 0 in this table.
    EXPECT_FLOAT_EQ(italian.GetStartFontScale(), 2.0f);
    EXPECT_FLOAT_EQ(italian.GetFontScale(), 1.0f) << "a zero font scale reads as 1";
}

TEST_F(Localize, LanguageCodeMustBeAPlainName)
{
    // A real table that a path could reach. Without it, the last check would pass even if the path
    // were followed.
    ASSERT_TRUE(WriteCpt("evil.xml", Table({{"hello", "pwned"}})));
    // Hyphen and underscore are accepted; a slash, a dot, a blank or an empty code gives the
    // English stem.
    const struct {
        const char* code;
        const char* stem;
    } cases[] = {{"pt-BR", "pt-BR"}, {"zh_TW", "zh_TW"}, {"../evil", "en"}, {"a/b", "en"}, {"", "en"}, {"e v", "en"}};
    for (const auto& c : cases) EXPECT_EQ(CLocalize::LanguageFileStem(c.code), c.stem) << "code " << c.code;
    Language("./evil");
    CLocalize localize;
    EXPECT_EQ(localize.GetLanguage(), "en");
    EXPECT_EQ(localize.ToStr("hello"), "Hello") << "a path in the code is never read";
}

TEST_F(Localize, NoEnglishTableKeepsTheBuiltInNames)
{
    // The fixture has just written this file. On disk it carries the .cpt ending that WriteCpt
    // adds to the name.
    ve::FileUtils::getInstance()->removeFile(dir.file("en.xml.cpt"));
    Language("en");
    CLocalize localize;
    EXPECT_EQ(localize.GetEnFontName(), "font.ttf.cpt");
    EXPECT_EQ(localize.GetFontName(), "font.ttf.cpt");
    // Present in the fixture's table, so getting the default shows that no table was read.
    EXPECT_EQ(localize.ToStr("hello", "d"), "d");
    EXPECT_FLOAT_EQ(localize.GetFontScale(), 1.0f);
}

TEST_F(Localize, TrueTypeLabels)
{
    // Has to run before WriteFont, while the folder still has no font file.
    EXPECT_EQ(CTTFLabel::Create("x", 20, ve::TextHAlignment::LEFT, "font.ttf", 0), nullptr) << "no font file: no label";
    ASSERT_TRUE(WriteFont());
    CTTFLabel* label = CTTFLabel::Create("Hello", 20, ve::TextHAlignment::CENTER, "font.ttf", 300);
    ASSERT_NE(label, nullptr) << "the ciphered font opens";
    EXPECT_EQ(label->getString(), "Hello");
    // Create was given the plain name and added the ending itself. A TTFConfig, as used below,
    // takes the full name.
    EXPECT_EQ(label->getTTFConfig().fontFilePath, "font.ttf.cpt");
    EXPECT_FLOAT_EQ(label->getMaxLineWidth(), 300);
    EXPECT_GT(label->getContentSize().width, 10) << "the text is laid out";

    ve::TTFConfig config("font.ttf.cpt", 30);
    CLocalizeLabel* local = CLocalizeLabel::createWithTTF(0.1f, 0.8f, config, "Hi", ve::TextHAlignment::LEFT, 0);
    ASSERT_NE(local, nullptr);
    local->setPosition(100, 50);
    // The qualified call goes past the label's own getter to the position the node is drawn at.
    EXPECT_NEAR(local->ve::Node::getPositionY(), 52.4f, 1e-4) << "50 + 30 x 0.1 x 0.8";
    EXPECT_EQ(local->getPosition(), ve::Vec2(100, 50)) << "reads back what was set";
    float x = 0, y = 0;
    local->getPosition(&x, &y);
    EXPECT_FLOAT_EQ(y, 50);
    local->setScale(2);
    // The node holds the set scale times the font scale, 2 x 0.8 = 1.6, while the label's getters
    // give back the 2.
    EXPECT_FLOAT_EQ(local->ve::Node::getScaleX(), 1.6f);
    EXPECT_FLOAT_EQ(local->getScale(), 2.0f);
    EXPECT_FLOAT_EQ(local->getScaleX(), 2.0f);
    // Setting x alone must not take the shifted y for the set one, or the offset would be added
    // again.
    local->setPositionX(10);
    EXPECT_EQ(local->getPosition(), ve::Vec2(10, 50)) << "moving x keeps the logical y";

    ve::TTFConfig missing("nofont.ttf.cpt", 30);
    EXPECT_EQ(CLocalizeLabel::createWithTTF(0, 1, missing, "x", ve::TextHAlignment::LEFT, 0), nullptr);
}

TEST_F(Localize, EngineActionsMoveAndScaleTheLabelAsItWasSet)
{
    ASSERT_TRUE(WriteFont());
    ve::TTFConfig config("font.ttf.cpt", 30);
    CLocalizeLabel* label = CLocalizeLabel::createWithTTF(0.1f, 0.8f, config, "Hi", ve::TextHAlignment::LEFT, 0);
    ASSERT_NE(label, nullptr);
    scene->addChild(label);
    label->setPosition(100, 50);
    // Each action reads its start from the label and writes the result back. If the getter gave
    // the shifted y, the offset would grow with each move, 52.4 to 54.8 to 57.2, and scaling by 1
    // would turn 0.8 into 0.64.
    label->runAction(ve::Sequence::create(ve::MoveBy::create(0.1f, ve::Vec2(0, 0)),
                                          ve::MoveBy::create(0.1f, ve::Vec2(0, 0)), ve::ScaleBy::create(0.1f, 1.0f)));
    // Longer than the three actions together, 0.3 seconds, so the sequence has finished.
    Run(0.5f);
    EXPECT_EQ(label->getPosition(), ve::Vec2(100, 50)) << "moving by nothing twice leaves the label where it was";
    EXPECT_NEAR(label->ve::Node::getPositionY(), 52.4f, 1e-4) << "the font offset is applied once, not per move";
    EXPECT_FLOAT_EQ(label->getScale(), 1.0f) << "scaling by 1 keeps the set scale";
    EXPECT_FLOAT_EQ(label->ve::Node::getScaleX(), 0.8f) << "the font scale is applied once";
}
