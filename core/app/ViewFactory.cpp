/*
 * Keeps a table of creator functions, one row per view id and one column per screen class, and
 * makes a view by calling the matching entry. Every create function ends in createViewForClass,
 * and unregisterView goes through registerView, so both paths share the same range checks. Nothing
 * locks the table, so registering and creating must not overlap on different threads.
 */
#include "app/ViewFactory.h"

#include "app/LoaderViewIPhone.h"
#include "app/ScreenClasses.h"
#include "stage/Director.h"
#include "stage/Log.h"
#include "stage/Touch.h"
#include "stage/TouchDispatcher.h"
#include "stage/View.h"

#include <array>

namespace {

using Table = std::array<std::array<ViewFactory::Creator, 3>, ViewFactory::LastViewId + 1>;

Table makeTable()
{
    // Entries start as empty functions, which count as not registered. The extra row lets a view
    // id index the table directly.
    Table table;
    // The loader has one variant for every screen class.
    for (auto& creator : table[ViewFactory::LoaderViewId])
        creator = [] { return static_cast<stage::Node*>(LoaderViewIPhone::create()); };
    return table;
}

Table& table()
{
    // Built on first use, so a view can be registered during static initialisation whatever the
    // order of the source files.
    static Table creators = makeTable();
    return creators;
}

bool validId(ViewFactory::view_id id) { return id >= ViewFactory::FirstViewId && id <= ViewFactory::LastViewId; }
bool validClass(int screenClass) { return ScreenClass::isValid(screenClass); }

} // namespace

int ViewFactory::getScreenDencity() { return ScreenClass::current(); }

stage::Node* ViewFactory::createView(view_id id) { return createViewForClass(id, getScreenDencity()); }
stage::Node* ViewFactory::createViewMDPI(view_id id) { return createViewForClass(id, ScreenClasses::MDPI); }
stage::Node* ViewFactory::createViewHDPI(view_id id) { return createViewForClass(id, ScreenClasses::HDPI); }
stage::Node* ViewFactory::createViewXHDPI(view_id id) { return createViewForClass(id, ScreenClasses::XHDPI); }

stage::Node* ViewFactory::createViewForClass(view_id id, int screenClass)
{
    if (!validId(id) || !validClass(screenClass))
        return nullptr;
    // Classes start at 1 and columns at 0, so class 2 reads column 1; the check above keeps both
    // indexes in range.
    const Creator& creator = table()[id][screenClass - 1];
    if (!creator) {
        stage::log("ViewFactory: view %d has no class for screen class %d yet", id, screenClass);
        return nullptr;
    }
    return creator();
}

void ViewFactory::registerView(view_id id, int screenClass, Creator creator)
{
    if (!validId(id) || !validClass(screenClass)) {
        stage::log("ViewFactory: cannot register view %d for screen class %d", id, screenClass);
        return;
    }
    table()[id][screenClass - 1] = std::move(creator);
}

// A null creator becomes an empty function that overwrites the entry. Doing this to the loader
// does not bring its built-in creator back.
void ViewFactory::unregisterView(view_id id, int screenClass) { registerView(id, screenClass, nullptr); }

bool ViewFactory::isRegistered(view_id id, int screenClass)
{
    return validId(id) && validClass(screenClass) && table()[id][screenClass - 1] != nullptr;
}
