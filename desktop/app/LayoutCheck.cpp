/*
 * Walks a scene's node tree and appends a line of text for each layout problem it finds: text
 * shrunk, shortened or cut off, elements leaving the frame or their background, and siblings lying
 * over one another. A first pass gathers the shadow labels, which the second pass leaves out. The
 * second pass turns nodes into named world-space rectangles, tests them alone and then in pairs,
 * and goes down into the children. Tables of intended overlaps and bleeds, matched mostly on those
 * names, hold back findings the design accepts.
 */
#include "LayoutCheck.h"

#include "screens/controls/SelectControl.h"
#include "screens/results/ResultsControllerView.h"
#include "screens/run/TrainingView.h"
#include "ui/KVLabelTTF.h"

#include "stage/Button.h"
#include "stage/Control.h"
#include "stage/Director.h"
#include "stage/Image.h"
#include "stage/Label.h"
#include "stage/NineSlice.h"
#include "stage/ScrollView.h"
#include "stage/Sprite.h"
#include "stage/Texture2D.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <typeinfo>

namespace {

// A point of rounding either way is not a fault.
constexpr float Slack = 1.0f;

// Label rectangles follow the ink and Picture against Picture is not compared. Controls other than
// buttons are filed under Button too, so a rule that asks for Button also covers a slider's knob.
enum class Kind { Label, Button, Picture };

// The node is borrowed from the scene, so an element is good only while the tree stands unchanged.
// The name goes into the finding and is also what the exception rules search, so its wording
// matters to both.
struct Element {
    const stage::Node* node;
    Kind kind;
    stage::Rect rect; // world space: the ink of a label, the box of anything else
    std::string name;
};

// Overlaps the design means, and why.
struct IntendedOverlap {
    const char* why;
    // Asked with the pair in both orders by allowed(), so a rule needs to describe one order only.
    bool (*holds)(const Element& a, const Element& b);
};

// A match anywhere in the name counts: "delimiter.png" is found in "picture delimiter.png" and
// also in a button named after that picture.
bool named(const Element& e, const char* part) { return e.name.find(part) != std::string::npos; }

// Rules are tied to picture file names, node classes and the words describe() puts in a name.
// Renaming a picture or changing that wording makes its overlaps turn up as findings again.
const IntendedOverlap kIntendedOverlaps[] = {
    {"the run screen's ring is round: the corners of its square box hold the units and the buttons",
     [](const Element& a, const Element&) {
         // The parent's class keeps this to pictures placed directly in the run screen. A null
         // parent makes the cast null, so the rule does not hold.
         return named(a, "drawn picture") && dynamic_cast<const TrainingView*>(a.node->getParent());
     }},
    {"a list's divider lies on the seam between two rows",
     [](const Element& a, const Element& b) { return named(a, "delimiter.png") && named(b, "musik-select-cell.png"); }},
    {"the carousel's side cards tuck behind the day in the middle",
     [](const Element& a, const Element& b) { return named(a, "mainmenu-cell.png") && named(b, "mainmenu-cell.png"); }},
    {"the unlock knob is taller than its track and rides over it",
     [](const Element& a, const Element& b) {
         return named(a, "slide_unlock_back.png") && named(b, "slide_unlock_button.png");
     }},
    {"the medal popup's Share button straddles the popup's lower edge",
     [](const Element& a, const Element& b) { return named(a, "ach-popup-achback.png") && b.kind == Kind::Button; }},
    {"the results' nav bar buttons hang a point or two over the map below the bar",
     [](const Element& a, const Element& b) {
         // The map is known either by its placeholder file or, when its texture has no path, by
         // the class of its parent.
         const bool map
             = named(a, "no-map-image-withback.png")
               || (named(a, "drawn picture") && dynamic_cast<const ResultsControllerView*>(a.node->getParent()));
         // World y grows upwards, so the button's lower edge may sink at most 3 points below the
         // map's top. With the top at 400, a button starting at 397 is accepted and one starting
         // at 396 is reported.
         return map && b.kind == Kind::Button && b.rect.getMinY() >= a.rect.getMaxY() - 3;
     }},
    {"the two halves of a switch share the seam between them",
     [](const Element& a, const Element& b) {
         // Both halves must hang from the same control, so buttons of two neighbouring switches
         // are still compared.
         return a.kind == Kind::Button && b.kind == Kind::Button
                && dynamic_cast<const SelectControl*>(a.node->getParent())
                && a.node->getParent() == b.node->getParent();
     }},
};

// Elements the design hangs off the screen's side, and why.
struct IntendedBleed {
    // Searched for as part of the element's name, like the overlap rules.
    const char* picture;
    const char* why;
};

const IntendedBleed kIntendedBleeds[] = {
    {"prev-but.png", "the run screen's stage tabs hang off its sides; the small class's own crop takes a few points"},
    {"next-but.png", "the run screen's stage tabs hang off its sides; the small class's own crop takes a few points"},
};

// Excuses an element from the visible frame test alone; its overlaps are still checked.
bool bleeds(const Element& e)
{
    for (const IntendedBleed& rule : kIntendedBleeds)
        if (named(e, rule.picture))
            return true;
    return false;
}

// One matching rule is enough, whichever of the two elements comes first in the pair.
bool allowed(const Element& a, const Element& b)
{
    for (const IntendedOverlap& rule : kIntendedOverlaps)
        if (rule.holds(a, b) || rule.holds(b, a))
            return true;
    return false;
}

// The upright box around the transformed rectangle. All four corners are needed because rotation
// or mirroring can make any of them the extreme one: a 10x4 box turned by 90 degrees becomes 4
// wide and 10 high.
stage::Rect worldRect(const stage::Node* node, stage::Rect local)
{
    const stage::AffineTransform t = node->nodeToWorldTransform();
    const stage::Point corners[]
        = {t.apply({local.getMinX(), local.getMinY()}), t.apply({local.getMaxX(), local.getMinY()}),
           t.apply({local.getMinX(), local.getMaxY()}), t.apply({local.getMaxX(), local.getMaxY()})};
    // Starting from a real corner instead of zero keeps boxes with wholly negative or wholly
    // positive coordinates exact.
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const stage::Point& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The glyphs' extent, not the label's box: a wide box around a short text is no fault.
std::optional<stage::Rect> inkRect(const stage::Label* label)
{
    // Ink without width or height gives nullopt, and describe() then drops the label from all
    // checks.
    const stage::Rect ink = label->getInkRect();
    if (ink.size.width <= 0 || ink.size.height <= 0)
        return std::nullopt;
    return worldRect(label, ink);
}

// The part of a sprite's picture that shows (alpha above a faint shadow), as a
// share of its box: a picture's clear margin overlaps nothing.
stage::Rect opaqueShare(const stage::Sprite* sprite)
{
    // By file, not by texture: a texture let go of may leave its address to another.
    static std::map<std::pair<std::string, std::tuple<float, float, float, float>>, stage::Rect> cache;
    // The answer when there is no texture or no pixel passes the alpha test, so such a sprite
    // counts with its full box.
    const stage::Rect whole{0, 0, 1, 1};
    const stage::Texture2D* texture = sprite->getTexture();
    if (!texture)
        return whole;
    const stage::Rect r = sprite->getTextureRect();
    const auto key
        = std::make_pair(texture->getPath(), std::make_tuple(r.origin.x, r.origin.y, r.size.width, r.size.height));
    // Pictures without a path would all share the empty name, so they are neither looked up here
    // nor stored below, and are scanned again on each call.
    if (auto it = cache.find(key); !key.first.empty() && it != cache.end())
        return it->second;
    const stage::Image& image = texture->getImage();
    // The crop is clamped to the image to keep the pixel index within the buffer. The far edges
    // round up, so a crop ending at 10.2 still includes column 10.
    const int x0 = std::max(0, int(r.getMinX())), y0 = std::max(0, int(r.getMinY()));
    const int x1 = std::min(image.width(), int(std::ceil(r.getMaxX())));
    const int y1 = std::min(image.height(), int(std::ceil(r.getMaxY())));
    // The bounds start inverted, for instance left 10 and right -1 for a crop of columns 0 to 9.
    // If no pixel counts they stay that way, which the test after the loop recognises.
    int left = x1, right = x0 - 1, top = y1, bottom = y0 - 1;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if ((image.pixels()[size_t(y) * size_t(image.width()) + size_t(x)] >> 24) > 24) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    stage::Rect share = whole;
    if (right >= left && x1 > x0 && y1 > y0) {
        // For a 100x50 crop from the origin with ink in columns 10 to 89 and rows 0 to 39, the
        // share is x 0.1, y (50 - 1 - 39) / 50 = 0.2, width 0.8 and height 0.8.
        const float w = float(x1 - x0), h = float(y1 - y0);
        // Rows run top to bottom in the picture, upwards in the box.
        share = {float(left - x0) / w, float(y1 - 1 - bottom) / h, float(right - left + 1) / w,
                 float(bottom - top + 1) / h};
    }
    if (!key.first.empty())
        cache.emplace(key, share);
    return share;
}

// Scales the share to the sprite's content size before transforming it, so the crop's pixel size
// need not equal the size in points. A share from 0.1 with width 0.8 on a 200 point sprite spans
// 20 to 180.
stage::Rect opaqueBox(const stage::Sprite* sprite)
{
    const stage::Size size = sprite->getContentSize();
    const stage::Rect share = opaqueShare(sprite);
    return worldRect(sprite, {share.origin.x * size.width, share.origin.y * size.height, share.size.width * size.width,
                              share.size.height * size.height});
}

// Slack widens the outer box on all sides: an inner edge at 101 fits an outer edge at 100, one at
// 102 does not. Equal boxes are inside each other.
bool inside(const stage::Rect& inner, const stage::Rect& outer)
{
    return inner.getMinX() >= outer.getMinX() - Slack && inner.getMaxX() <= outer.getMaxX() + Slack
           && inner.getMinY() >= outer.getMinY() - Slack && inner.getMaxY() <= outer.getMaxY() + Slack;
}

// Both directions must share more than Slack. Boxes that are apart give a negative width or
// height, and a common strip half a point wide counts as a seam.
bool overlap(const stage::Rect& a, const stage::Rect& b)
{
    const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return w > Slack && h > Slack;
}

// Two texts on one row with less between them than a quarter of their height
// (a space is more) read as one word.
bool touching(const stage::Rect& a, const stage::Rect& b)
{
    // Heights 20 and 24 give a limit of 5 points, so a gap of 3 is reported and one of 6 is not.
    // The floor of 2 matters for texts less than 8 points high.
    const float Hair = std::max(2.0f, std::min(a.size.height, b.size.height) / 4);
    // Two texts count as one row when they share at least half the height of the lower one.
    const float shared = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    if (shared < std::min(a.size.height, b.size.height) / 2)
        return false;
    // Whichever text is on the left, the larger difference is the real gap: spans 0 to 10 and 13
    // to 20 give 3 and -20. Texts overlapping by Slack or more are left to overlap().
    const float gap = std::max(b.getMinX() - a.getMaxX(), a.getMinX() - b.getMaxX());
    return gap > -Slack && gap < Hair;
}

// Line breaks become spaces so that a finding stays on one line.
std::string quoted(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('"');
    for (char c : text)
        out.push_back(c == '\n' ? ' ' : c);
    out.push_back('"');
    return out;
}

// Keeps the part after the last slash, the form in which the exception tables spell their files.
std::string pictureName(const stage::Texture2D* texture)
{
    if (!texture)
        return "picture";
    const std::string& path = texture->getPath();
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The leading space lets the result follow a name directly, as in " at 10,20 100x40".
std::string rectText(const stage::Rect& r)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, " at %.0f,%.0f %.0fx%.0f", r.getMinX(), r.getMinY(), r.size.width,
                  r.size.height);
    return buffer;
}

// Dereferencing the node makes typeid give its actual class, not stage::Node. The demangler
// allocates its result with malloc, hence the free; if it fails, the raw type name is used.
std::string className(const stage::Node* node)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(*node).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(*node).name();
    std::free(demangled);
    return name;
}

// Unlike the test of the same name above, this overload builds a name by appending a part after a
// space.
void named(std::string& name, const std::string& part)
{
    name.push_back(' ');
    name.append(part);
}

// Visibility is checked on the node and all its ancestors, while opacity is read from the node
// alone, as its displayed value.
bool shownInTree(const stage::Node* node)
{
    for (const stage::Node* n = node; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    return node->getDisplayedOpacity() > 0;
}

// One pass over one screen. collectShadows() has to run over the whole tree before visit(),
// because describe() relies on the set it fills.
class Walk {
public:
    // The screen name and the output list are kept by reference, so both must outlive the walk;
    // the visible rectangle is copied.
    Walk(const std::string& screen, stage::Rect visible, std::vector<std::string>& out)
        : m_screen(screen)
        , m_visible(visible)
        , m_out(out)
    {
    }

    // A label's shadow repeats its text almost in place. Left in, it would be compared with the
    // label as if it were a second text.
    void collectShadows(const stage::Node* node)
    {
        if (auto* label = dynamic_cast<const KVLabelTTF*>(node))
            if (label->getShadowLabel())
                m_shadows.insert(label->getShadowLabel());
        for (const auto& child : node->getChildren())
            collectShadows(child.get());
    }

    // Checks the children of the node, not the node itself, so the root is not described. The
    // button is the nearest one enclosing the children, or null, and scrolled says whether the
    // walk has passed a scroll view on its way down.
    void visit(const stage::Node* node, const stage::Button* button, bool scrolled)
    {
        // A clear parent that does not pass its opacity on still shows its children:
        // each element asks for its own.
        if (!node->isVisible())
            return;
        std::vector<std::vector<Element>> branches;
        for (const auto& childRef : node->getChildren()) {
            const stage::Node* child = childRef.get();
            if (!shownInTree(child))
                continue;
            // The child is tested against the button around its parent, so a button is not
            // measured against itself.
            if (auto element = describe(child))
                checkElement(*element, node, button, scrolled);
            branches.emplace_back();
            gather(child, branches.back());
        }
        // Starting j after i takes each pair of siblings once and does not compare a button with
        // its own title. Pairs further down are met when the walk reaches their parent.
        for (size_t i = 0; i < branches.size(); ++i)
            for (size_t j = i + 1; j < branches.size(); ++j)
                for (const Element& a : branches[i])
                    for (const Element& b : branches[j])
                        checkPair(a, b);
        // Children skipped above for zero opacity are still entered, since their own children may
        // show.
        for (const auto& childRef : node->getChildren()) {
            const stage::Node* child = childRef.get();
            auto* childButton = dynamic_cast<const stage::Button*>(child);
            // An inner button replaces the outer one for its subtree, while scrolled stays true
            // all the way down once set.
            visit(child, childButton ? childButton : button,
                  scrolled || dynamic_cast<const stage::ScrollView*>(child) != nullptr);
        }
    }

private:
    // A sibling's own box, and a button's title too: an icon beside a button can
    // sit on the button's text while both keep to their own boxes.
    void gather(const stage::Node* node, std::vector<Element>& out) const
    {
        // A node that yields no element contributes nothing, not even its title.
        auto element = describe(node);
        if (!element)
            return;
        out.push_back(*element);
        if (auto* button = dynamic_cast<const stage::Button*>(node))
            if (const stage::Label* title = button->getTitleLabel(); title && shownInTree(title))
                if (auto text = describe(title))
                    out.push_back(*text);
    }

    // The order of the casts decides what a node counts as: labels first, then buttons, other
    // controls, sprites and nine-slices. Plain containers give nullopt, though visit() still goes
    // through their children.
    std::optional<Element> describe(const stage::Node* node) const
    {
        const stage::Size size = node->getContentSize();
        // Labels come before the size test because their ink counts, not their box.
        if (auto* label = dynamic_cast<const stage::Label*>(node)) {
            if (m_shadows.count(label) || label->getString().empty())
                return std::nullopt;
            auto ink = inkRect(label);
            if (!ink)
                return std::nullopt;
            return Element{node, Kind::Label, *ink, "label " + quoted(label->getString())};
        }
        if (size.width <= 0 || size.height <= 0)
            return std::nullopt;
        const stage::Rect box = worldRect(node, {0, 0, size.width, size.height});
        if (auto* button = dynamic_cast<const stage::Button*>(node)) {
            // A title takes precedence over the picture in the name, so a rule that looks for a
            // file does not match a titled button by its background.
            const std::string& title = button->getCurrentTitle();
            std::string name = "button";
            if (!title.empty())
                named(name, quoted(title));
            else if (auto* picture = dynamic_cast<const stage::Sprite*>(button->getBackgroundSprite()))
                named(name, pictureName(picture->getTexture()));
            else if (auto* slices = dynamic_cast<const stage::NineSlice*>(button->getBackgroundSprite()))
                named(name, pictureName(slices->getTexture()));
            // What a finger sees of a picture button is its picture's drawn part.
            if (auto* background = dynamic_cast<const stage::Sprite*>(button->getBackgroundSprite());
                background && shownInTree(background))
                return Element{node, Kind::Button, opaqueBox(background), name};
            return Element{node, Kind::Button, box, name};
        }
        // A control of its own drawing (a slider's knob) is what its picture shows.
        if (dynamic_cast<const stage::Control*>(node)) {
            // The first shown sprite among the direct children stands for the control; without
            // one, its full box and class name are used.
            for (const auto& child : node->getChildren())
                if (auto* picture = dynamic_cast<const stage::Sprite*>(child.get()); picture && shownInTree(picture))
                    return Element{node, Kind::Button, opaqueBox(picture),
                                   "control " + pictureName(picture->getTexture())};
            return Element{node, Kind::Button, box, "control " + className(node)};
        }
        if (auto* sprite = dynamic_cast<const stage::Sprite*>(node)) {
            const stage::Texture2D* texture = sprite->getTexture();
            // A texture without a path has no file to name, so the class name follows "drawn
            // picture", the words the ring and map rules look for. The full box is taken, with no
            // scan for clear margins.
            if (!texture || texture->getPath().empty())
                return Element{node, Kind::Picture, box, "drawn picture " + className(node)};
            return Element{node, Kind::Picture, opaqueBox(sprite), "picture " + pictureName(texture)};
        }
        if (auto* slice = dynamic_cast<const stage::NineSlice*>(node))
            return Element{node, Kind::Picture, box, "picture " + pictureName(slice->getTexture())};
        return std::nullopt;
    }

    // Text tests apply to labels, the frame test at the end to labels and buttons. One element can
    // yield several findings.
    void checkElement(const Element& e, const stage::Node* parent, const stage::Button* button, bool scrolled)
    {
        if (e.kind == Kind::Label) {
            auto* label = static_cast<const stage::Label*>(e.node);
            if (auto* fitted = dynamic_cast<const KVLabelTTF*>(label)) {
                const float asked = fitted->getRequestedFontSize();
                // A requested size of 0 or less skips the test, which also keeps the division
                // below from dividing by zero. A label asked for at 20 and drawn at 12 would read
                // "fitted to 60 % of its size 20".
                if (asked > 0 && fitted->getFontSize() < asked * LayoutCheck::SmallestFit) {
                    char buffer[64];
                    std::snprintf(buffer, sizeof buffer, "text fitted to %.0f %% of its size %.0f",
                                  100 * fitted->getFontSize() / asked, asked);
                    add(e, buffer);
                }
                if (fitted->getString() != fitted->getFullString())
                    add(e, "text shortened from " + quoted(fitted->getFullString()));
            }
            if (label->getLayout().overflows())
                add(e, "text cut off by its box");
            // Text within a button is measured against the button's picture, however deep it sits.
            // Other text is measured against its direct parent, and only when that is a sprite or
            // nine-slice.
            if (button && !inside(e.rect, pictureBox(button)))
                add(e, "text outside its button");
            else if (!button
                     && (dynamic_cast<const stage::Sprite*>(parent) || dynamic_cast<const stage::NineSlice*>(parent))) {
                const stage::Size size = parent->getContentSize();
                if (!inside(e.rect, worldRect(parent, {0, 0, size.width, size.height})))
                    add(e, "text outside its background");
            }
        }
        // Inside a scrolling list the list's own edge cuts; a panel wholly off the
        // frame is one waiting to slide in.
        // A band as wide as the frame (a list row, a bar) bleeds past its sides by design.
        const bool band = e.rect.size.width >= m_visible.size.width - Slack
                          && e.rect.getMinY() >= m_visible.getMinY() - Slack
                          && e.rect.getMaxY() <= m_visible.getMaxY() + Slack;
        // Reported only when part of the element is in the frame and part is beyond it by more
        // than Slack. In a 320 wide frame a 330 wide row is a band and passes, but a 100 wide
        // button from 260 to 360 is a finding.
        if (e.kind != Kind::Picture && !scrolled && !band && !bleeds(e) && e.rect.intersectsRect(m_visible)
            && !inside(e.rect, m_visible))
            add(e, "outside the visible frame");
    }

    // The cheap exclusions come first and the exception table last, so a pair yields at most one
    // finding.
    void checkPair(const Element& a, const Element& b)
    {
        if (a.kind == Kind::Picture && b.kind == Kind::Picture)
            return;
        // A button's own picture under its title is what the outside test is for.
        if (isButtonPicture(a.node) || isButtonPicture(b.node))
            return;
        // Touching texts are reported without asking the exception table, and the return keeps the
        // pair from being reported a second time as an overlap.
        if (a.kind == Kind::Label && b.kind == Kind::Label && touching(a.rect, b.rect)) {
            m_out.push_back(m_screen + ": " + a.name + rectText(a.rect) + ": touches " + b.name + rectText(b.rect));
            return;
        }
        // One element wholly within another is taken as placed on it, like a label on its panel;
        // only partial overlaps go on.
        if (!overlap(a.rect, b.rect) || inside(a.rect, b.rect) || inside(b.rect, a.rect))
            return;
        if (allowed(a, b))
            return;
        m_out.push_back(m_screen + ": " + a.name + rectText(a.rect) + ": over " + b.name + rectText(b.rect));
    }

    // A button is as large as its picture, clear margins and all (a row whose
    // picture is its divider); without one, its own box.
    static stage::Rect pictureBox(const stage::Button* button)
    {
        // A hidden background or one without width does not count, and the button's own box is
        // used.
        const stage::Node* picture = button->getBackgroundSprite();
        if (picture && shownInTree(picture) && picture->getContentSize().width > 0)
            return worldRect(picture, {0, 0, picture->getContentSize().width, picture->getContentSize().height});
        return worldRect(button, {0, 0, button->getContentSize().width, button->getContentSize().height});
    }

    // Covers the normal and highlighted backgrounds, compared by address with a direct child of
    // the button.
    static bool isButtonPicture(const stage::Node* node)
    {
        auto* button = dynamic_cast<const stage::Button*>(node->getParent());
        return button
               && (node == button->getBackgroundSpriteForState(stage::ControlState::Normal)
                   || node == button->getBackgroundSpriteForState(stage::ControlState::Highlighted));
    }

    // Gives a line such as "screen: label "Go" at 10,20 30x12: text cut off by its box".
    void add(const Element& e, const std::string& problem)
    {
        m_out.push_back(m_screen + ": " + e.name + rectText(e.rect) + ": " + problem);
    }

    const std::string& m_screen;
    stage::Rect m_visible;
    std::vector<std::string>& m_out;
    // Used for address lookups only; the labels belong to the scene.
    std::set<const stage::Node*> m_shadows;
};

} // namespace

// Takes the visible area from the director, so the director's view must already be set up; the
// overload below accepts any rectangle.
void LayoutCheck::scene(const std::string& screen, const stage::Node* root)
{
    auto* director = stage::Director::sharedDirector();
    scene(screen, root, {director->getVisibleOrigin(), director->getVisibleSize()});
}

// Findings are appended, so results of several screens gather in one list, told apart by the
// screen name in front. A null root is itself a finding, not a silent pass.
void LayoutCheck::scene(const std::string& screen, const stage::Node* root, stage::Rect visible)
{
    if (!root) {
        m_findings.push_back(screen + ": nothing is shown");
        return;
    }
    Walk walk(screen, visible, m_findings);
    // The shadows must be known before the first element is described.
    walk.collectShadows(root);
    walk.visit(root, nullptr, false);
}
