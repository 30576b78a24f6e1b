// Char-map labels (lines, fill, sizes, colours) and the typed text label.
#include "ui/CLabel.h"

#include <gtest/gtest.h>

#include "tests/ui/UiFixture.h"

using ui_test::UiScene;

namespace {

// Labels on a map that does not exist: they measure themselves all the same.
CLabel* Text(const std::string& text) { return CLabel::Create(text, "nomap.png", 20, 40, ' '); }

// The label itself shows the first line and its line labels the later ones. Only one level is
// read, so lines that a line label splits off for itself do not appear.
std::vector<std::string> Lines(CLabel* label)
{
    std::vector<std::string> lines{label->getString()};
    for (CLabel* line : label->GetLineLabels()) lines.push_back(line->getString());
    return lines;
}

}  // namespace

// A real line feed takes precedence: the two characters backslash and n split the text only when
// it holds no line feed.
TEST(CharMapLabel, SplitsAtLineFeedsOrElseAtBackslashN)
{
    struct Case {
        const char* text;
        std::vector<std::string> lines;  // with fill
        float height;
    };
    // Heights are 40 for each line at the top level. In the third case the longest piece is B,
    // backslash, n, C, four characters as written, so A is filled to four with one blank before it
    // and two after.
    const Case cases[] = {
        {"A\nBX", {"A ", "BX"}, 80},
        {"A\\nBX", {"A ", "BX"}, 80},
        {"A\nB\\nC", {" A  ", "B"}, 80},      // split at the line feed only; the line label splits "B\nC"
        {"A\\nB\nC", {"A\\nB", " C  "}, 80},  // the first line keeps the two characters
        {"A\n", {"A\n"}, 40},                 // one piece: the second split returns the whole text
        {"A\n\nB", {"A", " ", "B"}, 120},     // the middle line is empty, filled with one blank
    };
    for (const Case& c : cases) {
        CLabel* label = Text(c.text);
        EXPECT_EQ(Lines(label), c.lines) << "lines of \"" << c.text << "\"";
        EXPECT_FLOAT_EQ(label->GetContentSize().height, c.height) << "height of \"" << c.text << "\"";
        EXPECT_EQ(label->GetString(), c.text) << "the text is kept as given";
    }
    // The case above seen one level down: the top label has one line label, and that one has split
    // its own text in turn.
    CLabel* nested = Text("A\nB\\nC");
    ASSERT_EQ(nested->GetLineLabels().size(), 1u);
    EXPECT_EQ(nested->GetLineLabels()[0]->GetLineLabels().size(), 1u) << "a later line splits again on its own";
}

TEST(CharMapLabel, FilledAndUnfilledLinePlacement)
{
    // ABCD is 4 x 20 = 80 wide, so the filled second line is just as wide and its centre lies at x
    // = 40.
    CLabel* filled = Text("ABCD\nAB");
    ASSERT_EQ(filled->GetLineLabels().size(), 1u);
    CLabel* line = filled->GetLineLabels()[0];
    EXPECT_EQ(filled->getString(), "ABCD");
    EXPECT_EQ(line->getString(), " AB ") << "filled to the longest line's width";
    EXPECT_EQ(line->getPosition(), ve::Vec2(40, -20)) << "centred under the first line, one cell lower";
    EXPECT_EQ(filled->GetContentSize(), ve::Size(80, 80));

    // Without fill, AB stays 2 x 20 = 40 wide, and a centre at x = 20 puts its left edge at 0.
    CLabel* plain = Text("x");
    plain->SetString("ABCD\nAB", false);
    ASSERT_EQ(plain->GetLineLabels().size(), 1u);
    EXPECT_EQ(plain->GetLineLabels()[0]->getPosition(), ve::Vec2(20, -20)) << "starts at the left edge";

    // Also checks that lines from the previous text do not stay behind.
    plain->SetString("", true);
    EXPECT_TRUE(plain->GetLineLabels().empty()) << "an empty text removes every line";
    EXPECT_EQ(plain->getString(), "");
    EXPECT_EQ(plain->GetContentSize(), ve::Size(0, 0));
}

TEST(CharMapLabel, NumbersSizesAndColours)
{
    // A number as the first argument picks the overload that stores a value.
    CLabel* number = CLabel::Create(7, "nomap.png", 18, 36, '.');
    number->SetString("keep", true);
    // Changes the shown characters and the value only. The size follows what is shown: 4 x 18 =
    // 72.
    number->SetVal(1234);
    EXPECT_EQ(number->GetContentSize(), ve::Size(72, 36));
    EXPECT_EQ(number->getString(), "1234");
    EXPECT_EQ(number->GetString(), "keep") << "SetVal leaves the stored text";
    EXPECT_EQ(number->GetVal(), 1234);
    EXPECT_EQ(Text("abc")->GetVal(), 0) << "a label made from a text has value 0";

    CLabel* five = Text("ABCDE");
    // One size scales both axes by its ratio to the cell width: 14 / 20 = 0.7, so five cells
    // measure 100 x 0.7 = 70 by 40 x 0.7 = 28.
    five->SetSize(14);
    EXPECT_FLOAT_EQ(five->getScaleX(), 0.7f);
    EXPECT_FLOAT_EQ(five->getScaleY(), 0.7f);
    EXPECT_NEAR(five->GetContentSize().width, 70, 1e-4);
    EXPECT_NEAR(five->GetContentSize().height, 28, 1e-4);
    // Two sizes scale each axis by itself, 10 / 20 and 10 / 40, measured from the unscaled cell;
    // the 0.7 set before plays no part.
    five->SetSize(10, 10);
    EXPECT_FLOAT_EQ(five->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(five->getScaleY(), 0.25f);

    CLabel* two = Text("A\nB");
    two->SetColor(ve::Color3B(1, 2, 3));
    EXPECT_EQ(two->GetLineLabels()[0]->getColor(), ve::Color3B(1, 2, 3)) << "SetColor colours every line";
    two->SetHeadColor(ve::Color3B(9, 9, 9));
    EXPECT_EQ(two->getColor(), ve::Color3B(9, 9, 9));
    EXPECT_EQ(two->GetLineLabels()[0]->getColor(), ve::Color3B(1, 2, 3)) << "SetHeadColor only the first";
}

// The missing blanks are halved, rounding down for the front: three missing give one before and
// two after.
TEST(CharMapLabel, FillString)
{
    EXPECT_EQ(CLabel::FillString("AB", 5), " AB  ") << "the extra blank goes to the end";
    EXPECT_EQ(CLabel::FillString("ABC", 2), "ABC") << "a longer text stays";
    EXPECT_EQ(CLabel::FillString("A", 2), "A ") << "a difference of one is all at the end";
    // The two literals join into one string of three blanks.
    EXPECT_EQ(CLabel::FillString("", 3), " "
                                         "  ");
}

// Values are kept as text and read back through a stream, so stream rules decide what a bad text
// does to the target.
TEST(TypedLabel, ValuesThroughTextStreams)
{
    CLabelEx* label = new CLabelEx();
    label->autorelease();
    label->SetVal(42);
    EXPECT_EQ(label->ToString(), "42");
    EXPECT_EQ(label->ToInt(), 42);
    label->SetVal(std::string("  3.5kg"));
    EXPECT_FLOAT_EQ(label->ToFloat(), 3.5f) << "leading blanks skipped, stops at the unit";
    label->SetVal("abc");
    // Starts at 9 so that a stored 0 can be told from a target left alone.
    int value = 9;
    label->GetVal(value);
    EXPECT_EQ(value, 0) << "a text that is no number stores 0";
    label->SetVal("   ");
    value = 9;
    // Skipping the blanks reaches the end of the text before a number is tried, so nothing is
    // stored, unlike the case above.
    label->GetVal(value);
    EXPECT_EQ(value, 9) << "an all-blank text leaves the target";
}

// These checks need a scene and a drawn frame; the tests above only measure labels.
class CharMapDrawn : public UiScene {};

TEST_F(CharMapDrawn, CellsComeFromTheCipheredMap)
{
    // Cells 10 x 20 from '0': cell 0 red, cell 1 green.
    ASSERT_TRUE(WritePng("digits.png", 20, 20, ui_test::RedLeftGreenRight(20, 20)));
    // The value 10 is shown as two cells, 20 wide. Centred at x = 100 they cover 90 to 110, with
    // the 1 on the left half and the 0 on the right.
    CLabel* label = CLabel::Create(10, "digits.png", 10, 20, '0');
    label->setPosition(100, 100);
    scene->addChild(label);
    // The frame must be drawn before its pixels are read.
    Step();
    EXPECT_EQ(PixelAt(95, 100).g, 255) << "'1' drawn from the green cell";
    EXPECT_EQ(PixelAt(105, 100).r, 255) << "'0' drawn from the red cell";
}
