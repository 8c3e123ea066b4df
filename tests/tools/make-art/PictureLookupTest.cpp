// The generated pictures and fonts, looked up the way the app looks them up:
// through each screen class's search folders, first match wins.

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Manifest.h"

namespace fs = std::filesystem;
using namespace art;

namespace {

const fs::path kRoot = VELORA_BUILD_RESOURCE_ROOT;

std::optional<fs::path> resolve(const std::string& name, int classId)
{
    for (const std::string& folder : searchPaths(classId)) {
        const fs::path p = kRoot / folder / name;
        if (fs::is_regular_file(p))
            return p;
    }
    return std::nullopt;
}

std::string readAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t be16(const std::string& d, size_t at) { return (uint8_t(d[at]) << 8) | uint8_t(d[at + 1]); }
uint32_t be32(const std::string& d, size_t at) { return (be16(d, at) << 16) | be16(d, at + 2); }

// Width and height from a PNG header or a JPEG frame header; nullopt when the
// file is neither.
std::optional<Size> pictureSize(const fs::path& p)
{
    const std::string d = readAll(p);
    if (d.size() > 24 && d.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0)
        return Size{int(be32(d, 16)), int(be32(d, 20))};
    if (d.size() < 4 || uint8_t(d[0]) != 0xFF || uint8_t(d[1]) != 0xD8)
        return std::nullopt;
    size_t at = 2;
    while (at + 9 < d.size()) {
        if (uint8_t(d[at]) != 0xFF)
            return std::nullopt;
        const uint8_t marker = uint8_t(d[at + 1]);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame)
            return Size{int(be16(d, at + 7)), int(be16(d, at + 5))};
        at += 2 + be16(d, at + 2);
    }
    return std::nullopt;
}

struct Named {
    const Picture* picture;
    std::string name;
};

std::vector<Named> allNames()
{
    std::vector<Named> out;
    for (const Picture& p : kPictures)
        for (const std::string& n : expandedNames(p))
            out.push_back({&p, n});
    return out;
}

const Picture* manifestEntry(const std::string& name)
{
    for (const Named& n : allNames())
        if (n.name == name)
            return n.picture;
    return nullptr;
}

// Picture names in C++ source text: string literals ending in .png or .jpg.
// "%d" names stand for the plan days 1 to 27; names built on a folder given
// at run time ("%s/...") and bare suffixes (".png", "-pressed.png") are not
// resource names.
std::set<std::string> pictureLiterals(const std::string& source)
{
    std::set<std::string> names;
    auto take = [&](const std::string& name) {
        if (!(name.ends_with(".png") || name.ends_with(".jpg")) || name.find('\\') != std::string::npos)
            return;
        if (name.find("%s") != std::string::npos || name.front() == '.' || name.front() == '-')
            return;
        if (name == "fbimage.png") // the host's profile picture in the writable folder
            return;
        const size_t d = name.find("%d");
        if (d == std::string::npos) {
            names.insert(name);
            return;
        }
        for (int n = 1; n <= 27; ++n)
            names.insert(name.substr(0, d) + std::to_string(n) + name.substr(d + 2));
    };
    for (size_t i = 0; i < source.size(); ++i) {
        if (source.compare(i, 2, "//") == 0) { // comments may hold quotes and apostrophes
            i = source.find('\n', i);
            if (i == std::string::npos)
                break;
            continue;
        }
        if (source.compare(i, 2, "/*") == 0) {
            i = source.find("*/", i + 2);
            if (i == std::string::npos)
                break;
            ++i;
            continue;
        }
        if (source[i] == '\'') { // a character literal such as '"' or '\\'
            if (i + 2 < source.size() && source[i + 2] == '\'')
                i += 2;
            else if (i + 3 < source.size() && source[i + 1] == '\\' && source[i + 3] == '\'')
                i += 3;
            continue;
        }
        if (source[i] != '"')
            continue;
        size_t end = i + 1;
        while (end < source.size() && source[end] != '"' && source[end] != '\n')
            end += source[end] == '\\' ? 2 : 1;
        if (end >= source.size())
            break;
        if (source[end] == '"')
            take(source.substr(i + 1, end - i - 1));
        i = end;
    }
    return names;
}

const char* className(int id) { return screenClass(id).folder; }

} // namespace

TEST(ArtManifest, EveryPictureResolvesToItsOwnFileWithItsSize)
{
    for (int id = 1; id <= 3; ++id) {
        for (const Named& n : allNames()) {
            SCOPED_TRACE(std::string(className(id)) + ": " + n.name);
            const std::optional<fs::path> found = resolve(n.name, id);
            ASSERT_TRUE(found) << "not found through the search folders";
            // A copy earlier in the search order (the root, or the class folder
            // for a fallback picture) would shadow the intended file.
            const std::string folder = folderFor(*n.picture, id);
            EXPECT_EQ(*found, kRoot / "Velora" / folder / n.name);
            const std::optional<Size> size = pictureSize(*found);
            ASSERT_TRUE(size) << "neither PNG nor JPEG";
            const Size want = sizeFor(*n.picture, id);
            EXPECT_EQ(size->w, want.w);
            EXPECT_EQ(size->h, want.h);
            const bool jpegName = n.name.ends_with(".jpg");
            EXPECT_EQ(readAll(*found).compare(0, 2, "\xFF\xD8") == 0, jpegName) << "content does not match the name";
        }
    }
}

TEST(ArtManifest, NamesAreUniqueAndSizesPositive)
{
    std::set<std::string> seen;
    for (const Named& n : allNames()) {
        EXPECT_TRUE(seen.insert(n.name).second) << "listed twice: " << n.name;
        EXPECT_TRUE(n.name.ends_with(".png") || n.name.ends_with(".jpg")) << n.name;
        for (int id = 1; id <= 3; ++id) {
            const Size s = sizeFor(*n.picture, id);
            EXPECT_GT(s.w, 0) << n.name;
            EXPECT_GT(s.h, 0) << n.name;
        }
    }
}

TEST(ArtManifest, PngPicturesHaveVisiblePixels)
{
    for (int id = 1; id <= 3; ++id) {
        for (const Named& n : allNames()) {
            if (!n.name.ends_with(".png") || !writtenFor(*n.picture, id))
                continue;
            SCOPED_TRACE(std::string(className(id)) + ": " + n.name);
            const fs::path p = kRoot / "Velora" / folderFor(*n.picture, id) / n.name;
            cairo_surface_t* s = cairo_image_surface_create_from_png(p.c_str());
            ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
            const unsigned char* data = cairo_image_surface_get_data(s);
            const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
            const int stride = cairo_image_surface_get_stride(s);
            int visible = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    visible += data[y * stride + x * 4 + 3] > 16;
            EXPECT_GT(visible, 0) << "the picture is empty";
            cairo_surface_destroy(s);
        }
    }
}

// Sizes the screens' layouts depend on.
TEST(ArtManifest, SizesFitTheLayouts)
{
    auto size = [](const char* name, int id) {
        const Picture* p = manifestEntry(name);
        EXPECT_NE(p, nullptr) << name;
        return p ? sizeFor(*p, id) : Size{};
    };
    // The host cuts the stage arc from a ring of 220, 331 or 440 pixels.
    const int ring[3] = {220, 331, 440};
    // Popup buttons stand side by side: cancel and OK centres per class.
    const int buttonGap[3] = {224 - 103, 340 - 160, 490 - 255};
    const int equalGap[3] = {222 - 98, 330 - 150, 480 - 240};
    for (int id = 1; id <= 3; ++id) {
        SCOPED_TRACE(className(id));
        const ScreenClass& sc = screenClass(id);
        for (const char* screen :
             {"Default.jpg", "general-back.jpg", "main-run-back.jpg", "logs/main-logs-back.jpg", "logs/log-details.png",
              "share/share-back.png", "popup-back.png", "main-run/player-back.png"})
            EXPECT_EQ(size(screen, id), sc.design) << screen;
        for (const char* r : {"center-yellow.png", "center-red.png", "center-green.png", "center-blue.png"})
            EXPECT_EQ(size(r, id), (Size{ring[id - 1], ring[id - 1]})) << r;
        // The start button lies inside the ring's hole.
        EXPECT_LT(size("main-run/center-circle.png", id).w, ring[id - 1] * 0.82);
        EXPECT_LE(size("popup-but-cancel.png", id).w, buttonGap[id - 1]);
        EXPECT_LE(size("popup-but.png", id).w, equalGap[id - 1]);
        // Header-bar buttons fit the bar.
        for (const char* b : {"nav-bar-button-round.png", "main-menu/open-menu-but.png", "main-run/music-but.png",
                              "logs/show-ach-but.png", "logs/edit-button.png"})
            EXPECT_LE(size(b, id).h, sc.headerBar) << b;
        // The main menu slides right by the panel's width; its side-menu button
        // (centre x 48 in HDPI) must stay on screen to close the panel again.
        const double buttonRight = 48 * sc.unit + size("main-menu/open-menu-but.png", id).w / 2.0;
        EXPECT_LE(size("SlideMenu.jpg", id).w + buttonRight, sc.design.w);
        EXPECT_EQ(size("SlideMenu.jpg", id).h, sc.design.h);
        EXPECT_EQ(size("slidemenu-top.png", id).w, size("SlideMenu.jpg", id).w);
        EXPECT_EQ(size("main-menu/side-menu-delim.png", id).w, size("SlideMenu.jpg", id).w);
        // Cells span the screen's width.
        for (const char* cell : {"logs/log-cell-back.png", "musik-select-cell.png", "slide_unlock_back.png"})
            EXPECT_EQ(size(cell, id).w, sc.design.w) << cell;
        // The medal sits at the top of its day card.
        EXPECT_LE(size("achievements/locked.png", id).h, size("mainmenu-cell.png", id).h * 0.25);
    }
    // HDPI rows given in design units.
    EXPECT_EQ(size("mainmenu-cell.png", 2), (Size{395, 500}));
    EXPECT_EQ(size("logs/log-cell-back.png", 2), (Size{480, 130}));
    EXPECT_EQ(size("musik-select-cell.png", 2), (Size{480, 82}));
    EXPECT_EQ(size("main-menu/side-menu-delim.png", 2).h, 78);
    EXPECT_EQ(size("musik-select-cell.png", 1), (Size{320, 55}));
    // The unlock knob travels from 48 to 372 and must stay on its track.
    EXPECT_LE(372 + size("slide_unlock_button.png", 2).w, size("slide_unlock_back.png", 2).w);
    // The map squares and the cover are the sizes the host is asked for.
    EXPECT_EQ(size("no-map-image.png", 2), (Size{172, 172}));
    EXPECT_EQ(size("main-run/player-empty.png", 1), (Size{205, 205}));
    EXPECT_EQ(size("main-run/player-empty.png", 2), (Size{350, 350}));
    EXPECT_EQ(size("main-run/player-empty.png", 3), (Size{410, 410}));
}

TEST(ArtManifest, ScannerFindsPictureLiterals)
{
    const std::string source = R"(
        auto a = "main-run/end-but.png";
        sprite("achievements/%dp.png", id);  path("%s/fbimage.png", dir);
        const char* s = "Default.jpg"; std::string x = name + ".png";
        replace(icon, ".png", "-pressed.png"); log("a \"quoted.png\" inside");
        char q = '"'; auto after = "logs/edit-button.png"; // the host's "old.png"
        /* "commented.png" */ char b = '\\'; use("cell-arrow.png");
    )";
    const std::set<std::string> names = pictureLiterals(source);
    EXPECT_TRUE(names.count("main-run/end-but.png"));
    EXPECT_TRUE(names.count("Default.jpg"));
    EXPECT_TRUE(names.count("logs/edit-button.png")) << "a quote character literal ends no string";
    EXPECT_TRUE(names.count("achievements/1p.png"));
    EXPECT_TRUE(names.count("achievements/27p.png"));
    EXPECT_FALSE(names.count("achievements/28p.png"));
    EXPECT_TRUE(names.count("cell-arrow.png"));
    EXPECT_FALSE(names.count("old.png"));
    EXPECT_FALSE(names.count("commented.png"));
    EXPECT_FALSE(names.count(".png"));
    EXPECT_FALSE(names.count("-pressed.png"));
    for (const std::string& n : names)
        EXPECT_EQ(n.find('%'), std::string::npos) << n;
}

TEST(ArtManifest, EveryPictureNamedInTheAppResolvesForEveryClass)
{
    const fs::path core = fs::path(VELORA_SOURCE_DIR) / "core";
    std::map<std::string, std::string> names; // name -> a file that uses it
    if (fs::exists(core)) {
        for (const auto& entry : fs::recursive_directory_iterator(core)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
                continue;
            for (const std::string& n : pictureLiterals(readAll(entry.path())))
                names.emplace(n, entry.path().lexically_relative(core).string());
        }
    }
    for (const auto& [name, file] : names) {
        SCOPED_TRACE(name + " (core/" + file + ")");
        EXPECT_NE(manifestEntry(name), nullptr) << "not in tools/make-art/Manifest.h";
        for (int id = 1; id <= 3; ++id)
            EXPECT_TRUE(resolve(name, id)) << "not found for " << className(id);
    }
}

TEST(ArtFonts, FontFilesAreInstalledUnderTheAppNames)
{
    const fs::path fonts = kRoot / "fonts";
    for (const char* name : {"Arial.ttf", "Arial Bold.ttf", "Arial Italic.ttf", "Arial Bold Italic.ttf"}) {
        SCOPED_TRACE(name);
        const std::string d = readAll(fonts / name);
        ASSERT_GT(d.size(), 1000u);
        EXPECT_EQ(d.compare(0, 4, std::string("\0\1\0\0", 4)), 0) << "not a TrueType file";
    }
    const std::string cjk = readAll(fonts / "CJK.ttc");
    ASSERT_GT(cjk.size(), 1000000u);
    EXPECT_EQ(cjk.compare(0, 4, "ttcf"), 0) << "not a TrueType collection";
    // The four faces are different files, not one copied four times.
    EXPECT_NE(readAll(fonts / "Arial.ttf"), readAll(fonts / "Arial Bold.ttf"));
}
