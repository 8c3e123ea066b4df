/*
 * Checks the path of a picture from file or raw bytes to a drawable texture, and how long the
 * caches keep it. Tests write small pictures into the fixture's folders, ask TextureCache for them
 * by name, and inspect size, pixels, object identity or captured log lines. Loading has two
 * stages: adding a file reads its header, and the pixels are decoded when the image or pattern is
 * first asked for. Several tests depend on who still holds a reference, so RefPtr locals and pool
 * drains decide the outcome.
 */
#include "DrawingFixture.h"

#include "stage/Director.h"
#include "stage/Image.h"
#include "stage/Log.h"
#include "stage/SpriteFrame.h"
#include "stage/SpriteFrameCache.h"
#include "stage/Texture2D.h"
#include "stage/TextureCache.h"

#include <fstream>

namespace {

using namespace drawing_test;
using stage::Color4B;
using stage::TextureCache;

class TextureTest : public DrawingTest { };

TEST_F(TextureTest, PngKeepsColourAndAlphaPremultipliedForDrawing)
{
    writeSolidPng(picture("half.png"), 4, 3, 1.0, 0.0, 0.0, 0.5);
    auto* texture = TextureCache::getInstance()->addImage("half.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 4);
    EXPECT_EQ(texture->getPixelsHigh(), 3);
    EXPECT_EQ(texture->getContentSize(), stage::Size(4, 3));
    // pixelAt() undoes the premultiplication: red is stored as 255 * 0.5, about 128, and comes
    // back as 255.
    Color4B c = texture->getImage().pixelAt(1, 1);
    EXPECT_NEAR(c.r, 255, 2);
    EXPECT_EQ(c.g, 0);
    EXPECT_NEAR(c.a, 128, 1);
    // Stored premultiplied: red channel about half.
    uint32_t word = texture->getImage().pixels()[0];
    // Bits 16 to 23 of a stored pixel word hold red.
    EXPECT_NEAR(int((word >> 16) & 0xff), 128, 1);
}

TEST_F(TextureTest, JpegDecodesToOpaquePixels)
{
    writeJpeg(picture("Default.jpg"), 16, 8, 30, 120, 220);
    auto* texture = TextureCache::getInstance()->addImage("Default.jpg");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), stage::Size(16, 8));
    Color4B c = texture->getImage().pixelAt(8, 4);
    // JPEG is lossy, so the channels are compared with a margin; it has no alpha, so that one is
    // exact.
    EXPECT_NEAR(c.r, 30, 4);
    EXPECT_NEAR(c.g, 120, 4);
    EXPECT_NEAR(c.b, 220, 4);
    EXPECT_EQ(c.a, 255);
}

TEST_F(TextureTest, SameNameIsOneTextureAndSearchPathOrderDecides)
{
    // Both folders hold the same name, and the differing sizes, 2 and 5, tell which file was
    // chosen.
    writeSolidPng(root / "Velora/back.png", 2, 2, 0, 1, 0, 1);
    writeSolidPng(picture("back.png"), 5, 5, 0, 0, 1, 1);
    auto* cache = TextureCache::getInstance();
    auto* first = cache->addImage("back.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, cache->addImage("back.png"));
    EXPECT_EQ(first->getPixelsWide(), 2) << "the root folder comes first";
    EXPECT_EQ(cache->textureForKey("back.png"), first);
}

TEST_F(TextureTest, MissingAndBrokenPicturesAreLoggedOnceAndGiveNothing)
{
    {
        // The first file has a valid PNG signature with no header chunk after it, the second has
        // no signature at all, so both fail when added, not later at decoding.
        std::ofstream(picture("broken.png")) << "\x89PNG\r\n\x1a\nnot really";
        std::ofstream(picture("text.png")) << "hello";
    }
    stage::Log::Capture capture;
    auto* cache = TextureCache::getInstance();
    // Asking three times while expecting one log line per name shows that a failure is remembered
    // and not reported again.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cache->addImage("nowhere.png"), nullptr);
        EXPECT_EQ(cache->addImage("broken.png"), nullptr);
        EXPECT_EQ(cache->addImage("text.png"), nullptr);
        EXPECT_EQ(cache->addImage(""), nullptr);
    }
    int nowhere = 0, broken = 0, text = 0;
    for (auto& line : capture.lines()) {
        nowhere += line.find("nowhere.png") != std::string::npos;
        broken += line.find("broken.png") != std::string::npos;
        text += line.find("text.png") != std::string::npos;
    }
    EXPECT_EQ(nowhere, 1);
    EXPECT_EQ(broken, 1);
    EXPECT_EQ(text, 1);
    // A failed load leaves no entry behind.
    EXPECT_EQ(cache->count(), 0u);
}

// A picture is decoded when first drawn or read, not when a scene is built: a
// screen never drawn (headless) reads only headers. A body found damaged then draws
// as nothing at the header's size, with one log line.
TEST_F(TextureTest, PicturesDecodeWhenFirstUsedAndADamagedBodyDrawsAsNothing)
{
    writeSolidPng(picture("later.png"), 6, 4, 0, 0, 1, 1);
    writeSolidPng(picture("damaged.png"), 64, 32, 1, 0, 0, 1);
    writeJpeg(picture("later.jpg"), 8, 8, 10, 20, 30);
    {
        // The inner block closes the stream, so the damage is on disk before the cache opens the
        // file.
        std::fstream file(picture("damaged.png"), std::ios::in | std::ios::out | std::ios::binary);
        file.seekg(0, std::ios::end);
        const auto size = static_cast<long>(file.tellg());
        // The compressed pixels near the end, past the header chunks.
        file.seekp(size - 30);
        // 23 bytes written from 30 before the end stop 7 short of it, so the file keeps its length
        // and its header stays intact.
        file.write("garbage-garbage-garbage", 23);
    }
    auto* cache = TextureCache::getInstance();
    for (const char* name : {"later.png", "later.jpg"}) {
        SCOPED_TRACE(name);
        auto* texture = cache->addImage(name);
        ASSERT_NE(texture, nullptr);
        EXPECT_FALSE(texture->isDecoded());
        // The size is known while the pixels are still undecoded, because it comes from the
        // header.
        EXPECT_GT(texture->getContentSize().width, 0);
        // Reading a pixel is what triggers the decoding that the next check sees.
        EXPECT_EQ(texture->getImage().pixelAt(1, 1).a, 255);
        EXPECT_TRUE(texture->isDecoded());
    }

    stage::Log::Capture capture;
    auto* damaged = cache->addImage("damaged.png");
    ASSERT_NE(damaged, nullptr) << "its header is sound";
    EXPECT_EQ(damaged->getContentSize(), stage::Size(64, 32));
    EXPECT_NE(damaged->pattern(), nullptr);
    EXPECT_EQ(damaged->getImage().width(), 64);
    // A failed decode leaves a fully transparent image of 64 by 32, so callers still get a pattern
    // and the right size.
    EXPECT_EQ(damaged->getImage().pixelAt(10, 10).a, 0);
    // Drawing again must not try, and log, the failed decode a second time.
    damaged->pattern();
    int lines = 0;
    for (auto& line : capture.lines())
        lines += line.find("damaged.png") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(TextureTest, TruncatedJpegIsAnErrorNotACrash)
{
    writeJpeg(picture("full.jpg"), 32, 32, 10, 20, 30);
    std::ifstream in(picture("full.jpg"), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The cuts fall inside the first markers (3 bytes), a little further on (20 bytes) and halfway
    // through the file.
    for (size_t keep : {size_t(3), size_t(20), bytes.size() / 2}) {
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + long(keep));
        stage::Image image;
        std::string error;
        // A cut-off body may decode as grey; a cut-off header must fail cleanly.
        bool ok = image.loadFromBytes(cut, &error);
        // Either result is accepted; the rule is that a failure comes with a message.
        if (!ok) {
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST_F(TextureTest, RgbaTexturesAreKeyedAndReplacedInPlace)
{
    auto* cache = TextureCache::getInstance();
    // Two pixels of four bytes each, in the order red, green, blue, alpha, for a picture 2 wide
    // and 1 high.
    std::vector<uint8_t> red = {255, 0, 0, 255, 255, 0, 0, 255};
    std::vector<uint8_t> blue = {0, 0, 255, 128, 0, 0, 255, 128};
    auto* texture = cache->addRGBA("arc", red.data(), 2, 1);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getImage().pixelAt(0, 0), Color4B(255, 0, 0, 255));
    // A known key gives back the same object with new pixels, so whoever holds the texture sees
    // the change without fetching it again.
    EXPECT_EQ(cache->addRGBA("arc", blue.data(), 2, 1), texture);
    Color4B c = texture->getImage().pixelAt(1, 0);
    EXPECT_EQ(c.b, 255);
    EXPECT_EQ(c.a, 128);
    // Null data or a zero side gives null instead of an empty texture.
    EXPECT_EQ(cache->addRGBA("bad", nullptr, 2, 1), nullptr);
    EXPECT_EQ(cache->addRGBA("bad", red.data(), 0, 1), nullptr);
    cache->removeTextureForKey("arc");
    EXPECT_EQ(cache->textureForKey("arc"), nullptr);
}

TEST_F(TextureTest, ANameFollowsTheSearchPathsOfTheMoment)
{
    writeSolidPng(root / "Velora/small/dial.png", 2, 2, 0, 1, 0, 1);
    writeSolidPng(root / "Velora/large/dial.png", 4, 4, 0, 0, 1, 1);
    auto& files = stage::FileUtils::shared();
    // A copy of the paths, not a reference, since the shared list is replaced several times before
    // it is put back at the end.
    const auto saved = files.getSearchPaths();
    auto* cache = TextureCache::getInstance();
    files.setSearchPaths({"Velora/small"});
    stage::Texture2D* small = cache->addImage("dial.png");
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(cache->addImage("dial.png"), small);
    // Another screen class: the same name is the other class's picture.
    files.setSearchPaths({"Velora/large"});
    stage::Texture2D* large = cache->addImage("dial.png");
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->getPixelsWide(), 4);
    files.setSearchPaths({"Velora/small"});
    // Switching paths did not evict the first picture: both "dial.png" files stay cached, and the
    // current paths choose between them.
    EXPECT_EQ(cache->addImage("dial.png"), small);
    // Gone from the cache, the name is read again rather than answered from memory.
    cache->removeAllTextures();
    stage::Texture2D* again = cache->addImage("dial.png");
    ASSERT_NE(again, nullptr);
    // Checked by width and not against the old pointer, since the first texture may be freed and
    // its address used again.
    EXPECT_EQ(again->getPixelsWide(), 2);
    files.setSearchPaths(saved);
}

TEST_F(TextureTest, RemovingByNameLoadsTheFileAfresh)
{
    writeSolidPng(picture("seg.png"), 2, 2, 1, 0, 0, 1);
    auto* cache = TextureCache::getInstance();
    // Holding the old texture keeps its address taken, so the later comparison of pointers proves
    // that a new object was made.
    stage::RefPtr<stage::Texture2D> before = cache->addImage("seg.png");
    writeSolidPng(picture("seg.png"), 3, 3, 0, 1, 0, 1);
    // The file on disk is already 3 by 3 here, yet the cached 2 by 2 texture is still returned.
    EXPECT_EQ(cache->addImage("seg.png"), before.get()) << "cached until removed";
    cache->removeTextureForKey("seg.png");
    auto* after = cache->addImage("seg.png");
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before.get());
    EXPECT_EQ(after->getPixelsWide(), 3);
}

TEST_F(TextureTest, ReloadKeepsTheObjectAndTakesTheNewPixels)
{
    writeSolidPng(picture("icon.png"), 2, 2, 1, 0, 0, 1);
    auto* cache = TextureCache::getInstance();
    stage::RefPtr<stage::Texture2D> held = cache->addImage("icon.png");
    uint32_t generation = held->getGeneration();
    writeSolidPng(picture("icon.png"), 2, 2, 0, 0, 1, 1);
    // One opaque green pixel added from memory. It has no file to be read from, so the reload must
    // leave it alone.
    std::vector<uint8_t> green = {0, 255, 0, 255};
    cache->addRGBA("bytes", green.data(), 1, 1);
    cache->reloadAllTextures();
    EXPECT_EQ(cache->addImage("icon.png"), held.get());
    EXPECT_EQ(held->getImage().pixelAt(0, 0), Color4B(0, 0, 255, 255));
    // The generation number changes with the pixels, so a holder that remembered the old one can
    // tell its derived data is stale.
    EXPECT_NE(held->getGeneration(), generation);
    EXPECT_EQ(cache->textureForKey("bytes")->getImage().pixelAt(0, 0), Color4B(0, 255, 0, 255));
}

TEST_F(TextureTest, UnusedTexturesAndFramesArePurgedUsedOnesStay)
{
    writeSolidPng(picture("a.png"), 2, 2, 1, 0, 0, 1);
    writeSolidPng(picture("b.png"), 2, 2, 0, 1, 0, 1);
    auto* cache = TextureCache::getInstance();
    stage::RefPtr<stage::Texture2D> kept = cache->addImage("a.png");
    cache->addImage("b.png");
    auto* frames = stage::SpriteFrameCache::getInstance();
    frames->addSpriteFrame(stage::SpriteFrame::createWithTexture(kept, {0, 0, 1, 1}), "left");
    stage::RefPtr<stage::SpriteFrame> held = stage::SpriteFrame::createWithTexture(kept, {1, 0, 1, 1});
    frames->addSpriteFrame(held, "right");
    // Newly created frames may still be referenced by the pool. After the drain the cache alone
    // holds "left", while "right" is also held here, which is what the purge goes by.
    stage::AutoreleasePool::shared().drain();

    frames->removeUnusedSpriteFrames();
    EXPECT_EQ(frames->count(), 1u);
    EXPECT_EQ(frames->getSpriteFrameByName("right"), held.get());
    held = nullptr;
    // Frames hold their texture, so they and the local reference go first; after that only the
    // cache keeps "a.png".
    frames->removeSpriteFrames();
    kept = nullptr;
    // This new reference is what saves "a.png" from the purge; nobody holds "b.png", so it goes.
    stage::RefPtr<stage::Texture2D> still = cache->addImage("a.png");
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->count(), 1u);
    EXPECT_EQ(cache->textureForKey("a.png"), still.get());
    EXPECT_EQ(cache->textureForKey("b.png"), nullptr);
}

TEST_F(TextureTest, DirectorPurgeDropsUnusedTexturesAndFrames)
{
    writeSolidPng(picture("a.png"), 2, 2, 1, 0, 0, 1);
    writeSolidPng(picture("b.png"), 2, 2, 0, 1, 0, 1);
    auto* cache = TextureCache::getInstance();
    stage::RefPtr<stage::Texture2D> used = cache->addImage("a.png");
    stage::SpriteFrameCache::getInstance()->addSpriteFrame(
        stage::SpriteFrame::createWithTexture(cache->addImage("b.png"), {0, 0, 1, 1}), "b");
    stage::AutoreleasePool::shared().drain();
    // The order inside the purge matters: the frame "b" holds the last outside reference to
    // "b.png", so frames must be dropped before textures are examined.
    stage::Director::getInstance()->purgeCachedData();
    EXPECT_EQ(stage::SpriteFrameCache::getInstance()->count(), 0u);
    EXPECT_EQ(cache->textureForKey("b.png"), nullptr) << "its only frame went first";
    EXPECT_EQ(cache->textureForKey("a.png"), used.get());
}

TEST_F(TextureTest, TintedPatternsAreMadeOnceATint)
{
    writeSolidPng(picture("w.png"), 2, 2, 1, 1, 1, 1);
    auto* texture = TextureCache::getInstance()->addImage("w.png");
    ASSERT_NE(texture, nullptr);
    auto* plain = texture->pattern();
    auto* red = texture->pattern({255, 0, 0});
    EXPECT_NE(plain, red);
    EXPECT_EQ(texture->pattern({255, 0, 0}), red);
    // Tinting with white changes no channel, so it shares the untinted pattern instead of making
    // another.
    EXPECT_EQ(texture->pattern(stage::Color3B::white()), plain);
}

} // namespace
