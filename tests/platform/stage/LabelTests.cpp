/*
 * Checks how a label's measured content size reacts to its text, font, font size and dimensions.
 * The setters are expected to re-measure on the spot, so each size can be read straight after the
 * call that changes it. Expectations are mostly relations between two measurements, which keeps
 * them independent of the exact glyph widths.
 */
#include "DrawingFixture.h"

#include "stage/Label.h"

namespace {

using namespace drawing_test;
using stage::Label;
using stage::Size;
using stage::TextHAlignment;
using stage::TextVAlignment;

class LabelTest : public DrawingTest { };

TEST_F(LabelTest, ContentSizeGrowsWithTextAndFontSize)
{
    Label* label = Label::create("Go", "fonts/Arial.ttf", 20);
    Size small = label->getContentSize();
    EXPECT_GT(small.width, 0);
    EXPECT_GT(small.height, 15);
    label->setString("Go faster");
    Size longer = label->getContentSize();
    EXPECT_GT(longer.width, small.width);
    // The height comes from the font's line, not from the letters in it, so a longer text on one
    // line keeps it.
    EXPECT_EQ(longer.height, small.height);
    label->setFontSize(40);
    // Doubling the font size should about double both sides; 1.8 leaves room for rounding.
    EXPECT_GT(label->getContentSize().width, longer.width * 1.8f);
    EXPECT_GT(label->getContentSize().height, small.height * 1.8f);
    EXPECT_EQ(label->getAnchorPoint(), stage::Point(0.5f, 0.5f));
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::Center);
    EXPECT_EQ(label->getVerticalAlignment(), TextVAlignment::Top);
}

TEST_F(LabelTest, WidthWrapsAndHeightFollowsTheLines)
{
    // A width with height 0 wraps at that width and lets the height grow with the lines.
    Label* label = Label::create("slide to unlock the screen", "fonts/Arial.ttf", 20, {100, 0});
    EXPECT_EQ(label->getContentSize().width, 100);
    EXPECT_GT(label->getLineCount(), 1);
    EXPECT_NEAR(label->getContentSize().height, label->getLineCount() * label->getLineHeight(), 1);
    label->setDimensions({100, 30});
    EXPECT_EQ(label->getContentSize(), Size(100, 30));
    // Zero in both dimensions turns wrapping off, so the text returns to one line wider than 100.
    label->setDimensions({});
    EXPECT_EQ(label->getLineCount(), 1);
    EXPECT_GT(label->getContentSize().width, 100);
}

TEST_F(LabelTest, MeasuresOnlyWhenSomethingThatShapesTheTextChanges)
{
    Label* label = Label::create("12:34", "fonts/Arial.ttf", 45);
    // The counter is shared by all labels, so only differences from this value mean something.
    uint64_t start = Label::measureCount();
    label->setString("12:34");
    label->setFontSize(45);
    label->setFontName("fonts/Arial.ttf");
    label->setDimensions({});
    label->setHorizontalAlignment(TextHAlignment::Center);
    label->setPosition(10, 10);
    label->setColor({1, 2, 3});
    label->setOpacity(100);
    EXPECT_EQ(Label::measureCount(), start);
    // Same length, but different text: this must measure again.
    label->setString("12:33");
    EXPECT_EQ(Label::measureCount(), start + 1);
    label->setFontSize(44);
    label->setDimensions({200, 0});
    // One for the string, one for the font size and one for the dimensions.
    EXPECT_EQ(Label::measureCount(), start + 3);
}

TEST_F(LabelTest, FittingLoopShrinksTheFontUntilTheTextFits)
{
    // How the app's fitted label uses the measured size: lower the font size by one
    // until the width fits.
    Label* label = Label::create("A header far too wide for its box", "fonts/Arial.ttf", 27, {0, 0});
    float size = 27;
    while (label->getContentSize().width > 200 && size > 1)
        label->setFontSize(--size);
    EXPECT_LE(label->getContentSize().width, 200);
    EXPECT_LT(size, 27);
    // size + 1 is the last size the loop rejected, so going back to it must overflow again.
    label->setFontSize(size + 1);
    EXPECT_GT(label->getContentSize().width, 200) << "one point more would not fit";
}

TEST_F(LabelTest, EmptyTextAndMissingFontAreSafe)
{
    Label* empty = Label::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getContentSize().width, 0);
    // The font file does not exist, yet the text still gets a real width.
    Label* lost = Label::create("still shows", "fonts/None Such.ttf", 20);
    ASSERT_NE(lost, nullptr);
    EXPECT_GT(lost->getContentSize().width, 20);
    Label* zero = Label::create("x", "fonts/Arial.ttf", 0);
    EXPECT_EQ(zero->getContentSize(), Size(0, 0));
}

} // namespace
