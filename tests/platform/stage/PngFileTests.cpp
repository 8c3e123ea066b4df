// Pictures written by PngFile decode to what cairo's own PNG writer gives for the
// same frame: the same pixel format and the same bytes, with and without alpha.

#include "stage/PngFile.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Decoded {
    cairo_format_t format = CAIRO_FORMAT_INVALID;
    int width = 0, height = 0;
    std::vector<uint8_t> bytes; // rows without their stride padding
};

// On a failed load the result keeps its invalid format and empty bytes, which callers can test
// for. Cairo returns a surface object even on failure, so it is destroyed on both paths.
Decoded decode(const fs::path& path)
{
    Decoded out;
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        out.format = cairo_image_surface_get_format(surface);
        out.width = cairo_image_surface_get_width(surface);
        out.height = cairo_image_surface_get_height(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        // The stride may be longer than a row's pixels. Copying width * 4 bytes per row leaves out
        // padding, whose content is not part of the picture.
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < out.height; ++y)
            out.bytes.insert(out.bytes.end(), data + y * stride, data + y * stride + out.width * 4);
    }
    cairo_surface_destroy(surface);
    return out;
}

class PngFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/velora-png-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(PngFileTest, DecodesToWhatCairosWriterGives)
{
    struct Case {
        const char* name;
        std::function<void(cairo_t*)> paint;
    } cases[] = {
        {"opaque",
         [](cairo_t* cr) {
             cairo_set_source_rgb(cr, 0.2, 0.5, 0.9);
             // Covers the whole surface, so no pixel is left with partial alpha; the circle on top
             // only blends opaque colours.
             cairo_paint(cr);
             cairo_set_source_rgb(cr, 1, 0.3, 0);
             cairo_arc(cr, 20, 15, 9, 0, 6.3);
             cairo_fill(cr);
         }},
        {"antialiased alpha",
         [](cairo_t* cr) {
             cairo_set_source_rgba(cr, 0.9, 0.1, 0.4, 0.6);
             // 6.3 is just over two pi, so the arc closes into a full circle with antialiased
             // edges.
             cairo_arc(cr, 16, 12, 10, 0, 6.3);
             cairo_fill(cr);
             // At alpha 0.03 premultiplied channels have only about eight levels, so a different
             // rounding when converting to PNG's plain colours would show in the bytes.
             cairo_set_source_rgba(cr, 0.1, 0.8, 0.2, 0.03);
             cairo_rectangle(cr, 2, 2, 30, 5);
             cairo_fill(cr);
         }},
        {"all transparent", [](cairo_t*) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 37, 29);
        cairo_t* cr = cairo_create(surface);
        c.paint(cr);
        cairo_destroy(cr);
        // Finishes pending drawing before the pixels are read directly from memory.
        cairo_surface_flush(surface);
        // Each case reuses both names, so from the second case on the writer also has to replace
        // an existing picture.
        const fs::path theirs = dir / "cairo.png", ours = dir / "ours.png";
        ASSERT_EQ(cairo_surface_write_to_png(surface, theirs.c_str()), CAIRO_STATUS_SUCCESS);
        std::string error;
        ASSERT_TRUE(stage::PngFile::write(ours, cairo_image_surface_get_data(surface), 37, 29,
                                          cairo_image_surface_get_stride(surface), &error))
            << error;
        // Not earlier: the pixel data passed to the writer belongs to this surface.
        cairo_surface_destroy(surface);
        const Decoded expected = decode(theirs), got = decode(ours);
        // Two failed decodes would compare as equal, so one must be known to be valid first.
        ASSERT_NE(got.format, CAIRO_FORMAT_INVALID);
        EXPECT_EQ(got.format, expected.format);
        EXPECT_EQ(got.width, 37);
        EXPECT_EQ(got.height, 29);
        EXPECT_TRUE(got.bytes == expected.bytes);
    }
}

// A file that cannot be written leaves neither a picture nor a partial one, and an
// old picture at the path stays as it was.
TEST_F(PngFileTest, FailureLeavesNoPartialFile)
{
    // 16 pixels of 4 bytes make a row of 64 bytes, the stride used in the valid calls below.
    std::vector<uint32_t> pixels(16 * 16, 0xff336699u);
    const auto* bytes = reinterpret_cast<const uint8_t*>(pixels.data());
    std::string error;
    EXPECT_FALSE(stage::PngFile::write((dir / "missing/shot.png").string(), bytes, 16, 16, 64, &error));
    // The message has to name the path, so the folder's name is looked for in it.
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    EXPECT_FALSE(stage::PngFile::write((dir / "bad.png").string(), bytes, 16, 16, 8, &error)) << "stride too short";
    EXPECT_FALSE(fs::exists(dir / "bad.png"));

    const fs::path kept = dir / "kept.png";
    ASSERT_TRUE(stage::PngFile::write(kept.string(), bytes, 16, 16, 64, &error));
    // Eight pixels need 32 bytes a row, so 8 is refused, and the width of 16 read back below shows
    // the old picture was not touched.
    EXPECT_FALSE(stage::PngFile::write(kept.string(), bytes, 8, 8, 8, &error)) << "stride too short";
    EXPECT_EQ(decode(kept).width, 16);
    // A folder where the picture goes: the rename fails, nothing is left beside it.
    fs::create_directories(dir / "taken.png" / "inside");
    EXPECT_FALSE(stage::PngFile::write((dir / "taken.png").string(), bytes, 16, 16, 64, &error));
    EXPECT_TRUE(fs::is_directory(dir / "taken.png"));
    size_t entries = 0;
    // Looks at the top level only, so the folder inside taken.png is not counted. Any leftover
    // temporary file would fail the name check and raise the count above two.
    for (const auto& entry : fs::directory_iterator(dir)) {
        ++entries;
        EXPECT_TRUE(entry.path().filename() == "kept.png" || entry.path().filename() == "taken.png")
            << entry.path() << " left behind";
    }
    EXPECT_EQ(entries, 2u);
}

} // namespace
