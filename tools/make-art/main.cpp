// make-art: draws every picture of the manifest for the three screen classes
// into <out>/<class>/..., the class-independent ones into <out>/, and one
// contact sheet per class for review.
//
//     make-art --out build/Velora --review build/art-review --fonts /usr/share/fonts/truetype/liberation
//     make-art --list

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ContactSheet.h"
#include "Draw.h"
#include "Manifest.h"
#include "Output.h"
#include "Recipes.h"

namespace {

using namespace art;

// Every manifest entry has a recipe and every recipe an entry.
bool checkRecipes()
{
    // Both directions are checked to the end, so one run reports all mismatches. drawClass uses
    // the result of findRecipe without a null check and depends on this having passed.
    bool ok = true;
    for (const Picture& p : kPictures)
        if (!findRecipe(p.name)) {
            std::fprintf(stderr, "make-art: no recipe for %s\n", p.name);
            ok = false;
        }
    for (const Recipe* r = recipesBegin(); r != recipesEnd(); ++r) {
        bool listed = false;
        for (const Picture& p : kPictures)
            listed = listed || r->name == p.name;
        if (!listed) {
            // A string_view need not end in a null character, so its length is passed along.
            std::fprintf(stderr, "make-art: recipe %.*s is not in the manifest\n", static_cast<int>(r->name.size()),
                         r->name.data());
            ok = false;
        }
    }
    return ok;
}

void printList()
{
    std::printf("%-48s %11s %11s %11s  %s\n", "picture", "mdpi", "hdpi", "xhdpi", "folder (hdpi)");
    for (const Picture& p : kPictures) {
        // 24 characters hold the longest possible text: two 11-character ints, the x and the
        // terminator.
        char sizes[3][24];
        for (int id = 1; id <= 3; ++id) {
            const Size s = sizeFor(p, id);
            std::snprintf(sizes[id - 1], sizeof sizes[0], "%dx%d", s.w, s.h);
        }
        std::string name = p.name;
        // Entries with both ends 0 are single pictures and show no range; 1 and 30 would add "
        // (1..30)".
        if (p.first || p.last)
            name += " (" + std::to_string(p.first) + ".." + std::to_string(p.last) + ")";
        const std::string folder = folderFor(p, 2);
        std::printf("%-48s %11s %11s %11s  Velora/%s\n", name.c_str(), sizes[0], sizes[1], sizes[2],
                    folder.empty() ? "" : (folder + "/").c_str());
    }
}

// One file to write. A manifest entry that stands for a series becomes several jobs sharing the
// same picture pointer.
struct Job {
    const Picture* picture;
    std::string name;
    int number;
};

// Draws one class's pictures; returns the number of failures.
int drawClass(int classId, const std::string& out, const std::string& review, const std::string& only, Fonts* fonts)
{
    // Runs on its own thread, once per class. The job list is built completely first, because the
    // contact sheet needs the names and sizes of all items before the first one is placed.
    const ScreenClass& sc = screenClass(classId);
    std::vector<Job> jobs;
    for (const Picture& p : kPictures) {
        if (!writtenFor(p, classId) || (!only.empty() && only != p.name))
            continue;
        const std::vector<std::string> names = expandedNames(p);
        // The number follows from the position, so the names must come in ascending order: with
        // first = 5, the third name gets 7.
        for (size_t i = 0; i < names.size(); ++i)
            jobs.push_back({&p, names[i], p.first + static_cast<int>(i)});
    }
    std::unique_ptr<ContactSheet> sheet;
    if (!review.empty()) {
        std::vector<ContactSheet::Item> items;
        // Same order as jobs, since place() below is given the job's index.
        for (const Job& j : jobs)
            items.push_back({j.name, sizeFor(*j.picture, classId)});
        sheet = std::make_unique<ContactSheet>(std::string(sc.folder) + " (design " + std::to_string(sc.design.w)
                                                   + " x " + std::to_string(sc.design.h) + ")",
                                               std::move(items), fonts);
    }
    int failures = 0;
    for (size_t i = 0; i < jobs.size(); ++i) {
        const Job& j = jobs[i];
        const Picture& p = *j.picture;
        const Recipe* recipe = findRecipe(p.name);
        const Size px = sizeFor(p, classId);
        // The length test comes first because size() - 4 would wrap around for a shorter name and
        // make compare throw. Only a lower-case ending counts; such pictures get a surface without
        // alpha.
        const bool jpeg = j.name.size() > 4 && j.name.compare(j.name.size() - 4, 4, ".jpg") == 0;
        cairo_surface_t* surface
            = cairo_image_surface_create(jpeg ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, px.w, px.h);
        cairo_t* cr = cairo_create(surface);
        Canvas c;
        c.cr = cr;
        c.screen = &sc;
        c.fonts = fonts;
        c.number = j.number;
        // The manifest name, shared by a whole series; the number tells its members apart.
        c.name = p.name;
        if (recipe->space == Space::Units) {
            // The axes are scaled separately so the drawing fills the pixel size exactly. With
            // hdpi 100 x 50 and 51 x 25 pixels, sx is 0.51, sy is 0.50 and pixelsPerUnit their
            // mean, 0.505.
            const double sx = double(px.w) / p.hdpi.w, sy = double(px.h) / p.hdpi.h;
            cairo_scale(cr, sx, sy);
            c.w = p.hdpi.w;
            c.h = p.hdpi.h;
            c.pixelsPerUnit = (sx + sy) / 2;
            c.unit = 1;
        } else {
            // No scaling here: the recipe works in real pixels and sizes its details by the
            // class's unit.
            c.w = px.w;
            c.h = px.h;
            c.pixelsPerUnit = 1;
            c.unit = sc.unit;
        }
        recipe->draw(c);
        cairo_destroy(cr);
        // Pending drawing must reach the pixels before they are read for the file.
        cairo_surface_flush(surface);
        const std::string folder = folderFor(p, classId);
        const std::string path = out + "/" + (folder.empty() ? "" : folder + "/") + j.name;
        const std::string error = writePicture(surface, path);
        // A failed write is counted and the loop goes on, so one bad path does not stop the other
        // pictures, and the sheet still shows this one.
        if (!error.empty()) {
            std::fprintf(stderr, "make-art: %s\n", error.c_str());
            ++failures;
        }
        if (sheet)
            sheet->place(i, surface);
        cairo_surface_destroy(surface);
    }
    if (sheet) {
        // The class folder in the name keeps the three threads from writing the same file.
        const std::string error = sheet->write(review + "/contact-" + sc.folder + ".png");
        if (!error.empty()) {
            std::fprintf(stderr, "make-art: %s\n", error.c_str());
            ++failures;
        }
    }
    return failures;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Draws the Velora pictures for the three screen classes."};
    std::string out, review, fontsDir = "/usr/share/fonts/truetype/liberation";
    std::string only;
    bool list = false;
    app.add_option("--out", out, "the Velora resource folder to write into");
    app.add_option("--review", review, "folder for the contact sheets (none when empty)");
    app.add_option("--fonts", fontsDir, "folder of the Liberation Sans files");
    app.add_option("--only", only, "draw only this manifest name (to work on one picture)");
    app.add_flag("--list", list, "print every picture with its sizes and stop");
    // Returns from main by itself on a parse error or after printing the help.
    CLI11_PARSE(app, argc, argv);

    // Comes before everything else, so even --list fails when manifest and recipes disagree.
    if (!checkRecipes())
        return 1;
    if (list) {
        printList();
        return 0;
    }
    // Checked by hand instead of being marked as required, because --list works without it. Wrong
    // usage returns 2, other failures 1.
    if (out.empty()) {
        std::fprintf(stderr, "make-art: --out is required\n");
        return 2;
    }
    // Shared by the three threads through a pointer, so it must live until they are joined.
    Fonts fonts(fontsDir);
    if (!fonts.ok()) {
        std::fprintf(stderr, "make-art: cannot load Liberation Sans from %s\n", fontsDir.c_str());
        return 1;
    }
    // Each thread writes only its own slot and the sum is read after the joins, so no lock is
    // needed.
    int failures[3] = {};
    // One thread per screen class; cairo locks the shared font faces itself.
    std::vector<std::thread> threads;
    // id is captured by value because the loop changes it while threads start; the rest is
    // captured by reference and outlives the joins.
    for (int id = 1; id <= 3; ++id)
        threads.emplace_back([&, id] { failures[id - 1] = drawClass(id, out, review, only, &fonts); });
    for (std::thread& t : threads)
        t.join();
    return failures[0] + failures[1] + failures[2] == 0 ? 0 : 1;
}
