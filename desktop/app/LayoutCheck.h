#pragma once

// LayoutCheck: reads a shown scene the way a reviewer reads its picture, from the
// tree alone. Per label and button it finds text shrunk below 70 % of the size it
// asked for, text shortened or cut off, text outside its button or background, an
// element outside the visible frame, and siblings that overlap where the design
// does not mean them to (kIntendedOverlaps in LayoutCheck.cpp says which do, and why).
//
//   LayoutCheck check;
//   check.scene("connect", director->getRunningScene());
//   for (const std::string& line : check.findings()) puts(line.c_str()); // "connect: label ..."

#include "stage/Geometry.h"

#include <string>
#include <vector>

namespace stage {
class Node;
}

class LayoutCheck {
public:
    // Below this share of its asked size a fitted text is too small to read.
    static constexpr float SmallestFit = 0.7f;

    // Checks the tree under root inside the director's visible rectangle.
    void scene(const std::string& screen, const stage::Node* root);
    // The same against a given visible rectangle (tests).
    void scene(const std::string& screen, const stage::Node* root, stage::Rect visible);

    const std::vector<std::string>& findings() const { return m_findings; }

private:
    std::vector<std::string> m_findings;
};
