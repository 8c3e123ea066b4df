/*
 * Checks how typed text reaches text fields through the shared input dispatcher. A test attaches a
 * field, sends text and deletions to IMEDispatcher rather than to the field, and reads the outcome
 * from the field, a recording delegate or a keyboard listener. Attaching one field detaches the
 * other, so typing has a single target.
 */
#include "DrawingFixture.h"

#include "stage/AutoreleasePool.h"
#include "stage/IMEDispatcher.h"
#include "stage/RefPtr.h"
#include "stage/TextField.h"

#include <vector>

namespace {

using namespace drawing_test;
using stage::IMEDispatcher;
using stage::TextField;

struct Recorder : stage::TextFieldDelegate {
    std::vector<std::string> events;
    void onTextFieldAttachWithIME(TextField*) override { events.push_back("attach"); }
    void onTextFieldDetachWithIME(TextField*) override { events.push_back("detach"); }
};

class TextFieldTest : public DrawingTest {
protected:
    void TearDown() override
    {
        // The dispatcher is one object shared by all tests, so an open keyboard or a listener left
        // by one would carry over into the next.
        IMEDispatcher::shared().closeKeyboard();
        IMEDispatcher::shared().setKeyboardListener(nullptr);
        DrawingTest::TearDown();
    }
    stage::RefPtr<TextField> field(const std::string& placeholder = "Add a message")
    {
        return TextField::create(placeholder, "fonts/Arial.ttf", 20, {200, 80});
    }
};

TEST_F(TextFieldTest, TypedTextGoesOnlyToTheAttachedFieldAndThePlaceholderShowsWhenEmpty)
{
    auto first = field(), second = field();
    EXPECT_FALSE(IMEDispatcher::shared().insertText("lost")) << "nothing attached: the text goes nowhere";
    // getString() is what the field shows, the placeholder while nothing is typed; getText() is
    // the typed text alone.
    EXPECT_EQ(first->getString(), "Add a message");

    first->attachWithIME();
    IMEDispatcher::shared().insertText("Hi \"you\"");
    EXPECT_EQ(first->getText(), "Hi \"you\"");
    EXPECT_EQ(first->getString(), "Hi \"you\"");
    second->attachWithIME(); // takes the keyboard from the first
    EXPECT_FALSE(first->isAttached());
    IMEDispatcher::shared().insertText("!");
    EXPECT_EQ(first->getText(), "Hi \"you\"");
    EXPECT_EQ(second->getText(), "!");
    IMEDispatcher::shared().deleteBackward();
    EXPECT_EQ(second->getText(), "");
    EXPECT_EQ(second->getString(), "Add a message");
}

TEST_F(TextFieldTest, DeletingRemovesWholeCharactersAndAReturnEndsTyping)
{
    auto f = field();
    Recorder recorder;
    f->setDelegate(&recorder);
    std::vector<bool> keyboard;
    IMEDispatcher::shared().setKeyboardListener([&keyboard](bool shown) { keyboard.push_back(shown); });
    f->attachWithIME();
    IMEDispatcher::shared().insertText("a\xC3\xA9\xF0\x9F\x8F\x83"); // a, é, a runner
    // One deletion takes a whole UTF-8 sequence: the text is 1 + 2 + 4 = 7 bytes, then 3, then 1.
    IMEDispatcher::shared().deleteBackward();
    EXPECT_EQ(f->getText(), "a\xC3\xA9");
    IMEDispatcher::shared().deleteBackward();
    EXPECT_EQ(f->getText(), "a");
    IMEDispatcher::shared().insertText("b\nnot typed");
    // The return ends input in the middle of the string: "b" before it is kept, the rest is
    // dropped, and the field detaches.
    EXPECT_EQ(f->getText(), "ab");
    EXPECT_FALSE(f->isAttached());
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"attach", "detach"}));
    EXPECT_EQ(keyboard, (std::vector<bool>{true, false}));
}

TEST_F(TextFieldTest, AFieldThatGoesAwayLeavesTheKeyboardFree)
{
    {
        auto f = field();
        f->attachWithIME();
        EXPECT_EQ(IMEDispatcher::shared().attached(), f.get());
    }
    // The RefPtr let go at the end of the block; the drain releases what the pool may still hold,
    // so the field is gone before the check.
    stage::AutoreleasePool::shared().drain();
    EXPECT_EQ(IMEDispatcher::shared().attached(), nullptr);
    EXPECT_FALSE(IMEDispatcher::shared().insertText("after"));
}

} // namespace
