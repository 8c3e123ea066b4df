#pragma once

// Shared by the drawing tests: a temporary resource root with pictures made on the
// spot (PNG through cairo, JPEG through libjpeg) and the Liberation font.

#include "stage/AutoreleasePool.h"
#include "stage/FileUtils.h"
#include "stage/FontCache.h"
#include "stage/SpriteFrameCache.h"
#include "stage/TextureCache.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <jpeglib.h>
#include <string>

namespace drawing_test {

namespace fs = std::filesystem;

inline const char* kFontFile = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

// Paints a w x h ARGB picture with `paint` and writes it as PNG.
inline void writePng(const fs::path& path, int w, int h, const std::function<void(cairo_t*)>& paint)
{
    fs::create_directories(path.parent_path());
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    paint(cr);
    cairo_destroy(cr);
    ASSERT_EQ(cairo_surface_write_to_png(surface, path.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(surface);
}

inline void writeSolidPng(const fs::path& path, int w, int h, double r, double g, double b, double a)
{
    writePng(path, w, h, [&](cairo_t* cr) {
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(cr, r, g, b, a);
        cairo_paint(cr);
    });
}

// A JPEG of one colour (quality 95, so the colour survives within a few levels).
inline void writeJpeg(const fs::path& path, int w, int h, uint8_t r, uint8_t g, uint8_t b)
{
    fs::create_directories(path.parent_path());
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = JDIMENSION(w);
    info.image_height = JDIMENSION(h);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(size_t(w) * 3);
    for (int x = 0; x < w; ++x) {
        row[3 * size_t(x)] = r;
        row[3 * size_t(x) + 1] = g;
        row[3 * size_t(x) + 2] = b;
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

// A resource root of our own for each test, with search paths like the app's; the
// caches start empty and are dropped afterwards.
class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = fs::temp_directory_path()
               / ("velora-drawing-" + std::to_string(::getpid()) + "-"
                  + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "Velora/hdpi");
        fs::create_directories(root / "fonts");
        fs::copy_file(kFontFile, root / "fonts/Arial.ttf");
        auto& files = stage::FileUtils::shared();
        savedRoot = files.getResourceRoot();
        savedPaths = files.getSearchPaths();
        files.setResourceRoot(root.string());
        files.setSearchPaths({"Velora", "Velora/hdpi"});
        files.purgeCachedEntries();
        resetCaches();
    }

    void TearDown() override
    {
        stage::AutoreleasePool::shared().drain();
        resetCaches();
        auto& files = stage::FileUtils::shared();
        files.setResourceRoot(savedRoot);
        files.setSearchPaths(savedPaths);
        files.purgeCachedEntries();
        fs::remove_all(root);
    }

    static void resetCaches()
    {
        stage::TextureCache::destroyInstance();
        stage::SpriteFrameCache::destroyInstance();
        stage::FontCache::destroyInstance();
    }

    fs::path picture(const std::string& name) const { return root / "Velora/hdpi" / name; }

    fs::path root;
    std::string savedRoot;
    std::vector<std::string> savedPaths;
};

} // namespace drawing_test
