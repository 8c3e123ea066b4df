// Drawing only on change: which changes ask for a new frame, which do not, and a
// renderer that keeps its last frame while nothing changed.

#include "StageFixture.h"

#include "stage/Label.h"
#include "stage/NineSlice.h"
#include "stage/Renderer.h"
#include "stage/Sprite.h"
#include "stage/Texture2D.h"

#include <functional>
#include <string>
#include <vector>

namespace stagetest {
namespace {

using stage::Director;

// Only the label uses this; a fixed path makes the tests depend on that font being installed
// there.
const char* const kFont = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

// All bytes start at 255 and only the first of each four is overwritten, so solid(8, 200) is 64
// opaque pixels of (200, 255, 255, 255). The red value is what tells one picture from another.
stage::Texture2D* solid(int side, uint8_t red)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(side) * side * 4, 255);
    for (size_t i = 0; i < rgba.size(); i += 4)
        rgba[i] = red;
    return stage::Texture2D::createWithRGBA(std::move(rgba), side, side);
}

// Each test starts from a scene that has already run one frame. The fixture holds only the scene;
// the plain node pointers stay valid through the scene tree.
class Redraw : public StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        scene = stage::Scene::create();
        sprite = stage::Sprite::createWithTexture(solid(8, 200));
        label = stage::Label::create("12:00", kFont, 20);
        slice = stage::NineSlice::createWithTexture(solid(12, 10));
        other = stage::Node::create();
        // The casts give the braced list one element type, without which it does not compile. The
        // slice is added after the sprite and so lies over it, which the renderer test relies on.
        for (stage::Node* node : {static_cast<stage::Node*>(sprite), static_cast<stage::Node*>(label),
                                  static_cast<stage::Node*>(slice), other})
            scene->addChild(node);
        director()->runWithScene(scene);
        // Run here so that whatever the first frame does to the revision lies before a test's
        // first reading.
        director()->mainLoop(1.0f / 60);
    }
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    stage::RefPtr<stage::Scene> scene;
    stage::Sprite* sprite = nullptr;
    stage::Label* label = nullptr;
    stage::NineSlice* slice = nullptr;
    stage::Node* other = nullptr;
};

// The entries run in order on the same nodes and their effects stay: the child removed is the one
// added just before, and the pixels replaced belong to the texture set earlier. A new entry must
// therefore set a value that differs from what the earlier ones left.
TEST_F(Redraw, EveryVisibleChangeAsksForAFrame)
{
    stage::RefPtr<stage::Texture2D> second = solid(8, 50);
    const std::vector<Change> changes = {
        {"position", [&] { sprite->setPosition(3, 4); }},
        {"anchor",
         [&] {
             sprite->setAnchorPoint({0, 0});
         }},
        {"size",
         [&] {
             other->setContentSize({5, 5});
         }},
        {"scale", [&] { sprite->setScale(2); }},
        {"scale x", [&] { sprite->setScaleX(3); }},
        {"rotation", [&] { sprite->setRotation(30); }},
        {"hidden", [&] { sprite->setVisible(false); }},
        {"opacity", [&] { sprite->setOpacity(10); }},
        {"colour",
         [&] {
             // The sprite was hidden two entries earlier and is never shown again, so this and the
             // later sprite changes must raise the revision even for an invisible node.
             sprite->setColor({1, 2, 3});
         }},
        {"cascade", [&] { other->setCascadeOpacityEnabled(true); }},
        {"child added", [&] { other->addChild(stage::Node::create()); }},
        {"child removed", [&] { other->removeAllChildren(); }},
        {"reordered", [&] { scene->reorderChild(sprite, 7); }},
        {"texture", [&] { sprite->setTexture(second); }},
        {"texture rect",
         [&] {
             sprite->setTextureRect({{0, 0}, {4, 4}});
         }},
        {"flipped", [&] { sprite->setFlipX(true); }},
        {"pixels", [&] { second->setImage(solid(8, 90)->getImage()); }},
        {"text", [&] { label->setString("11:59"); }},
        {"font size", [&] { label->setFontSize(30); }},
        {"shadow",
         [&] {
             label->enableShadow({0, -1}, {0, 0, 0}, 90);
         }},
        {"no shadow", [&] { label->disableShadow(); }},
        {"slice size",
         [&] {
             slice->setPreferredSize({40, 12});
         }},
        {"slice insets", [&] { slice->setInsets(2, 2, 2, 2); }},
        {"touch",
         [&] {
             // No node is altered here; the touch by itself has to count as a change.
             int id = 1;
             float x = 10, y = 10;
             view->handleTouchesBegin(1, &id, &x, &y);
             view->handleTouchesEnd(1, &id, &x, &y);
         }},
        {"new scene",
         [&] {
             // The revision is read after both calls, so a rise from either one passes. Entries
             // that need the running scene belong above this one.
             director()->replaceScene(stage::Scene::create());
             director()->mainLoop(1.0f / 60);
         }},
        {"told from outside", [] { Director::setNeedsRedraw(); }},
    };
    for (const Change& change : changes) {
        const uint64_t before = Director::getRedrawRevision();
        change.apply();
        // Greater, not exactly one more: a single change may raise the revision several times.
        EXPECT_GT(Director::getRedrawRevision(), before) << change.what;
    }
}

TEST_F(Redraw, SettingWhatIsAlreadyThereIsNoChange)
{
    // These calls only put the values in place; the revision is first read in the loop below,
    // where the same values are set again.
    sprite->setPosition(3, 4);
    sprite->setOpacity(10);
    sprite->setColor({1, 2, 3});
    sprite->setVisible(false);
    label->setString("11:59");
    // Taken from the sprite itself, so the entry below hands back the very same object and not an
    // equal picture.
    stage::Texture2D* texture = sprite->getTexture();
    const std::vector<Change> same = {
        {"position", [&] { sprite->setPosition(3, 4); }},
        {"opacity", [&] { sprite->setOpacity(10); }},
        {"colour",
         [&] {
             sprite->setColor({1, 2, 3});
         }},
        {"hidden", [&] { sprite->setVisible(false); }},
        {"text", [&] { label->setString("11:59"); }},
        {"texture", [&] { sprite->setTexture(texture); }},
        {"a frame of timers alone", [&] { director()->mainLoop(1.0f / 60); }},
    };
    for (const Change& change : same) {
        const uint64_t before = Director::getRedrawRevision();
        change.apply();
        EXPECT_EQ(Director::getRedrawRevision(), before) << change.what;
    }
}

TEST_F(Redraw, RendererKeepsItsFrameUntilSomethingChanged)
{
    stage::Renderer renderer;
    ASSERT_TRUE(renderer.renderRunningScene());
    // Row 799 is the bottom of the frame, where the design origin lies. Red is the channel to
    // watch: the slice's picture has 10 there, the sprite's 200.
    const uint32_t before = static_cast<uint32_t>(renderer.pixelAt(0, 799).r);
    for (int i = 0; i < 10; ++i) {
        director()->mainLoop(1.0f / 60);
        renderer.renderRunningScene();
    }
    EXPECT_EQ(renderer.frameCount(), 1u);

    slice->setVisible(false); // uncovers the sprite below it
    renderer.renderRunningScene();
    EXPECT_EQ(renderer.frameCount(), 2u);
    EXPECT_NE(static_cast<uint32_t>(renderer.pixelAt(0, 799).r), before);

    // A second renderer has drawn nothing yet, so it draws; the first still skips.
    stage::Renderer second;
    // What was last drawn is remembered per renderer, so one drawing does not use up the change
    // for another.
    second.renderRunningScene();
    renderer.renderRunningScene();
    EXPECT_EQ(second.frameCount(), 1u);
    EXPECT_EQ(renderer.frameCount(), 2u);

    // Its own settings and the view's size are changes too.
    renderer.setClearColor({9, 9, 9, 255});
    renderer.renderRunningScene();
    EXPECT_EQ(renderer.frameCount(), 3u);
    view->setFrameSize(240, 400);
    renderer.renderRunningScene();
    EXPECT_EQ(renderer.frameCount(), 4u);
    EXPECT_EQ(renderer.width(), 240);

    // With this on, an unchanged scene is drawn as well: two calls take the count from 4 to 6.
    renderer.setDrawEveryFrame(true);
    renderer.renderRunningScene();
    renderer.renderRunningScene();
    EXPECT_EQ(renderer.frameCount(), 6u);
}

TEST_F(Redraw, PixelsGivenStraightAreConvertedOnlyWhenDrawnAndMatchAnImage)
{
    // The alphas 128, 0, 255 and 1 cover half clear, fully clear, opaque and almost clear pixels,
    // where a conversion that depends on alpha is most likely to differ.
    const std::vector<uint8_t> rgba = {255, 0, 0, 128, 0, 255, 0, 0, 10, 20, 30, 255, 200, 100, 50, 1};
    stage::RefPtr<stage::Texture2D> texture = stage::Texture2D::createWithRGBA(rgba, 2, 2);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getContentSize(), stage::Size(2, 2));
    stage::Image image;
    ASSERT_TRUE(image.loadFromRGBA(rgba.data(), 2, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(texture->getImage().pixelAt(x, y), image.pixelAt(x, y)) << x << "," << y;
    // 3 x 2 pixels need 24 bytes and the vector holds 16, so the result is null.
    EXPECT_FALSE(stage::Texture2D::createWithRGBA(rgba, 3, 2)) << "a size the bytes do not fill is refused";
}

} // namespace
} // namespace stagetest
