/*
 * Builds the side menu's panel and keeps its header current. createMenu gets a panel from the
 * factory, whose variant has already run initWithLayout for the background, the scroll view and
 * the header, and then fills the list through addEntries and addEntry. The order matters: rows
 * need the stored layout, the scroll container and the entry array that initWithLayout sets up.
 * Presses and the enter and exit events go out through m_delegate, which is checked at each use,
 * so a panel without one still shows but its buttons do nothing.
 */
#include "screens/sidemenu/SlidingMenuView.h"

#include "app/UIUtils.h"
#include "app/ViewFactory.h"
#include "data/DAO.h"
#include "data/LocalizedText.h"
#include "engine/TrackingSystems.h"
#include "screens/sidemenu/SlidingMenu.h"
#include "stage/Layer.h"
#include "stage/TextureCache.h"

#include <algorithm>
#include <string>

// A missing DAO counts as no other apps, so that entry is left out. If one entry cannot be made
// the whole panel is given up and the caller gets nullptr, not a shorter menu.
SlidingMenuView* SlidingMenuView::createMenu()
{
    auto* view = ViewFactory::createViewAs<SlidingMenuView>(ViewFactory::SlidingMenuId);
    if (!view)
        return nullptr;
    DAO* dao = DAO::sharedObject();
    const bool moreApps = dao && dao->getCountOfMoreApps() > 0;
    return view->addEntries(TrackingSystems::isMPointsAvailable(), moreApps) ? view : nullptr;
}

bool SlidingMenuView::initWithLayout(const Layout& layout)
{
    // The background image gives the panel its content size, so this comes before the scroll view
    // and its container read their width from it.
    if (!stage::Sprite::init("SlideMenu.jpg", nullptr))
        return false;
    // Kept because addEntry needs firstRowY and rowGap after init has returned.
    m_layout = layout;
    setAnchorPoint({0, 0});
    m_entries = stage::Array<SlidingMenuButton>::create();

    auto* container = stage::Layer::create();
    m_scrollView = stage::ScrollView::create({getContentSize().width, layout.listHeight}, container);
    if (!m_scrollView)
        return false;
    // The container is taller than the window onto it, and the difference is the scroll range: 936
    // - 694 = 242 points in the HDPI class.
    container->setContentSize({getContentSize().width, layout.containerHeight});
    m_scrollView->setDirection(stage::ScrollView::Direction::Vertical);
    m_scrollView->setPosition(0, 0);
    addChild(m_scrollView);

    auto* top = stage::Sprite::create("slidemenu-top.png");
    m_facebookButton = stage::Button::create(top);
    m_facebookName = KVLabelTTF::create("", "fonts/Arial Bold.ttf", layout.nameFont);
    m_avatar = stage::Sprite::create();
    if (!top || !m_facebookButton || !m_facebookName || !m_avatar)
        return false;
    m_facebookButton->setAdjustBackgroundImage(false);
    m_facebookButton->setZoomOnTouchDown(false);
    m_facebookButton->setAnchorPoint({0, 0});
    // In all three variants header.y equals listHeight (694 for HDPI), so the header begins where
    // the list ends. Change the two together.
    m_facebookButton->setPosition(UIUtils::getIphone5PointInSmallClass(layout.header.x, layout.header.y));
    // The delegate is looked up when the press comes, not when the handler is added, so
    // setDelegate may be called after the panel is built.
    m_facebookButton->addTargetWithActionForControlEvents(
        this,
        [this](stage::Ref*, stage::ControlEvent) {
            if (m_delegate)
                m_delegate->toFacebookButtonPressed();
        },
        stage::ControlEvent::TouchUpInside);
    addChild(m_facebookButton);
    m_facebookName->setHorizontalAlignment(stage::TextHAlignment::Left);
    m_facebookName->setAnchorPoint({0, 0.5f});
    m_facebookName->setMaxSize(layout.nameMax);
    m_facebookName->setPosition(layout.name);
    // Name and picture are children of the header button, so their layout points count from its
    // lower left corner and they move with it.
    m_facebookButton->addChild(m_facebookName, 2);
    m_facebookName->addShadow(stage::Color3B::black(), 200, 0, -1);
    m_avatar->setPosition(layout.avatar);
    m_facebookButton->addChild(m_avatar, 2);
    // The header starts as logged out; onEnter asks the delegate to refresh it.
    showLoginPrompt();
    return true;
}

// Creates a row with the variant's createMenuButton, then puts it in the scroll container, which
// shows it, and in m_entries, which counts it. The icon name becomes two files: "home-icon" gives
// "main-menu/side-menu-home-icon.png" and "main-menu/side-menu-home-icon-pressed.png".
SlidingMenuButton* SlidingMenuView::addEntry(const char* key, const char* english, const char* icon, Action action)
{
    SlidingMenuButton* entry = createMenuButton();
    if (!entry)
        return nullptr;
    const std::string normal = std::string("main-menu/side-menu-") + icon + ".png";
    const std::string pressed = std::string("main-menu/side-menu-") + icon + "-pressed.png";
    entry->setIconForNormalState(normal.c_str());
    entry->setIconForHighlitedState(pressed.c_str());
    entry->setTitle(LocalizedText::get(key, english));
    // The count is read before this entry is added, so it is the row's index from the top. The
    // third HDPI row lands at 858 - 78 * 2 = 702.
    const float y = m_layout.firstRowY - m_layout.rowGap * static_cast<float>(m_entries->count());
    entry->setPosition(0, y);
    entry->addTargetWithActionForControlEvents(
        this,
        [this, action](stage::Ref*, stage::ControlEvent) {
            if (m_delegate)
                action(m_delegate);
        },
        stage::ControlEvent::TouchUpInside);
    m_scrollView->getContainer()->addChild(entry);
    m_entries->add(entry);
    return entry;
}

bool SlidingMenuView::addEntries(bool withRewards, bool withMoreApps)
{
    struct Entry {
        const char* key;
        const char* english;
        const char* icon;
        // A pointer to member, so the loop below can store each button in its own field.
        stage::RefPtr<SlidingMenuButton> SlidingMenuView::*slot;
        Action action;
        bool shown;
    };
    using V = SlidingMenuView;
    using M = SlidingMenu;
    // The table's order is the order on screen, top to bottom. The lambdas capture nothing because
    // Action is a plain function pointer, and one with a capture would not convert to it.
    const Entry entries[] = {
        {"MENU_MAIN", "Main", "home-icon", &V::m_toMainMenuButton, [](M* m) { m->toMainMenuButtonPressed(); }, true},
        {"MENU_LOGS", "Logs", "logs-icon", &V::m_toTrainingLogsButton, [](M* m) { m->toTrainingLogsPressed(); }, true},
        {"MENU_TIPS", "Tips", "tips-icon", &V::m_toTipsButton, [](M* m) { m->toTipsButtonPressed(); }, true},
        {"MENU_SETTINGS", "Settings", "settings-icon", &V::m_toSettingsButton,
         [](M* m) { m->toSettingsButtonPressed(); }, true},
        {"CONNECT", "Connect", "connect-icon", &V::m_toConnectButton, [](M* m) { m->toConnectPressed(); }, true},
        {"REWARDS", "Rewards", "icon-rewards", &V::m_toRewardsButton, [](M* m) { m->toRewardsButtonPressed(); },
         withRewards},
        {"INVITE_FRIEND", "Invite Friend", "invite-icon", &V::m_inviteButton, [](M* m) { m->inviteButtonPressed(); },
         true},
        {"MENU_RATE", "Rate app", "rate-icon", &V::m_toRateButton, [](M* m) { m->ratePressed(); }, true},
        {"MENU_MORE", "More apps", "otherapps-icon", &V::m_toMoreButton, [](M* m) { m->toMorePressed(); },
         withMoreApps},
        {"MENU_SUPPORT", "Support", "support-icon", &V::m_toSupportButton, [](M* m) { m->toSupportPressed(); }, true},
    };
    for (const Entry& entry : entries) {
        // A hidden entry is neither created nor counted, so the next one takes its row and its
        // field is not assigned here.
        if (!entry.shown)
            continue;
        this->*entry.slot = addEntry(entry.key, entry.english, entry.icon, entry.action);
        if (!(this->*entry.slot))
            return false;
    }
    return true;
}

void SlidingMenuView::showProfile(const std::string& name, const std::optional<std::string>& avatarFile)
{
    m_facebookName->setString(name);
    // Hidden until a picture has loaded, so a missing or unreadable file leaves the name alone
    // without the previous user's picture.
    m_avatar->setVisible(false);
    if (!avatarFile)
        return;
    // A new login saves a new picture under the same name: never show the old one.
    auto* textures = stage::TextureCache::getInstance();
    textures->removeTextureForKey(*avatarFile);
    if (stage::Texture2D* picture = textures->addImage(*avatarFile)) {
        m_avatar->setTexture(picture);
        // The picture is the host's size; it fits the disc its centre is placed in,
        // which touches the header's left and lower edges.
        const stage::Point centre = m_avatar->getPosition();
        // Twice the distance to the nearer edge: the HDPI centre {32, 33} gives a slot of 64.
        const float slot = 2 * std::min(centre.x, centre.y);
        const stage::Size size = m_avatar->getContentSize();
        const float side = std::max(size.width, size.height);
        // Only shrinks, by the longer side: a 100 x 80 picture in a slot of 64 is scaled by 0.64.
        // A smaller picture gets 1, which also clears the scale left by an earlier one.
        m_avatar->setScale(side > slot && side > 0 ? slot / side : 1.0f);
        m_avatar->setVisible(true);
    }
}

void SlidingMenuView::showLoginPrompt()
{
    m_facebookName->setString(LocalizedText::get("FACEBOOK_LOGIN", "Facebook Login"));
    m_avatar->setVisible(false);
}

void SlidingMenuView::onEnter()
{
    stage::Sprite::onEnter();
    // Opened scrolled to the top.
    m_scrollView->setContentOffset(m_scrollView->minContainerOffset());
    // Asked on each entry, so a login or logout made while the panel was away shows up here.
    if (m_delegate)
        m_delegate->refreshHeader();
}

void SlidingMenuView::onExit()
{
    // The delegate hears of it before the base class takes the panel off the stage.
    if (m_delegate)
        m_delegate->panelLeft(this);
    stage::Sprite::onExit();
}
