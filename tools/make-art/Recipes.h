#pragma once
// One drawing recipe per manifest entry, found by the entry's name.

#include <string_view>

#include "Draw.h"

namespace art {

enum class Space {
    Units, // drawn in the picture's HDPI size, scaled to the class's pixels
    Pixels, // drawn in the class's pixels (screen-sized pictures)
};

struct Recipe {
    std::string_view name;
    Space space;
    void (*draw)(Canvas&);
};

// The recipe for a manifest name, or nullptr.
const Recipe* findRecipe(std::string_view name);

// Every recipe (to check that the manifest and the recipes agree).
const Recipe* recipesBegin();
const Recipe* recipesEnd();

} // namespace art
