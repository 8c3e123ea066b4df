/*
 * Checks how a label fits its text into a box, how text is cut between whole characters and how a
 * label's shadow follows it. Fitting lowers the font point by point from the requested size and
 * shortens the text with dots only once the minimum font is reached; a new text starts again from
 * the requested size. Most fitted results are not written down as numbers: a plain label in the
 * same font is measured to show that the result fits and that one step more would not.
 */
#include "UiFixture.h"

#include "ui/KVLabelTTF.h"
#include "ui/LabelText.h"

#include "stage/Label.h"
#include "stage/TextLayout.h"

#include <string>

namespace {

using uitest::UiTest;

const stage::Size kHeaderBox{330, 50};
constexpr float kHeaderFont = 27;
const char* kBold = "fonts/Arial Bold.ttf";

// Whether a text set in a plain label of that font and size fits the box.
bool plainFits(const std::string& text, float fontSize, stage::Size box, stage::Size dimensions = {})
{
    // Zero dimensions leave the text on one line. A width with zero height wraps at that width and
    // lets the height grow, so a wrapped label has to be probed with its own dimensions.
    stage::RefPtr<stage::Label> probe = stage::Label::create(text, kBold, fontSize, dimensions);
    const stage::Size s = probe->getContentSize();
    return s.width <= box.width && s.height <= box.height;
}

bool validUtf8(const std::string& text)
{
    // U+FFFD is the Unicode replacement character, which stands in for bytes that cannot be
    // decoded, so finding it means a character was cut apart. A text that holds U+FFFD itself
    // would be reported as invalid too.
    for (char32_t c : stage::TextLayout::decodeUtf8(text))
        if (c == 0xFFFD)
            return false;
    return true;
}

// The length is tested first, since size() - 3 is unsigned and would wrap round for a shorter
// text.
bool endsWithDots(const std::string& text) { return text.size() >= 3 && text.compare(text.size() - 3, 3, "...") == 0; }

// Expects a text that ends with the dots; the tests assert endsWithDots before they call this.
std::string body(const std::string& shortened) { return shortened.substr(0, shortened.size() - 3); }

TEST(LabelText, ShorteningStepsTakeOneCharacterMoreEachTime)
{
    struct Case {
        const char* text;
        const char* shortened;
    };
    // A step drops the last four characters and adds three dots, and dots already there count as
    // characters. "abcdefgh" keeps 4 of 8; "abcd..." has 7 and keeps 3, which is one letter less
    // than before.
    const Case cases[] = {
        {"abcdefgh", "abcd..."},
        {"abcd...", "abc..."},
        {"abc...", "ab..."},
        {"ab...", "a..."},
        {"Привет, мир", "Привет,..."}, // two bytes a letter
        {"Привет,...", "Привет..."},
        {"日本語のテキスト", "日本語の..."}, // three bytes a character
        {"👍🏽👍🏽👍🏽👍🏽👍🏽", "👍🏽..."}, // a thumb with its skin tone is one character
        {"👨‍👩‍👧‍👦👨‍👩‍👧‍👦ab..",
         "👨‍👩‍👧‍👦👨‍👩‍👧‍👦..."}, // a joined family too
        {"🇫🇷🇩🇪🇮🇹🇪🇸🇯🇵", "🇫🇷..."}, // flags are pairs of letters
        {"e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301", "e\u0301e\u0301..."}, // accents stay on their letters
    };
    for (const Case& c : cases)
        EXPECT_EQ(LabelText::substringLabelText(c.text), c.shortened) << c.text;
}

TEST(LabelText, CountsWhatAReaderSeesAsOneCharacter)
{
    EXPECT_EQ(LabelText::characterCount(""), 0u);
    EXPECT_EQ(LabelText::characterCount("Привет"), 6u);
    EXPECT_EQ(LabelText::characterCount("日本語"), 3u);
    // The family is four people joined into one character and the flag is a pair of letters, so
    // many code points count as 2.
    EXPECT_EQ(LabelText::characterCount("👨‍👩‍👧‍👦🇫🇷"), 2u);
    EXPECT_EQ(LabelText::prefix("Привет", 2), "Пр");
    // A count beyond the end gives the whole text.
    EXPECT_EQ(LabelText::prefix("Привет", 99), "Привет");
}

TEST(LabelText, MalformedBytesCountOneEachAndNeverCrash)
{
    // C3 and E6 begin sequences that the bytes after them do not complete, 80 is a continuation
    // byte with nothing to continue, and FF never occurs in UTF-8. The literal is split after \x80
    // because the escape would otherwise take the following "cd" as more hex digits.
    const std::string broken = "ab\xC3\xFF\x80"
                               "cd\xE6\x97";
    // The list begins with 0 and ends with the size of the text, so it has one entry more than
    // there are characters.
    const std::vector<size_t> starts = LabelText::characterStarts(broken);
    EXPECT_EQ(starts.front(), 0u);
    EXPECT_EQ(starts.back(), broken.size());
    for (size_t i = 1; i < starts.size(); ++i)
        EXPECT_LT(starts[i - 1], starts[i]);
    // Cuts still land on those starts.
    const std::string cut = LabelText::substringLabelText(broken);
    EXPECT_TRUE(endsWithDots(cut));
    // Leaves out the three dots and requires the rest to be the unchanged beginning of the text,
    // broken bytes included.
    EXPECT_EQ(broken.compare(0, cut.size() - 3, cut, 0, cut.size() - 3), 0);
}

class KVLabelFitting : public UiTest { };

TEST_F(KVLabelFitting, ALongTextShrinksOnePointAtATimeUntilItFits)
{
    // One line, no box: only the font can make it fit.
    const std::string text = "Try to find a more opened space";
    // If the text already fitted at 27, the checks below would say nothing about shrinking.
    ASSERT_FALSE(plainFits(text, kHeaderFont, kHeaderBox));
    KVLabelTTF* label = KVLabelTTF::create(text, kBold, kHeaderFont);
    label->setMaxSize(kHeaderBox);

    const float fitted = label->getFontSize();
    EXPECT_LT(fitted, kHeaderFont);
    EXPECT_EQ(fitted, float(int(fitted))) << "whole points from 27";
    EXPECT_TRUE(plainFits(text, fitted, kHeaderBox));
    EXPECT_FALSE(plainFits(text, fitted + 1, kHeaderBox)) << "it stopped at the first size that fits";
    EXPECT_EQ(label->getString(), text) << "not shortened while the font could still shrink";
}

TEST_F(KVLabelFitting, AWrappedHeaderShrinksUntilItsLinesFitTheHeight)
{
    // The popup header: wraps at 330, at most 50 high.
    const std::string text = "Congratulations on finishing the whole training plan";
    KVLabelTTF* label = KVLabelTTF::create(text, kBold, 17);
    // The label is created at 17 and then raised, so the size that fitting starts from is the one
    // set here. The wrapping width is set before the maximum, so it is in force when the text is
    // fitted.
    label->setFontSize(kHeaderFont);
    label->setDimensions({kHeaderBox.width, 0});
    label->setMaxSize(kHeaderBox);

    const float fitted = label->getFontSize();
    EXPECT_LT(fitted, kHeaderFont);
    EXPECT_LE(label->getContentSize().height, kHeaderBox.height);
    // The probe wraps at the same width as the label. On a single line it would fail because of
    // its width and prove nothing about the height.
    EXPECT_FALSE(plainFits(text, fitted + 1, kHeaderBox, {kHeaderBox.width, 0}));
    EXPECT_EQ(label->getString(), text);
}

TEST_F(KVLabelFitting, ShortensOnlyAtTheMinimumFontAndKeepsTheLongestBeginningThatFits)
{
    const std::string text = "Check the list of actions which will help you to get more points";
    KVLabelTTF* label = KVLabelTTF::create(text, kBold, kHeaderFont);
    // Leaves the sizes 27, 26, 25 and 24 to try before any text is cut.
    label->setMinFontSize(24);
    label->setMaxSize(kHeaderBox);

    EXPECT_EQ(label->getFontSize(), 24);
    const std::string shown = label->getString();
    ASSERT_TRUE(endsWithDots(shown)) << shown;
    EXPECT_EQ(text.compare(0, shown.size() - 3, body(shown)), 0) << "a beginning of the text";
    EXPECT_TRUE(plainFits(shown, 24, kHeaderBox));
    // Takes one character more of the original than the label kept and adds the dots again. If the
    // label kept 20, this is the first 21, and it has to be too large.
    const std::string oneMore = LabelText::prefix(text, LabelText::characterCount(body(shown)) + 1) + "...";
    EXPECT_FALSE(plainFits(oneMore, 24, kHeaderBox)) << "one more character would not fit";
    // The label keeps the whole text beside the shortened one, so nothing is lost by the cut.
    EXPECT_EQ(label->getFullString(), text);
}

TEST_F(KVLabelFitting, ShorteningNeverSplitsACharacterInAnyScript)
{
    // Letters of two bytes, characters of three bytes, and emoji made of several code points: a
    // cut made by bytes or by code points would go wrong in at least one of them.
    const std::string texts[] = {
        "Попробуйте найти более открытое место для бега, чтобы мы могли отслеживать все ваши действия",
        "私たちがあなたのすべての活動を追跡できるように、走るためのより開かれた空間を見つけてください",
        "🏃‍♀️🏃‍♂️👍🏽🇫🇷🇯🇵👨‍👩‍👧‍👦🏃‍♀️🏃‍♂️👍🏽🇫🇷🇯🇵👨‍👩‍👧‍👦🏃‍♀️🏃‍♂️👍🏽🇫🇷🇯🇵👨‍👩‍👧‍👦🏃‍♀️🏃‍♂️👍🏽🇫🇷🇯🇵👨‍👩‍👧‍👦",
    };
    for (const std::string& text : texts) {
        KVLabelTTF* label = KVLabelTTF::create(text, kBold, kHeaderFont);
        label->setMinFontSize(26);
        label->setMaxSize(kHeaderBox);
        const std::string shown = label->getString();
        ASSERT_TRUE(endsWithDots(shown)) << text;
        EXPECT_TRUE(validUtf8(shown)) << shown;
        const std::vector<size_t> starts = LabelText::characterStarts(text);
        // Valid UTF-8 is not enough, because a family cut between two of its people still decodes.
        // The length kept must therefore be one of the places where a character starts.
        EXPECT_NE(std::find(starts.begin(), starts.end(), body(shown).size()), starts.end())
            << "the cut lies between two characters: " << shown;
        EXPECT_EQ(text.compare(0, shown.size() - 3, body(shown)), 0);
    }
}

TEST_F(KVLabelFitting, StopsWithOneCharacterLeftBeforeTheDots)
{
    // A box nothing fits at the minimum font.
    for (
        const std::string text :
        {"Workout", "Тренировка", "トレーニング",
         "👨‍👩‍👧‍👦👨‍👩‍👧‍👦👨‍👩‍👧‍👦👨‍👩‍👧‍👦👨‍👩‍👧‍👦"}) {
        KVLabelTTF* label = KVLabelTTF::create(text, kBold, kHeaderFont);
        // The minimum equals the requested size, so the font cannot shrink and shortening is the
        // only way left.
        label->setMinFontSize(27);
        label->setMaxSize({4, 4});
        // One character and the dots still do not fit into 4 x 4, but shortening ends there and
        // never leaves the dots alone.
        EXPECT_EQ(label->getString(), LabelText::prefix(text, 1) + "...") << text;
    }
    // Four characters or fewer are never made longer by a "...".
    KVLabelTTF* shortText = KVLabelTTF::create("WWWW", kBold, kHeaderFont);
    shortText->setMinFontSize(27);
    shortText->setMaxSize({4, 4});
    // Dropping four characters would leave only the dots, so the text stays whole although it is
    // larger than the box.
    EXPECT_EQ(shortText->getString(), "WWWW");
}

TEST_F(KVLabelFitting, EveryNewTextIsFittedFromTheRequestedSize)
{
    KVLabelTTF* label = KVLabelTTF::create("A header far too long for the box it must fit in", kBold, kHeaderFont);
    label->setMaxSize(kHeaderBox);
    // Makes sure that the font really went down, since otherwise the return to 27 below would show
    // nothing.
    ASSERT_LT(label->getFontSize(), kHeaderFont);
    label->setString("Ok");
    EXPECT_EQ(label->getFontSize(), kHeaderFont);
    EXPECT_EQ(label->getRequestedFontSize(), kHeaderFont);
}

TEST_F(KVLabelFitting, AZeroMaximumTurnsFittingOff)
{
    const std::string text = "Check the list of actions which will help you to get more points";
    // One side of zero is enough to turn fitting off, whichever side it is.
    for (stage::Size off : {stage::Size(0, 50), stage::Size(330, 0)}) {
        KVLabelTTF* label = KVLabelTTF::create(text, kBold, kHeaderFont);
        label->setMinFontSize(24);
        label->setMaxSize(kHeaderBox);
        // The text has to be shortened first, so that the checks below prove it is restored.
        ASSERT_NE(label->getString(), text);
        label->setMaxSize(off);
        EXPECT_FALSE(label->getMaxSize().has_value());
        EXPECT_EQ(label->getString(), text);
        EXPECT_EQ(label->getFontSize(), kHeaderFont);
    }
}

class KVLabelShadow : public UiTest { };

TEST_F(KVLabelShadow, NeedsAParentFirst)
{
    KVLabelTTF* label = KVLabelTTF::create("Finish", kBold, kHeaderFont);
    // The shadow is added to the label's parent as a sibling. Without a parent there is no place
    // for it, so the call returns false and creates nothing.
    EXPECT_FALSE(label->addShadow(stage::Color3B::black(), 90, 0, -1));
    EXPECT_EQ(label->getShadowLabel(), nullptr);
}

TEST_F(KVLabelShadow, LiesDirectlyUnderTheLabelAndFollowsIt)
{
    stage::Node* parent = stage::Node::create();
    scene->addChild(parent);
    KVLabelTTF* label = KVLabelTTF::create("Finish the workout?", kBold, kHeaderFont);
    parent->addChild(label, 3);
    label->setPosition(240, 540);
    ASSERT_TRUE(label->addShadow(stage::Color3B::black(), 90, 0, -1));
    stage::Label* shadow = label->getShadowLabel();
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->getParent(), parent);
    // The shadow takes over the label's order of 3 and the label moves up to 4, so the shadow is
    // drawn beneath it.
    EXPECT_EQ(shadow->getZOrder(), 3);
    EXPECT_EQ(label->getZOrder(), 4);
    EXPECT_EQ(shadow->getColor(), stage::Color3B::black());
    EXPECT_EQ(shadow->getOpacity(), 90);
    // The offset is added to the label's position: 540 + (-1) = 539.
    EXPECT_EQ(shadow->getPosition(), stage::Point(240, 539));

    label->setPosition(100, 200);
    EXPECT_EQ(shadow->getPosition(), stage::Point(100, 199));
    label->setAnchorPoint({0, 1});
    EXPECT_EQ(shadow->getAnchorPoint(), stage::Point(0, 1));
    label->setVisible(false);
    EXPECT_FALSE(shadow->isVisible());
    label->setVisible(true);
    label->setOpacity(0);
    EXPECT_EQ(shadow->getOpacity(), 0) << "a fade takes the shadow along";
    label->setOpacity(255);
    EXPECT_EQ(shadow->getOpacity(), 90) << "and brings it back at its own strength";
    label->setDimensions({330, 0});
    EXPECT_EQ(shadow->getDimensions(), stage::Size(330, 0));

    // Fitted text and size reach the shadow too.
    label->setMinFontSize(26);
    label->setMaxSize(kHeaderBox);
    label->setString("Check the list of actions which will help you to get more points");
    EXPECT_EQ(shadow->getString(), label->getString());
    EXPECT_EQ(shadow->getFontSize(), label->getFontSize());
    label->setHorizontalAlignment(stage::TextHAlignment::Left);
    EXPECT_EQ(shadow->getHorizontalAlignment(), stage::TextHAlignment::Left);
    EXPECT_EQ(shadow->getContentSize(), label->getContentSize());

    // A new text is measured once: the shadow takes the label's layout.
    label->setMaxSize({});
    const uint64_t before = stage::Label::measureCount();
    label->setString("12:34");
    EXPECT_EQ(stage::Label::measureCount(), before + 1);
    EXPECT_EQ(shadow->getString(), "12:34");
    EXPECT_EQ(shadow->getContentSize(), label->getContentSize());

    label->removeFromParentAndCleanup(true);
    // The label has to take its shadow with it. A shadow left behind would make this 1.
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(KVLabelShadow, ASecondShadowReplacesTheFirst)
{
    KVLabelTTF* label = KVLabelTTF::create("Ok", kBold, 25);
    scene->addChild(label);
    ASSERT_TRUE(label->addShadow(stage::Color3B::black(), 90, 0, -1));
    ASSERT_TRUE(label->addShadow(stage::Color3B::white(), 140, 2, -2));
    // The label and one shadow. A first shadow that stayed would make it 3.
    EXPECT_EQ(scene->getChildrenCount(), 2u);
    EXPECT_EQ(label->getShadowLabel()->getColor(), stage::Color3B::white());
    EXPECT_EQ(label->getxOffset(), 2);
    EXPECT_EQ(label->getyOffset(), -2);
}

} // namespace
