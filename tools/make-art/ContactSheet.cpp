/*
 * Lays out captioned slots on one cairo image and draws pictures into them. The constructor packs
 * the items into rows, sizes the sheet from the result, then draws the title, checkerboards and
 * captions. place() paints a picture into the slot whose index matches its item, and write() hands
 * the sheet to writePicture, so pictures have to be placed before write() is called.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cmath>

#include "Output.h"
#include "Palette.h"

namespace art {

namespace {
constexpr double kWidth = 1800;
constexpr double kMargin = 16;
constexpr double kLabel = 34;
constexpr double kTitle = 56;
} // namespace

ContactSheet::ContactSheet(const std::string& title, std::vector<Item> items, Fonts* fonts)
    : items_(std::move(items))
    , fonts_(fonts)
{
    // Shelf packing in manifest order.
    double x = kMargin, y = kTitle, rowH = 0;
    // Reads items_, since the argument has been moved from. A 440 x 76 item counts as large, gets
    // scale 380 / 440 = 0.864 and height ceil(65.6) = 66.
    for (const Item& it : items_) {
        const bool large = it.size.w > 300 || it.size.h > 300;
        const double boxW = large ? 380 : 300, boxH = large ? 600 : 300;
        const double scale = std::min({1.0, boxW / it.size.w, boxH / it.size.h});
        const double w = std::ceil(it.size.w * scale), h = std::ceil(it.size.h * scale);
        const double cellW = std::max(w, 150.0) + kMargin;
        // A cell that would pass the right edge starts a new row below the tallest cell so far.
        // Cells are at least 166 wide, which leaves room for captions.
        if (x + cellW > kWidth) {
            x = kMargin;
            y += rowH;
            rowH = 0;
        }
        slots_.push_back({x, y, w, h, scale});
        x += cellW;
        rowH = std::max(rowH, h + kLabel + kMargin);
    }
    // The height is known only after packing; with no items it is 56 + 0 + 16 = 72.
    const int height = static_cast<int>(y + rowH + kMargin);
    sheet_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(kWidth), height);
    cr_ = cairo_create(sheet_);
    cairo_set_source_rgb(cr_, 0.09, 0.11, 0.13);
    cairo_paint(cr_);

    Canvas c;
    c.cr = cr_;
    c.fonts = fonts_;
    textPath(c, Face::Bold, 28, kMargin, 38, "Velora pictures: " + title, 0);
    setColor(cr_, palette::kText);
    cairo_fill(cr_);

    for (size_t i = 0; i < items_.size(); ++i) {
        const Slot& s = slots_[i];
        // Checkerboard where the picture goes, so transparency shows.
        cairo_save(cr_);
        cairo_rectangle(cr_, s.x, s.y, s.w, s.h);
        // The clip trims the last 8-pixel squares to the slot and must be gone before the
        // captions, which lie below it.
        cairo_clip(cr_);
        for (double cy = s.y; cy < s.y + s.h; cy += 8)
            for (double cx = s.x; cx < s.x + s.w; cx += 8) {
                const bool dark = (static_cast<int>((cx - s.x) / 8) + static_cast<int>((cy - s.y) / 8)) % 2;
                cairo_rectangle(cr_, cx, cy, 8, 8);
                cairo_set_source_rgb(cr_, dark ? 0.30 : 0.40, dark ? 0.32 : 0.42, dark ? 0.34 : 0.44);
                cairo_fill(cr_);
            }
        cairo_restore(cr_);
        std::string name = items_[i].name;
        if (name.size() > 30)
            name = "..." + name.substr(name.size() - 27);
        textPath(c, Face::Regular, 12, s.x, s.y + s.h + 14, name, 0);
        setColor(cr_, palette::kText);
        cairo_fill(cr_);
        std::string size = std::to_string(items_[i].size.w) + " x " + std::to_string(items_[i].size.h);
        if (s.scale < 1)
            size += "  (shown at " + std::to_string(static_cast<int>(std::lround(s.scale * 100))) + "%)";
        textPath(c, Face::Regular, 11, s.x, s.y + s.h + 28, size, 0);
        setColor(cr_, palette::kGrey);
        cairo_fill(cr_);
    }
}

ContactSheet::~ContactSheet()
{
    cairo_destroy(cr_);
    cairo_surface_destroy(sheet_);
}

void ContactSheet::place(size_t index, cairo_surface_t* picture)
{
    // at() throws std::out_of_range for an index without a slot.
    const Slot& s = slots_.at(index);
    cairo_save(cr_);
    cairo_translate(cr_, s.x, s.y);
    // Scaling after the translation keeps the slot position in sheet pixels and shrinks just the
    // picture.
    cairo_scale(cr_, s.scale, s.scale);
    cairo_set_source_surface(cr_, picture, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

std::string ContactSheet::write(const std::string& path) { return writePicture(sheet_, path); }

} // namespace art
