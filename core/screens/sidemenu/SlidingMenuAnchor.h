#pragma once

// SlidingMenuAnchor: what the side menu needs of the main menu: the button that
// opens and closes the panel, which keeps taking touches while everything else
// on the screen is switched off. The main menu layer (tag 13 of the running
// scene) implements it.

namespace stage {
class Node;
}

class SlidingMenuAnchor {
public:
    virtual ~SlidingMenuAnchor() = default;
    virtual stage::Node* getSideMenuButton() const = 0;
};
