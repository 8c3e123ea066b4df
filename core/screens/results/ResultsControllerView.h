#pragma once

// ResultsControllerView: one stored workout on screen: the plan day as header, the
// running / walking / total table (distance, time, pace), the place of the host's
// map or the "no GPS data" picture, the share button with its Facebook and Twitter
// state icons, the show-achievement button and close. It holds no workout logic:
// the controller fills the labels and answers what the share icons need.
//
// The variants (ResultsControllerViewIPhone, ...HDPI, ...XHDPI, view id 3) are data
// only: where everything sits in their screen class.
//
//   auto* view = ViewFactory::createViewAs<ResultsControllerView>(ViewFactory::ResultsControllerViewId);
//   view->setDelegate(controller);
//   view->getTotalDistanceLabel()->setString("1.50");

#include "screens/results/ResultsViewDelegate.h"
#include "stage/Button.h"
#include "stage/Layer.h"
#include "stage/RefPtr.h"
#include "stage/Sprite.h"
#include "ui/KVLabelTTF.h"

#include <array>

class ResultsControllerView : public stage::Layer {
public:
    // Design units of the screen class; points marked tall move up on a
    // 1136-pixel-high frame.
    struct Layout {
        stage::Point closeButton, showAchButton, header; // tall
        float navTitleFont;
        stage::Size navTitleMax;
        float headerFont;
        stage::Size headerMax;
        stage::Point statisticLabel, runningLabel, walkingLabel, totalLabel; // left edges
        float sectionFont, rowNameFont;
        std::array<float, 3> columnX; // right edges: distance, duration, pace
        std::array<float, 3> rowY; // running, walking, total
        float valueFont, tagFont, tagDrop;
        stage::Point shareButton;
        float shareTitleFont;
        stage::Size shareTitleMax; // narrow enough to clear the left icons
        // Icon centres along the share button: two at the left end, two at the right.
        std::array<float, 2> iconLeftX, iconRightX;
        float iconLeftDrop;
        // x, y counted down from the top of the design area, width, height.
        stage::Rect mapRect;
        stage::Point noMapPicture, noMapLabel;
        float noMapFont;
        float designHeight;
    };

    // Shared/unshared icons at their ends; disabled once both are shared.
    virtual void layoutShareButton();
    // A still picture of the map in its place while the host's map is hidden (none
    // when the host gives no picture), and gone again.
    virtual void showMap(stage::Sprite* stillPicture);
    virtual void hideMap();
    // The "no GPS data" picture and label.
    virtual void noMap();
    virtual stage::Rect getMapRectangle() const { return m_layout.mapRect; }

    // Not retained: the controller owns the view.
    virtual ResultsViewDelegate* getDelegate() const { return m_delegate; }
    virtual void setDelegate(ResultsViewDelegate* delegate) { m_delegate = delegate; }

    stage::Button* getCloseButton() const { return m_closeButton; }
    stage::Button* getShowAchButton() const { return m_showAchButton; }
    stage::Button* getShareButton() const { return m_shareButton; }
    KVLabelTTF* getHeaderLabel() const { return m_headerLabel; }
    KVLabelTTF* getStatisticLabel() const { return m_statisticLabel; }
    KVLabelTTF* getTotalLabel() const { return m_totalLabel; }
    KVLabelTTF* getRunningLabel() const { return m_runningLabel; }
    KVLabelTTF* getWalkingLabel() const { return m_walkingLabel; }
    // row 0 running, 1 walking, 2 total; column 0 distance, 1 duration, 2 speed.
    KVLabelTTF* getValueLabel(int row, int column) const { return m_values[row][column]; }
    KVLabelTTF* getTagLabel(int row, int column) const { return m_tags[row][column]; }
    KVLabelTTF* getRunningDistanceLabel() const { return m_values[0][0]; }
    KVLabelTTF* getRunningDurationLabel() const { return m_values[0][1]; }
    KVLabelTTF* getRunningSpeedLabel() const { return m_values[0][2]; }
    KVLabelTTF* getWalkingDistanceLabel() const { return m_values[1][0]; }
    KVLabelTTF* getWalkingDurationLabel() const { return m_values[1][1]; }
    KVLabelTTF* getWalkingSpeedLabel() const { return m_values[1][2]; }
    KVLabelTTF* getTotalDistanceLabel() const { return m_values[2][0]; }
    KVLabelTTF* getTotalDurationLabel() const { return m_values[2][1]; }
    KVLabelTTF* getTotalSpeedLabel() const { return m_values[2][2]; }
    stage::Sprite* getFBSprite() const { return m_fbSprite; }
    stage::Sprite* getTWSprite() const { return m_twSprite; }
    stage::Sprite* getMapSprite() const { return m_mapSprite; }
    stage::Sprite* getNoMapSprite() const { return m_noMapSprite; }
    KVLabelTTF* getNoMapLabel() const { return m_noMapLabel; }

    static constexpr const char* BackgroundPicture = "logs/log-details.png";
    static constexpr const char* NoMapPicture = "no-map-image-withback.png";

protected:
    ResultsControllerView() = default;
    // Creates every element; the variant's init then places them.
    bool init() override;
    bool applyLayout(const Layout& layout);

private:
    float designHeight() const;
    void closePressed();
    void sharePressed();
    void showAchPressed();
    stage::Button* makeButton(const char* normal, const char* pressed, void (ResultsControllerView::*action)(),
                              stage::Label* title = nullptr);

    Layout m_layout{};
    ResultsViewDelegate* m_delegate = nullptr;
    stage::RefPtr<stage::Sprite> m_background;
    stage::RefPtr<stage::Button> m_closeButton, m_showAchButton, m_shareButton;
    stage::RefPtr<KVLabelTTF> m_headerLabel, m_statisticLabel, m_totalLabel, m_runningLabel, m_walkingLabel;
    std::array<std::array<stage::RefPtr<KVLabelTTF>, 3>, 3> m_values, m_tags;
    stage::RefPtr<stage::Sprite> m_fbSprite, m_twSprite, m_mapSprite, m_noMapSprite;
    stage::RefPtr<KVLabelTTF> m_noMapLabel;
};
