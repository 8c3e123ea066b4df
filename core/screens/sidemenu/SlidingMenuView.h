#pragma once

// SlidingMenuView: the side menu's panel: the Facebook header (name and picture,
// or "Facebook Login") above a scrolling list of entries. The rewards and
// more-apps entries appear only when there is something behind them; the rows
// close up without them. Every press goes to the delegate, the SlidingMenu. The
// variants (SlidingMenuiPhone, SlidingMenuHDPI, SlidingMenuXHDPI, view id 7)
// place it.
//
//   auto* panel = SlidingMenuView::createMenu();
//   panel->setDelegate(menu);

#include "screens/sidemenu/SlidingMenuButton.h"
#include "stage/Array.h"
#include "stage/Button.h"
#include "stage/RefPtr.h"
#include "stage/ScrollView.h"
#include "stage/Sprite.h"
#include "ui/KVLabelTTF.h"

#include <optional>
#include <string>

class SlidingMenu;

class SlidingMenuView : public stage::Sprite {
public:
    struct Layout {
        stage::Point header; // lower left, tall
        stage::Point name; // left middle, in the header
        float nameFont;
        stage::Size nameMax;
        stage::Point avatar; // centre, in the header
        float listHeight;
        float containerHeight;
        float firstRowY; // the top row's lower edge in the container
        float rowGap;
    };

    // The factory's panel with its entries; nullptr without one.
    static SlidingMenuView* createMenu();

    // The header: the name with the picture (nullopt: none), or the login prompt.
    void showProfile(const std::string& name, const std::optional<std::string>& avatarFile);
    void showLoginPrompt();

    SlidingMenuButton* getToMainMenuButton() const { return m_toMainMenuButton; }
    SlidingMenuButton* getToTrainingLogsButton() const { return m_toTrainingLogsButton; }
    SlidingMenuButton* getToTipsButton() const { return m_toTipsButton; }
    SlidingMenuButton* getToSettingsButton() const { return m_toSettingsButton; }
    SlidingMenuButton* getToRateButton() const { return m_toRateButton; }
    SlidingMenuButton* getToConnectButton() const { return m_toConnectButton; }
    SlidingMenuButton* getToMoreButton() const { return m_toMoreButton; }
    SlidingMenuButton* getToSupportButton() const { return m_toSupportButton; }
    SlidingMenuButton* getToRewardsButton() const { return m_toRewardsButton; }
    SlidingMenuButton* getInviteButton() const { return m_inviteButton; }
    stage::Button* getFacebookButton() const { return m_facebookButton; }
    KVLabelTTF* getFacebookName() const { return m_facebookName; }
    stage::Sprite* getAvatar() const { return m_avatar; }
    stage::ScrollView* getScrollView() const { return m_scrollView; }
    // The entries shown, top to bottom.
    stage::Array<SlidingMenuButton>* getEntries() const { return m_entries; }
    // Not retained: the menu owns the panel.
    SlidingMenu* getDelegate() const { return m_delegate; }
    void setDelegate(SlidingMenu* delegate) { m_delegate = delegate; }

    void onEnter() override;
    void onExit() override;

protected:
    SlidingMenuView() = default;
    bool initWithLayout(const Layout& layout);
    virtual SlidingMenuButton* createMenuButton() = 0;

private:
    bool addEntries(bool withRewards, bool withMoreApps);
    using Action = void (*)(SlidingMenu*);
    SlidingMenuButton* addEntry(const char* key, const char* english, const char* icon, Action action);

    Layout m_layout{};
    SlidingMenu* m_delegate = nullptr;
    stage::RefPtr<SlidingMenuButton> m_toMainMenuButton;
    stage::RefPtr<SlidingMenuButton> m_toTrainingLogsButton;
    stage::RefPtr<SlidingMenuButton> m_toTipsButton;
    stage::RefPtr<SlidingMenuButton> m_toSettingsButton;
    stage::RefPtr<SlidingMenuButton> m_toRateButton;
    stage::RefPtr<SlidingMenuButton> m_toConnectButton;
    stage::RefPtr<SlidingMenuButton> m_toMoreButton;
    stage::RefPtr<SlidingMenuButton> m_toSupportButton;
    stage::RefPtr<SlidingMenuButton> m_toRewardsButton;
    stage::RefPtr<SlidingMenuButton> m_inviteButton;
    stage::RefPtr<stage::Button> m_facebookButton;
    stage::RefPtr<KVLabelTTF> m_facebookName;
    stage::RefPtr<stage::Sprite> m_avatar;
    stage::RefPtr<stage::ScrollView> m_scrollView;
    stage::RefPtr<stage::Array<SlidingMenuButton>> m_entries;
};
