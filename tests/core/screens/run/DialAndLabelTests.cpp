// The pieces under the dial and the texts: the desktop host's arc cutter, the
// core's handling of what the host answers, and label fitting in the run screen's
// boxes.

#include "RunScreenFixture.h"

#include "desktop/host/ImageUtils.h"
#include "screens/run/QImageManipulation.h"
#include "stage/FileUtils.h"
#include "stage/Image.h"
#include "ui/KVLabelTTF.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>

namespace runtest {
namespace {

using DialPieces = RunScreenFixture;

// Expects tightly packed RGBA rows of a square picture: the pixel starts at byte (y * side + x) *
// 4 and its alpha is the fourth byte. With side 331 the pixel (2, 1) has its alpha at (331 + 2) *
// 4 + 3 = 1335. The index is not checked, so x and y must lie in 0 to side - 1 and the buffer must
// be full.
uint8_t alphaAt(const std::vector<uint8_t>& rgba, int side, int x, int y)
{
    return rgba[(static_cast<size_t>(y) * side + x) * 4 + 3];
}

TEST_F(DialPieces, HostCutsTheRingClockwiseFromTwelve)
{
    auto& cutter = desktop::ImageUtils::shared();
    const std::vector<uint8_t> ring = stage::FileUtils::shared().getFileData("center-red.png");
    ASSERT_FALSE(ring.empty());
    const int side = 331;
    // A point on the ring in each quadrant: upper right, lower right, lower left, upper left.
    const double r = side * 0.45;
    const int c = side / 2;
    // 0.7071 is the sine and cosine of 45 degrees, so each probe lies on a diagonal at radius r.
    // For side 331, r is 148.95, c is 165 and d is 105, which puts the upper right probe at (270,
    // 60).
    const int d = static_cast<int>(r * 0.7071);
    struct Probe {
        int x, y;
    };
    // Rows count downwards, so c - d is the upper half. The order is clockwise from twelve, which
    // the angle rule in the loop below depends on.
    const Probe quadrants[4] = {{c + d, c - d}, {c + d, c + d}, {c - d, c + d}, {c - d, c - d}};
    std::vector<uint8_t> full = cutter.arcedImage(ring, 360, side);
    ASSERT_EQ(cutter.imageWidth(), side);
    ASSERT_EQ(full.size(), static_cast<size_t>(side) * side * 4);
    // Without this check a probe beside the ring would be transparent at every angle and would
    // pass as "not yet reached".
    for (const Probe& p : quadrants)
        ASSERT_GT(alphaAt(full, side, p.x, p.y), 0) << "the probe must sit on the ring itself";
    for (int angle : {0, 90, 180, 270, 359}) {
        std::vector<uint8_t> arc = cutter.arcedImage(ring, angle, side);
        for (int q = 0; q < 4; ++q) {
            // The probe of quadrant q sits at q * 90 + 45 degrees: 45, 135, 225 and 315. So 180
            // degrees shows quadrants 0 and 1 only, 359 shows all four and 0 shows none. No tested
            // angle falls on a probe, which keeps the arc's edge out of the comparison.
            const bool inside = angle > q * 90 + 45;
            EXPECT_EQ(alphaAt(arc, side, quadrants[q].x, quadrants[q].y) > 0, inside)
                << angle << " degrees, quadrant " << q;
        }
    }
    // Bytes that are no picture give an empty answer and also set the width to 0, so the 331 of
    // the good cut before cannot be read as the failed one's.
    EXPECT_TRUE(cutter.arcedImage({1, 2, 3}, 90, side).empty());
    EXPECT_EQ(cutter.imageWidth(), 0);
    EXPECT_TRUE(cutter.arcedImage(ring, 90, 0).empty());
}

TEST_F(DialPieces, AnArcCutFromTheLastOneEqualsOneCutAfresh)
{
    auto& cutter = desktop::ImageUtils::shared();
    const std::vector<uint8_t> red = stage::FileUtils::shared().getFileData("center-red.png");
    const std::vector<uint8_t> green = stage::FileUtils::shared().getFileData("center-green.png");
    ASSERT_FALSE(red.empty());
    ASSERT_FALSE(green.empty());
    const int side = 220;
    // The cutter is shared by the whole process; the counts of kept rings and shapes further down
    // hold only if it starts with none.
    cutter.reset();
    const std::vector<uint8_t> ring = cutter.arcedImage(red, 360, side);
    const std::vector<uint8_t> none = cutter.arcedImage(red, 0, side);
    // At zero degrees the colour bytes must be zero too, not just alpha.
    EXPECT_EQ(std::count(none.begin(), none.end(), uint8_t(0)), static_cast<long>(none.size()));
    // Second by second through a stage, a skip back, a ring of another kind in
    // between, the full ring and beyond, and back to the start.
    struct Step {
        const std::vector<uint8_t>* picture;
        int angle;
    };
    std::vector<Step> steps;
    for (int angle = 0; angle < 40; ++angle)
        steps.push_back({&red, angle});
    // Steps of one degree alone would not cover these: a jump forward (45 to 90), one degree back
    // (90 to 89), a long drop (89 to 7), the full circle and past it, and an angle below zero. The
    // test fixes no picture for 400 or -5, only that the history before them makes no difference.
    for (int angle : {45, 90, 89, 7, 300, 359, 360, 400, 359, 1, 0, -5, 180})
        steps.push_back({&red, angle});
    steps.push_back({&green, 200});
    steps.push_back({&red, 181});
    steps.push_back({&green, 3});
    // All steps are cut in one run before anything is compared, because the comparison resets the
    // cutter and would wipe out the history under test.
    std::vector<std::vector<uint8_t>> cut;
    for (const Step& step : steps)
        cut.push_back(cutter.arcedImage(*step.picture, step.angle, side));
    EXPECT_EQ(cutter.keptRings(), 2u) << "each ring is decoded once";
    EXPECT_EQ(cutter.keptShapes(), 1u) << "two colours of one ring share its shape";
    for (size_t i = 0; i < steps.size(); ++i) {
        // After a reset the cut has no earlier arc to build on, so it serves as the reference for
        // the one made in sequence.
        cutter.reset();
        EXPECT_EQ(cutter.arcedImage(*steps[i].picture, steps[i].angle, side), cut[i])
            << "step " << i << " at " << steps[i].angle << " degrees";
    }
    cutter.reset();
    EXPECT_EQ(cutter.arcedImage(red, 360, side), ring);
}

// A ring and its shape kept on disk give the arcs a fresh decode gives; a kept
// file that is damaged, cut short or another ring's is not believed, and is
// written again.
TEST_F(DialPieces, RingsKeptOnDiskCutTheSameArcs)
{
    namespace fs = std::filesystem;
    auto& cutter = desktop::ImageUtils::shared();
    const std::vector<uint8_t> red = stage::FileUtils::shared().getFileData("center-red.png");
    ASSERT_FALSE(red.empty());
    const int side = 220;
    cutter.reset();
    // The reference arcs are cut before a cache folder is set below.
    std::vector<std::vector<uint8_t>> fresh;
    for (int angle : {0, 37, 180, 359, 360})
        fresh.push_back(cutter.arcedImage(red, angle, side));

    // The process id keeps test processes running side by side apart, and leftovers are removed
    // because exactly two files are expected later.
    const fs::path folder = fs::temp_directory_path() / ("velora-rings-" + std::to_string(getpid()));
    fs::remove_all(folder);
    cutter.setCacheFolder(folder);
    // Dropping the ring held in memory forces the next cut to decode it again, now with a folder
    // to write to. One cut at any angle is enough to produce both files.
    cutter.reset();
    cutter.arcedImage(red, 10, side);
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(folder))
        kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 2u) << "one ring, its pixels and its shape, no side files left";
    // Directory order is unspecified; sorting makes kept[0] the ring and kept[1] the shape, which
    // the checks below rely on.
    std::sort(kept.begin(), kept.end()); // ring-..., then shape-...
    ASSERT_EQ(kept[0].filename().string().rfind("ring-", 0), 0u);

    // Each function gets its own copy of the good bytes and returns what goes on disk, so damages
    // never add up. "as written" is the control: it shows that rewriting the file does no harm by
    // itself.
    struct Damage {
        const char* name;
        std::function<std::string(std::string)> apply;
    } damages[] = {
        {"as written", [](std::string b) { return b; }},
        {"cut short", [](std::string b) { return b.substr(0, b.size() / 2); }},
        {"one byte more", [](std::string b) { return b + "x"; }},
        {"another side",
         [](std::string b) {
             b[4] = char(b[4] + 1);
             return b;
         }},
        {"another picture",
         [](std::string b) {
             b[9] = char(b[9] ^ 0x55);
             return b;
         }},
        {"a pixel outside the picture",
         [](std::string b) {
             // The last edge's pixel index (shape), or a pixel's bytes (ring).
             const size_t at = b.size() - 8;
             for (size_t i = 0; i < 4; ++i)
                 b[at + i] = char(0xff);
             return b;
         }},
        {"empty", [](std::string) { return std::string(); }},
    };
    for (const fs::path& file : kept) {
        std::string good;
        {
            std::ifstream in(file, std::ios::binary);
            good.assign(std::istreambuf_iterator<char>(in), {});
        }
        if (file == kept[0]) {
            // 16 bytes precede the pixels: 16 + 220 * 220 * 4 = 193616.
            ASSERT_EQ(good.size(), 16u + side * side * 4);
        }
        for (const Damage& damage : damages) {
            // A ring's pixel bytes cannot be told from good ones.
            if (file == kept[0] && std::string(damage.name) == "a pixel outside the picture")
                continue;
            SCOPED_TRACE(file.filename().string() + ", " + damage.name);
            {
                // The enclosing block closes the stream, so the bytes are on disk before the
                // cutter opens the file.
                std::ofstream out(file, std::ios::binary | std::ios::trunc);
                const std::string bytes = damage.apply(good);
                out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            }
            // With nothing left in memory, the first cut of the loop has to go to the disk.
            cutter.reset();
            size_t i = 0;
            for (int angle : {0, 37, 180, 359, 360})
                EXPECT_EQ(cutter.arcedImage(red, angle, side), fresh[i++]) << angle << " degrees";
            std::ifstream in(file, std::ios::binary);
            // This also means that every round begins with both files whole, so each damage is met
            // alone.
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), good) << "written again whole";
        }
    }
    // The folder is unset first, since the shared cutter outlives this test and must not go on
    // using a folder that is about to be deleted.
    cutter.setCacheFolder({});
    cutter.reset();
    fs::remove_all(folder);
}

// The dial's texture of the last second holds its arc while the next is cut: an
// arc anyone still holds is never cut again, and one let go is cut again in place.
TEST_F(DialPieces, AnArcStillHeldNeverChangesUnderItsHolder)
{
    auto& cutter = desktop::ImageUtils::shared();
    auto red = std::make_shared<const std::vector<uint8_t>>(stage::FileUtils::shared().getFileData("center-red.png"));
    ASSERT_FALSE(red->empty());
    const int side = 220;
    cutter.reset();
    struct Held {
        int angle;
        std::shared_ptr<std::vector<uint8_t>> arc;
        // A copy taken at the moment of cutting, while arc points to the live buffer; a difference
        // between the two means the buffer was written again.
        std::vector<uint8_t> asCut;
    };
    std::vector<Held> held;
    // All eight arcs stay held at once. A null answer is left out here and shows up as a wrong
    // count below.
    for (int angle : {10, 11, 12, 13, 14, 15, 200, 16})
        if (auto arc = cutter.sharedArc(red, angle, side))
            held.push_back({angle, arc, *arc});
    ASSERT_EQ(held.size(), 8u);
    for (const Held& h : held) {
        // The first check proves the held bytes did not change, the second that they were right to
        // begin with. From the second round on, the held arcs have also lived through a reset.
        EXPECT_EQ(*h.arc, h.asCut) << h.angle << " degrees changed while held";
        cutter.reset();
        EXPECT_EQ(*h.arc, cutter.arcedImage(*red, h.angle, side)) << h.angle << " degrees";
    }

    // Second by second with the last answer held, as the dial does: two buffers
    // take turns.
    cutter.reset();
    std::shared_ptr<std::vector<uint8_t>> shown = cutter.sharedArc(red, 0, side);
    std::set<const std::vector<uint8_t>*> buffers;
    for (int angle = 1; angle <= 60; ++angle) {
        // During the call shown still holds the previous arc, so that buffer is not free; the
        // assignment then lets it go for the next call. Angle 1 therefore needs a second buffer,
        // angle 2 can return to the first, and sixty cuts use two addresses.
        shown = cutter.sharedArc(red, angle, side);
        buffers.insert(shown.get());
    }
    EXPECT_EQ(buffers.size(), 2u);
    const std::vector<uint8_t> last = *shown;
    cutter.reset();
    EXPECT_EQ(last, cutter.arcedImage(*red, 60, side));
}

TEST_F(DialPieces, GarbageFromTheHostGivesNoTextureAndNoCache)
{
    // A host whose side does not match its bytes.
    m_registry->addValue(QImageManipulation::HostClass, "getArcedImage", "([BIII)[B",
                         host::Value(host::Value::Bytes(10, 0)));
    // A side of 331 calls for 331 * 331 * 4 = 438244 bytes, and the host hands over 10.
    m_registry->addValue(QImageManipulation::HostClass, "getImageWidth", "()I", 331);
    EXPECT_EQ(QImageManipulation::getMaskedRoundedImage("center-red.png", 90), nullptr);
    EXPECT_EQ(QImageManipulation::getMaskedRoundedImage("center-red.png", 90), nullptr);
    EXPECT_EQ(callCount(QImageManipulation::HostClass, "getArcedImage"), 2) << "a failure is not kept";
    EXPECT_EQ(QImageManipulation::getMaskedRoundedImage("no-such-ring.png", 90), nullptr);
    EXPECT_EQ(callCount(QImageManipulation::HostClass, "getArcedImage"), 2) << "a missing picture asks nothing";
    EXPECT_EQ(QImageManipulation::getMaskedRoundedImage(nullptr, 90), nullptr);
}

TEST_F(DialPieces, SamePictureAndDegreeIsServedWithoutTheHost)
{
    // The fixture's frame is 480 wide, and its ring side is 331; the screen classes 1 and 3 asked
    // for at the end have other sides.
    stage::Texture2D* first = QImageManipulation::getMaskedRoundedImage("center-green.png", 45);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPixelsWide(), 331);
    EXPECT_EQ(QImageManipulation::getMaskedRoundedImage("center-green.png", 45), first);
    EXPECT_EQ(callCount(QImageManipulation::HostClass, "getArcedImage"), 1);
    // The degree is the same as before, so only the picture's name can tell the two apart. The
    // calls that reach the host are green, blue and green again, three in all; the repeat above
    // was served from the cache.
    EXPECT_NE(QImageManipulation::getMaskedRoundedImage("center-blue.png", 45), nullptr);
    EXPECT_NE(QImageManipulation::getMaskedRoundedImage("center-green.png", 45), nullptr);
    EXPECT_EQ(callCount(QImageManipulation::HostClass, "getArcedImage"), 3) << "one entry: the other ring displaced it";
    EXPECT_EQ(QImageManipulation::ringSizeForScreenClass(1), 220);
    EXPECT_EQ(QImageManipulation::ringSizeForScreenClass(3), 440);
}

TEST_F(DialPieces, FinishQuestionHeaderShrinksOnePointAtATimeInItsBox)
{
    auto parent = stage::RefPtr(stage::Node::create());
    auto* label = KVLabelTTF::create("", "fonts/Arial Bold.ttf", 27);
    parent->addChild(label);
    // The box is set while the label is empty, so the fitting happens when the string is set.
    label->setMaxSize({330, 50});
    const std::string head = "Finish the workout and every one of its stages now?";
    label->setString(head);
    const float fitted = label->getFontSize();
    ASSERT_LT(fitted, 27);
    EXPECT_LE(label->getContentSize().width, 330);
    EXPECT_LE(label->getContentSize().height, 50);
    EXPECT_EQ(label->getString(), head) << "shortened only at the minimum font";
    // One point larger would not fit.
    auto* larger = KVLabelTTF::create(head, "fonts/Arial Bold.ttf", fitted + 1);
    EXPECT_GT(larger->getContentSize().width, 330);

    // The fit starts from the size given at creation, not from the size the long text was shrunk
    // to.
    label->setString("Finish the workout?");
    EXPECT_EQ(label->getFontSize(), 27) << "a short text is full size again";
}

} // namespace
} // namespace runtest
