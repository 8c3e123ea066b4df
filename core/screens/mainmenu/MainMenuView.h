#pragma once

// MainMenuView: the home screen's picture: the side-menu button, the header, the
// plan's progress bar with the slider of the viewed day and the goal label, and
// the carousel of five day cards (cards 1, 2 and 3 are the previous, the viewed
// and the next day; 0 and 4 show only during a swipe). It scales the cards by
// their distance from the centre, snaps the carousel to the nearest day once it
// comes to rest, and tells its delegate (the MainMenu) when a day was reached and
// which button was pressed. It holds no plan logic: it asks the delegate.
//
// The variants (MainMenuiPhone, MainMenuHDPI, MainMenuXHDPI, view id 29) fill a
// Layout for their screen class.
//
//   auto* view = ViewFactory::createViewAs<MainMenuView>(ViewFactory::MainMenuViewId);
//   view->setDelegate(menu);

#include "screens/mainmenu/MainMenuScrollView.h"
#include "screens/mainmenu/SlidingMenuCell.h"
#include "stage/Array.h"
#include "stage/Button.h"
#include "stage/Layer.h"
#include "stage/NineSlice.h"
#include "stage/RefPtr.h"
#include "stage/ScrollViewDelegate.h"
#include "stage/Sprite.h"
#include "ui/KVLabelTTF.h"

class MainMenu;

class MainMenuView : public stage::Layer, public stage::ScrollViewDelegate {
public:
    static constexpr int CardCount = 5;
    static constexpr int CentreCard = 2;
    // A snap's slide to the neighbouring day.
    static constexpr float SnapDuration = 0.2f;

    // A screen class's places, in design units. Points marked tall move up on a
    // 1136-pixel-high frame.
    struct Layout {
        stage::Point menuButton; // tall
        stage::Point header; // tall
        float headerFont;
        stage::Size headerMax;
        stage::Point progressMask; // tall
        float progressX, progressY; // the bar's left end; y tall
        float barWidth, barHeight;
        float shadowStartX;
        stage::Point goalStart; // tall, before the first update
        float goalX, goalY; // tall, while the bar is short
        float goalBackOff; // left of the bar's end once it is long
        float goalFont;
        float sliderOffsetX, sliderY; // sliderY tall
        stage::Point logo;
        stage::Point moreApps; // tall
        stage::Point delimiter; // tall
        stage::Point carousel;
        stage::Size carouselSize;
        float cardSpacing; // one page
        float scaleWidth; // the distance at which a card would vanish
        stage::Point badge, badgeLabel; // tall
        float badgeFont;
    };

    // Per-density hooks, one rule for every class.
    virtual void updateProgressView();
    virtual void updateSlider(int page, int pages);
    void scrollViewDidZoom(stage::ScrollView*) override { }
    void scrollViewDidScroll(stage::ScrollView* view) override;
    // Jumps to the middle offset; the next snap check only re-enables touches.
    virtual void backSlideMenuToStartPosition();
    virtual void setNewAlertValue(int count);
    virtual float firstPointOffset() const;
    virtual float secondPointOffset() const;
    virtual float thirdPointOffset() const;

    // Slides to the previous (-1) or next (+1) day; the snap reports the change.
    void slideToNeighbour(int step);

    // Button handlers.
    void showMenu();
    void cellPressed();
    void tipsPressed();
    // The snap check, on the frame after a scroll: turns the carousel to the nearest day.
    void calculateScroll(float dt);

    virtual stage::Button* getMenuButton() const { return m_menuButton; }
    virtual KVLabelTTF* getHeaderLabel() const { return m_headerLabel; }
    virtual KVLabelTTF* getDistanceLabel() const { return m_distanceLabel; }
    virtual bool getAdjustingMenu() const { return m_adjustingMenu; }
    virtual void setAdjustingMenu(bool adjusting) { m_adjustingMenu = adjusting; }
    virtual stage::Button* getMoreAppsButton() const { return m_moreAppsButton; }
    virtual stage::Sprite* getLogoSprite() const { return m_logoSprite; }
    virtual stage::NineSlice* getProgressBar() const { return m_progressBar; }
    virtual stage::Sprite* getProgressShadow() const { return m_progressShadow; }
    virtual stage::Sprite* getProgressSlider() const { return m_progressSlider; }
    virtual stage::Sprite* getProgressIcon() const { return m_progressIcon; }
    virtual stage::Sprite* getProgressMask() const { return m_progressMask; }
    virtual stage::NineSlice* getAlertSprite() const { return m_alertSprite; }
    virtual KVLabelTTF* getAlertValueLabel() const { return m_alertValueLabel; }
    // Not retained: the menu owns the view.
    virtual MainMenu* getDelegate() const { return m_delegate; }
    virtual void setDelegate(MainMenu* delegate);
    virtual MainMenuScrollView* getScrollingView() const { return m_scrollingView; }
    virtual stage::Array<SlidingMenuCell>* getCells() const { return m_cells; }
    SlidingMenuCell* cellAt(int index) const;
    const Layout& getLayout() const { return m_layout; }

    void onEnter() override;
    void onExit() override;

protected:
    MainMenuView() = default;
    bool init() override;
    // The variant's init calls it after init().
    bool applyLayout(const Layout& layout);

private:
    // Schedules the snap check for the next frame while one is due.
    void armSnap();
    void addProgressElements();
    void buildCarousel();
    void setCarouselTouches(bool enabled);
    void finishSnap();
    void placeMoreAppsByDelegate();

    Layout m_layout{};
    stage::RefPtr<stage::Sprite> m_background;
    stage::RefPtr<stage::Sprite> m_delimiter;
    stage::RefPtr<stage::Button> m_menuButton;
    stage::RefPtr<KVLabelTTF> m_headerLabel;
    stage::RefPtr<KVLabelTTF> m_distanceLabel;
    bool m_adjustingMenu = false;
    stage::RefPtr<stage::Button> m_moreAppsButton;
    stage::RefPtr<stage::Sprite> m_logoSprite;
    // The bar's pieces and its goal label, scaled together on a frame that cuts the sides.
    stage::RefPtr<stage::Node> m_progressGroup;
    stage::RefPtr<stage::NineSlice> m_progressBar;
    stage::RefPtr<stage::Sprite> m_progressShadow;
    stage::RefPtr<stage::Sprite> m_progressSlider;
    stage::RefPtr<stage::Sprite> m_progressIcon;
    stage::RefPtr<stage::Sprite> m_progressMask;
    stage::RefPtr<stage::NineSlice> m_alertSprite;
    stage::RefPtr<KVLabelTTF> m_alertValueLabel;
    MainMenu* m_delegate = nullptr;
    stage::RefPtr<MainMenuScrollView> m_scrollingView;
    stage::RefPtr<stage::Array<SlidingMenuCell>> m_cells;
    bool m_skipNextSnap = false;
    bool m_snapDue = false;
};
