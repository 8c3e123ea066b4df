#pragma once
// A review sheet of one screen class: every picture at its real pixel size
// (large ones scaled down) on a checkerboard, with its name and size.
//
//     ContactSheet sheet("hdpi", {{"long-but.png", {440, 76}}, ...}, fonts);
//     sheet.place(0, surface);
//     sheet.write("art-review/contact-hdpi.png");

#include <cairo.h>

#include <string>
#include <vector>

#include "Draw.h"
#include "Manifest.h"

namespace art {

class ContactSheet {
public:
    struct Item {
        std::string name;
        Size size;
    };

    ContactSheet(const std::string& title, std::vector<Item> items, Fonts* fonts);
    ~ContactSheet();
    ContactSheet(const ContactSheet&) = delete;
    ContactSheet& operator=(const ContactSheet&) = delete;

    void place(size_t index, cairo_surface_t* picture);
    std::string write(const std::string& path);

private:
    struct Slot {
        double x, y, w, h, scale;
    };
    std::vector<Item> items_;
    std::vector<Slot> slots_;
    Fonts* fonts_;
    cairo_surface_t* sheet_ = nullptr;
    cairo_t* cr_ = nullptr;
};

} // namespace art
