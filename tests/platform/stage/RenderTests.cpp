/*
 * Draws small node trees into a frame in memory and checks single pixels against expected colours.
 * A test writes its pictures as PNG files with cairo, builds nodes under a scene node that no
 * director runs, calls render() and reads the frame through at(). The frame holds the last drawing
 * only, so each change to the tree needs another render() before pixels are read. Sample points
 * are kept a little away from edges, where smoothing could blur the answer.
 */
#include "DrawingFixture.h"

#include "stage/Canvas.h"
#include "stage/Image.h"
#include "stage/Label.h"
#include "stage/LayerColor.h"
#include "stage/Log.h"
#include "stage/NineSlice.h"
#include "stage/Renderer.h"
#include "stage/Sprite.h"
#include "stage/Touch.h"
#include "stage/TouchDispatcher.h"
#include "stage/View.h"

namespace {

using namespace drawing_test;
using stage::Color4B;
using stage::Label;
using stage::LayerColor;
using stage::Node;
using stage::Sprite;

// A 100 x 100 frame, one design unit a pixel, design origin at the lower left.
constexpr int kSide = 100;
// Turns y up into y down: a design y becomes 100 - y, so 0 lands on the frame's bottom edge and 40
// on 60. x is unchanged.
const stage::AffineTransform kFlip{1, 0, 0, -1, 0, float(kSide)};

class RenderTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        scene = Node::create();
    }

    void render() { renderer.render(scene, kSide, kSide, kFlip); }
    // Frame pixel of a design point (y up).
    Color4B at(float x, float y) const { return renderer.pixelAt(int(x), kSide - 1 - int(y)); }

    Sprite* addSprite(const std::string& file, stage::Point position)
    {
        // The result is used without a null check: even a missing file gives a sprite, of size 0 x
        // 0, and the missing picture test depends on that.
        Sprite* sprite = Sprite::create(file);
        sprite->setPosition(position);
        scene->addChild(sprite);
        return sprite;
    }

    // Two colours side by side: left red, right blue.
    void writeHalves(const std::string& name, int w, int h)
    {
        writePng(picture(name), w, h, [&](cairo_t* cr) {
            cairo_set_source_rgb(cr, 1, 0, 0);
            cairo_rectangle(cr, 0, 0, w / 2, h);
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 0, 0, 1);
            // The width is what the left half leaves over, so an odd width has no gap: 21 splits
            // into 10 and 11.
            cairo_rectangle(cr, w / 2, 0, w - w / 2, h);
            cairo_fill(cr);
        });
    }

    stage::RefPtr<Node> scene;
    stage::Renderer renderer;
};

// Compares channel by channel with a small allowance, since blending and alpha conversion round to
// whole numbers.
void expectColor(Color4B actual, Color4B expected, int tolerance = 2)
{
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

const Color4B kBlack{0, 0, 0, 255};
const Color4B kRed{255, 0, 0, 255};
const Color4B kGreen{0, 255, 0, 255};
const Color4B kBlue{0, 0, 255, 255};

TEST_F(RenderTest, ColourLayerFillsItsBoxFromTheLowerLeft)
{
    auto* layer = LayerColor::create(kRed, 100, 40);
    scene->addChild(layer);
    render();
    expectColor(at(50, 10), kRed);
    expectColor(at(50, 39), kRed);
    expectColor(at(50, 41), kBlack);
    // With the layer fully clear, what shows is the black the frame is cleared to.
    layer->setOpacity(0);
    render();
    expectColor(at(50, 10), kBlack);
}

TEST_F(RenderTest, SpriteWithAlphaBlendsOverWhatIsBelow)
{
    scene->addChild(LayerColor::create(kRed, 100, 100));
    // Alpha 0.5 over opaque red leaves about 127 of the red and adds about 128 of blue.
    writeSolidPng(picture("glass.png"), 20, 20, 0, 0, 1, 0.5);
    Sprite* sprite = addSprite("glass.png", {50, 50});
    EXPECT_EQ(sprite->getContentSize(), stage::Size(20, 20));
    render();
    // Half blue over red.
    expectColor(at(50, 50), {127, 0, 128, 255});
    expectColor(at(45, 45), {127, 0, 128, 255});
    // The sprite is 20 wide and centred on 50, so it ends at 60 and this point shows the layer
    // alone.
    expectColor(at(65, 50), kRed);
    // Node opacity multiplies the picture's own alpha: 128/255 of 0.5 is about 0.25, which gives
    // blue 64 and leaves red 191. Two roundings are involved, hence the wider tolerance.
    sprite->setOpacity(128);
    render();
    expectColor(at(50, 50), {191, 0, 64, 255}, 3);
}

TEST_F(RenderTest, RotatedSpriteTurnsClockwiseAboutItsAnchor)
{
    // Centred on (50, 50), the bar covers x 30 to 70 and y 45 to 55; a quarter turn swaps the two
    // ranges.
    writeSolidPng(picture("bar.png"), 40, 10, 0, 1, 0, 1);
    Sprite* bar = addSprite("bar.png", {50, 50});
    render();
    expectColor(at(65, 50), kGreen);
    expectColor(at(50, 65), kBlack);
    bar->setRotation(90);
    render();
    expectColor(at(50, 65), kGreen);
    expectColor(at(50, 35), kGreen);
    expectColor(at(65, 50), kBlack);
    // The bar looks the same after a quarter turn either way, so only a slanted angle shows the
    // direction. At 45 degrees clockwise (60, 40) lies on the bar's long axis, while (60, 60) is
    // about 14 units off it, well beyond the half thickness of 5.
    bar->setRotation(45);
    render();
    // Clockwise: the right end goes down.
    expectColor(at(60, 40), kGreen);
    expectColor(at(60, 60), kBlack);
}

TEST_F(RenderTest, ScaledAndAnchoredSpriteCoversWhatItsBoxSays)
{
    writeSolidPng(picture("dot.png"), 10, 10, 0, 1, 0, 1);
    Sprite* dot = addSprite("dot.png", {0, 0});
    // With the anchor in the corner, scaling grows the sprite up and to the right only: 10 x 3
    // covers 0 to 30, so 28 is inside and 32 outside.
    dot->setAnchorPoint({0, 0});
    dot->setScale(3);
    render();
    expectColor(at(1, 1), kGreen);
    expectColor(at(28, 28), kGreen);
    expectColor(at(32, 32), kBlack);
    EXPECT_EQ(dot->boundingBox(), stage::Rect(0, 0, 30, 30));
}

TEST_F(RenderTest, TextureRectFlipsAndTint)
{
    writeHalves("halves.png", 20, 10);
    Sprite* whole = addSprite("halves.png", {20, 50});
    // The rectangle starts at x 10 of a 20-pixel picture and so takes just the blue half. Both
    // sides of this sprite must be blue, which shows that no red leaks in from the rest of the
    // picture.
    Sprite* right = Sprite::create("halves.png", {10, 0, 10, 10});
    right->setPosition(50, 50);
    scene->addChild(right);
    EXPECT_EQ(right->getContentSize(), stage::Size(10, 10));
    Sprite* flipped = addSprite("halves.png", {80, 50});
    // Unflipped, the sprite would be red from 70 to 80 and blue from 80 to 90; the checks at 75
    // and 85 expect the reverse.
    flipped->setFlipX(true);
    render();
    expectColor(at(15, 50), kRed);
    expectColor(at(25, 50), kBlue);
    expectColor(at(47, 50), kBlue);
    expectColor(at(53, 50), kBlue);
    expectColor(at(75, 50), kBlue);
    expectColor(at(85, 50), kRed);

    writeSolidPng(picture("white.png"), 10, 10, 1, 1, 1, 1);
    Sprite* tinted = addSprite("white.png", {50, 20});
    // The tint multiplies each channel, so white takes on the tint colour itself.
    tinted->setColor({0, 255, 0});
    render();
    expectColor(at(50, 20), kGreen);
    (void)whole;
}

TEST_F(RenderTest, SetTextureSwapsThePictureAndItsSize)
{
    writeSolidPng(picture("small.png"), 10, 10, 1, 0, 0, 1);
    writeSolidPng(picture("big.png"), 30, 20, 0, 0, 1, 1);
    Sprite* icon = addSprite("small.png", {50, 50});
    icon->setTexture("big.png");
    EXPECT_EQ(icon->getContentSize(), stage::Size(30, 20));
    render();
    expectColor(at(50, 50), kBlue);
    // 12 units from the centre is outside the old 10-wide picture and inside the new 30-wide one,
    // so this fails if only the picture changed and not the size.
    expectColor(at(62, 50), kBlue);
}

TEST_F(RenderTest, InvisibleNodesAndTheirChildrenAreNotDrawn)
{
    writeSolidPng(picture("dot.png"), 10, 10, 0, 1, 0, 1);
    Node* group = Node::create();
    scene->addChild(group);
    Sprite* child = Sprite::create("dot.png");
    child->setPosition(50, 50);
    group->addChild(child);
    // Only the group's flag is changed; the child stays visible by its own flag and must vanish
    // all the same.
    group->setVisible(false);
    render();
    expectColor(at(50, 50), kBlack);
    group->setVisible(true);
    render();
    expectColor(at(50, 50), kGreen);
}

TEST_F(RenderTest, ZOrderDecidesWhatIsOnTopAndParentDrawsBetween)
{
    writeSolidPng(picture("r.png"), 20, 20, 1, 0, 0, 1);
    writeSolidPng(picture("g.png"), 20, 20, 0, 1, 0, 1);
    Sprite* parent = addSprite("r.png", {50, 50});
    Sprite* below = Sprite::create("g.png");
    // This position is in the parent's space, whose origin is the parent's lower-left corner at
    // (40, 40). The child's centre lands on (55, 50) and it covers x 45 to 65, so it overlaps the
    // parent at 50 and sticks out at 63.
    below->setPosition(15, 10);
    parent->addChild(below, -1);
    render();
    {
        SCOPED_TRACE("a negative z child is under its parent");
        expectColor(at(50, 50), kRed);
    }
    {
        SCOPED_TRACE("where the parent does not cover it");
        expectColor(at(63, 50), kGreen);
    }
    // Moving z from -1 to 1 changes the child from being drawn before its parent to after it.
    parent->reorderChild(below, 1);
    render();
    expectColor(at(50, 50), kGreen);
}

TEST_F(RenderTest, CascadingOpacityReachesChildrenOnlyWhenAsked)
{
    writeSolidPng(picture("w.png"), 20, 20, 1, 1, 1, 1);
    Node* group = Node::create();
    scene->addChild(group);
    Sprite* child = Sprite::create("w.png");
    child->setPosition(50, 50);
    group->addChild(child);
    // The group draws nothing of its own, so its opacity can be seen only through the child.
    group->setOpacity(0);
    render();
    {
        SCOPED_TRACE("a fading parent fades only itself by default");
        expectColor(at(50, 50), {255, 255, 255, 255});
    }
    group->setCascadeOpacityEnabled(true);
    // White at 128/255 over black gives 128 in each channel.
    group->setOpacity(128);
    render();
    expectColor(at(50, 50), {128, 128, 128, 255});
}

// A node that clips its children to a screen-aligned box, like a scroll view.
class Clipper : public Node {
    STAGE_CREATABLE
public:
    static Clipper* create() { return stage::create<Clipper>(); }
    stage::Rect box;
    void visit(stage::Canvas& canvas) override
    {
        // Every push needs its popClip after the children are drawn; without it the box would go
        // on cutting nodes visited later.
        canvas.pushScissor(box);
        Node::visit(canvas);
        canvas.popClip();
    }

protected:
    Clipper() = default;
    bool init() { return Node::init(); }
};

TEST_F(RenderTest, ScissorBoxCutsChildrenOff)
{
    Clipper* clip = Clipper::create();
    // Origin and size, so the box runs from 20 to 50 on both axes: 48 is inside, 52 outside. The
    // green layer alone would cover the whole frame.
    clip->box = {20, 20, 30, 30};
    scene->addChild(clip);
    clip->addChild(LayerColor::create(kGreen, 100, 100));
    // Added after the clipper and so drawn after it, at a place outside the box: it shows only if
    // the clip was taken off again.
    scene->addChild(LayerColor::create(kRed, 10, 10));
    render();
    expectColor(at(25, 25), kGreen);
    expectColor(at(48, 48), kGreen);
    expectColor(at(52, 52), kBlack);
    expectColor(at(15, 25), kBlack);
    {
        SCOPED_TRACE("the clip ends with the node");
        expectColor(at(5, 5), kRed);
    }
}

TEST_F(RenderTest, NineSliceKeepsBordersAndStretchesTheMiddle)
{
    // 30 x 30: a 10-pixel red border around a blue middle.
    writePng(picture("frame.png"), 30, 30, [](cairo_t* cr) {
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0, 0, 1);
        cairo_rectangle(cr, 10, 10, 10, 10);
        cairo_fill(cr);
    });
    auto* slice = stage::NineSlice::create("frame.png", {10, 10, 10, 10});
    ASSERT_NE(slice, nullptr);
    EXPECT_EQ(slice->getContentSize(), stage::Size(30, 30));
    EXPECT_EQ(slice->getInsetLeft(), 10);
    EXPECT_EQ(slice->getInsetBottom(), 10);
    // Placed at (5, 20), the slice covers x 5 to 95 and y 20 to 80. With borders kept at 10, the
    // blue middle runs from 15 to 85 and from 30 to 70; the points below sit on both sides of
    // those limits.
    slice->setPreferredSize({90, 60});
    slice->setAnchorPoint({0, 0});
    slice->setPosition(5, 20);
    scene->addChild(slice);
    render();
    expectColor(at(10, 25), kRed); // lower-left corner
    expectColor(at(50, 24), kRed); // bottom edge keeps 10 pixels
    expectColor(at(50, 31), kBlue); // middle starts after the border
    expectColor(at(50, 50), kBlue);
    expectColor(at(84, 50), kBlue);
    expectColor(at(86, 50), kRed); // right edge
    expectColor(at(94, 50), kRed);
    expectColor(at(96, 50), kBlack);
    expectColor(at(50, 76), kRed); // top edge
    expectColor(at(50, 82), kBlack); // outside
    // Smaller than its borders: they shrink, nothing spills out.
    slice->setPreferredSize({10, 10});
    render();
    expectColor(at(10, 25), kRed);
    expectColor(at(20, 35), kBlack);
}

TEST_F(RenderTest, MissingPictureIsLoggedOnceAndDrawsNothing)
{
    // Has to exist before the first sprite is made, since the picture is looked for during
    // creation.
    stage::Log::Capture capture;
    Sprite* a = addSprite("gone.png", {50, 50});
    Sprite* b = addSprite("gone.png", {20, 20});
    b->setTexture("gone.png");
    auto* slice = stage::NineSlice::create("gone.png");
    ASSERT_NE(slice, nullptr);
    // Gives the slice a real area, so that only the lack of a picture can keep the frame black.
    slice->setPreferredSize({50, 50});
    scene->addChild(slice);
    EXPECT_EQ(a->getContentSize(), stage::Size(0, 0));
    render();
    for (int y = 0; y < kSide; y += 7)
        for (int x = 0; x < kSide; x += 7)
            expectColor(at(float(x), float(y)), kBlack);
    int lines = 0;
    // The comparison counts as 0 or 1. The file is asked for four times, by two sprites, a
    // setTexture and the slice, and one line is expected for all of them.
    for (auto& line : capture.lines())
        lines += line.find("gone.png") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(RenderTest, DesignResolutionMapsThroughTheViewsViewport)
{
    stage::RefPtr<stage::View> view = stage::View::create();
    view->setFrameSize(480, 800);
    // The whole design area must fit: the width allows a scale of 1, the height about 1.05, so 1
    // is used. That leaves 800 - 762 = 38 rows, 19 at the top and 19 at the bottom, which is why
    // rows 10 and 790 are black.
    view->setDesignResolutionSize(480, 762, stage::ResolutionPolicy::ShowAll);
    scene->addChild(LayerColor::create(kRed, 480, 762));
    // Drawn at scale 1 above the lower bar, this square fills frame rows 771 to 780: row 778 is
    // green and 768 already red.
    auto* corner = LayerColor::create(kGreen, 10, 10);
    scene->addChild(corner);
    renderer.render(scene, *view);
    ASSERT_EQ(renderer.width(), 480);
    ASSERT_EQ(renderer.height(), 800);
    {
        SCOPED_TRACE("letterbox bar");
        expectColor(renderer.pixelAt(240, 10), kBlack);
    }
    expectColor(renderer.pixelAt(240, 790), kBlack);
    expectColor(renderer.pixelAt(240, 400), kRed);
    // Design (0, 0) is the frame's lower-left corner above the bar.
    expectColor(renderer.pixelAt(2, 778), kGreen);
    expectColor(renderer.pixelAt(2, 768), kRed);

    view->setFrameSize(320, 480);
    // Here the larger scale wins, 480 / 465 or about 1.03. The width becomes about 330, so some 5
    // units are lost on each side and the top row is covered.
    view->setDesignResolutionSize(320, 465, stage::ResolutionPolicy::NoBorder);
    renderer.render(scene, *view);
    EXPECT_EQ(renderer.width(), 320);
    // No border: the design area overflows, there is no bar.
    expectColor(renderer.pixelAt(160, 1), kRed);
}

TEST_F(RenderTest, SameTreeGivesTheSamePixelsAndSnapshotWritesThem)
{
    writeSolidPng(picture("glass.png"), 20, 20, 0, 0, 1, 0.5);
    scene->addChild(LayerColor::create({200, 100, 50, 255}, 100, 100));
    // A fractional position and an odd angle give smoothed edges, where two drawings of one tree
    // would differ first if anything did.
    addSprite("glass.png", {33.3f, 66.6f})->setRotation(17);
    scene->addChild(Label::create("Hi", "fonts/Arial.ttf", 20));
    render();
    std::vector<uint8_t> first = renderer.copyRGBA();
    render();
    EXPECT_EQ(renderer.copyRGBA(), first);
    // Into a buffer kept from a larger frame: resized, each pixel as pixelAt gives it.
    std::vector<uint8_t> kept(first.size() * 2, 7);
    renderer.copyRGBA(kept);
    ASSERT_EQ(kept.size(), size_t(renderer.width()) * size_t(renderer.height()) * 4);
    for (int y = 0; y < renderer.height(); ++y)
        for (int x = 0; x < renderer.width(); ++x) {
            // Rows follow each other without padding, four bytes a pixel: pixel (3, 2) of a
            // 100-wide frame starts at byte 812.
            const uint8_t* got = &kept[(size_t(y) * size_t(renderer.width()) + size_t(x)) * 4];
            Color4B want = renderer.pixelAt(x, y);
            ASSERT_TRUE(got[0] == want.r && got[1] == want.g && got[2] == want.b && got[3] == want.a) << x << "," << y;
        }

    fs::path png = root / "shot.png";
    ASSERT_TRUE(renderer.snapshot(png.string()));
    stage::Image image;
    ASSERT_TRUE(image.loadFromFile(png.string()));
    EXPECT_EQ(image.width(), kSide);
    EXPECT_EQ(image.pixelAt(10, 10), renderer.pixelAt(10, 10));
    // Row 33 is design y 66, so this pixel lies in the half-clear sprite and checks a blended
    // colour, while (10, 10) checks the plain layer.
    EXPECT_EQ(image.pixelAt(33, 33), renderer.pixelAt(33, 33));
    stage::Log::Capture capture;
    // The directory does not exist; the call must report that by its result and by a log line with
    // the path, not by throwing.
    EXPECT_FALSE(renderer.snapshot((root / "no/such/dir/shot.png").string()));
    EXPECT_TRUE(capture.contains("shot.png"));
}

// Pixels darker than mid-grey inside and outside a frame rectangle (x0, y0 top-left).
struct Ink {
    int inside = 0;
    int outside = 0;
};
// A pixel is ink when its channels add up to less than 384. The box is widened by one pixel on
// each side, so smoothed glyph edges and fractional box limits do not count as spill.
Ink countInk(const stage::Renderer& r, stage::Rect frameBox)
{
    Ink ink;
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) {
            Color4B c = r.pixelAt(x, y);
            if (c.r + c.g + c.b >= 3 * 128)
                continue;
            bool in = x >= frameBox.getMinX() - 1 && x <= frameBox.getMaxX() + 1 && y >= frameBox.getMinY() - 1
                      && y <= frameBox.getMaxY() + 1;
            (in ? ink.inside : ink.outside)++;
        }
    return ink;
}

TEST_F(RenderTest, TextIsDrawnInsideTheLabelsBoxOnly)
{
    scene->addChild(LayerColor::create({255, 255, 255, 255}, 100, 100));
    Label* label = Label::create("Week 1", "fonts/Arial.ttf", 18);
    label->setColor(stage::Color3B::black());
    label->setPosition(50, 50);
    scene->addChild(label);
    render();
    stage::Rect box = label->boundingBox();
    // The frame box: y flipped.
    stage::Rect frameBox{box.getMinX(), float(kSide) - box.getMaxY(), box.size.width, box.size.height};
    Ink ink = countInk(renderer, frameBox);
    EXPECT_GT(ink.inside, 40);
    EXPECT_EQ(ink.outside, 0);

    // A fixed box too small for the text cuts it off at the box.
    label->setDimensions({60, 12});
    label->setString("one\ntwo\nthree\nfour");
    render();
    box = label->boundingBox();
    frameBox = {box.getMinX(), float(kSide) - box.getMaxY(), box.size.width, box.size.height};
    ink = countInk(renderer, frameBox);
    EXPECT_GT(ink.inside, 10);
    EXPECT_EQ(ink.outside, 0);
}

TEST_F(RenderTest, ShadowIsDrawnAtItsOffsetUnderTheText)
{
    scene->addChild(LayerColor::create({255, 255, 255, 255}, 100, 100));
    Label* label = Label::create("I", "fonts/Arial.ttf", 40);
    // White text on a white layer leaves no ink, which is checked first; ink found later can come
    // only from the shadow.
    label->setColor({255, 255, 255});
    label->setPosition(50, 50);
    scene->addChild(label);
    render();
    EXPECT_EQ(countInk(renderer, {0, 0, 100, 100}).inside, 0) << "white on white";
    // The offset is in design units with y up, so the shadow falls to the right and down.
    label->enableShadow({6, -6}, stage::Color3B::black(), 255);
    render();
    Ink ink = countInk(renderer, {0, 0, 100, 100});
    EXPECT_GT(ink.inside, 20);
    // The shadow shows to the right of the stem, where the white text does not cover it.
    Color4B stemRight = at(50 + 6, 50);
    EXPECT_LT(int(stemRight.r), 128);
}

TEST_F(RenderTest, AFrameWithoutLabelChangesMeasuresNoText)
{
    for (int i = 0; i < 10; ++i) {
        Label* label = Label::create("Label " + std::to_string(i), "fonts/Arial.ttf", 12);
        label->setPosition(50, float(10 * i));
        scene->addChild(label);
    }
    render();
    // Read after the first drawing, which may still have to measure; only the two that follow must
    // do without.
    uint64_t before = Label::measureCount();
    render();
    render();
    EXPECT_EQ(Label::measureCount(), before);
    // Shows that text was really drawn, so the unchanged count is not just the result of drawing
    // nothing.
    EXPECT_GT(renderer.lastStats().glyphRuns, 0);
}

} // namespace
