// Pictures of the sharing screens in every screen class and two tall frames, for
// review: the welcome popup, the share screen before and after typing, the sharing
// popup, the connect screen with nothing and with everything connected. They are
// written when VELORA_SHOTS_DIR names a folder; otherwise only drawn.

#include "SceneGeometry.h"
#include "SharingFixture.h"

#include "app/AppDelegate.h"
#include "data/DAO.h"
#include "screens/connect/ConnectController.h"
#include "screens/share/ShareController.h"
#include "stage/Director.h"
#include "stage/IMEDispatcher.h"
#include "stage/Renderer.h"
#include "stage/Scene.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace sharetest {
namespace {

class ReviewShotsTests : public SharingFixture {
protected:
    // The wait of half a second is 30 frames, time for a screen or popup that was just opened to
    // get into place before it is drawn.
    void shoot(const std::string& name, int width, int height)
    {
        frames(0.5);
        stage::Renderer renderer;
        // A failed ASSERT leaves only shoot; the test that called it goes on with its next step.
        ASSERT_TRUE(renderer.renderRunningScene()) << name;
        // A blank frame means the screen did not build.
        const stage::Color4B corner = renderer.pixelAt(width / 2, height / 3);
        // Only the alpha is checked, at one point: 240, 266 in a 480x800 frame. The cast to int
        // makes a failure print a number instead of a raw character.
        EXPECT_GT(int(corner.a), 0) << name;
        if (const char* dir = std::getenv("VELORA_SHOTS_DIR")) {
            EXPECT_TRUE(renderer.snapshot(std::string(dir) + "/" + name + "-" + std::to_string(width) + "x"
                                          + std::to_string(height) + ".png"));
        }
    }
    // Puts the screen over an empty base scene on a director that was just reset, so nothing of
    // the previous picture is left running. The screen comes as a function because it must be
    // built after the reset, with the view already set, and not while the arguments of open are
    // evaluated.
    template<class Make> void open(Make make)
    {
        stage::Director::sharedDirector()->reset();
        stage::Director::sharedDirector()->setOpenGLView(m_view);
        stage::Director::sharedDirector()->runWithScene(stage::Scene::create());
        frames(1.0 / 60);
        stage::Director::sharedDirector()->pushScene(make());
        frames(0.3);
    }
    // Relies on the controller being the first child of the running scene, so that scene must have
    // a child. Another type gives null, which the callers assert against.
    template<class T> static T* screen()
    {
        return dynamic_cast<T*>(stage::Director::sharedDirector()->getRunningScene()->getChildren().front().get());
    }
    // Inside what the frame shows: a no-border frame cuts the design's sides.
    static void expectShown(const stage::Node* node, const char* what)
    {
        auto* director = stage::Director::sharedDirector();
        const stage::Rect box = testsupport::worldBox(node);
        // Only the left and right edges are checked, with half a unit allowed for rounding: an
        // origin of 30 and a width of 420 admit boxes from 29.5 to 450.5.
        EXPECT_GE(box.getMinX(), director->getVisibleOrigin().x - 0.5f) << what;
        EXPECT_LE(box.getMaxX(), director->getVisibleOrigin().x + director->getVisibleSize().width + 0.5f) << what;
    }
    // Compares world boxes, so the two nodes may have different parents.
    static void expectApart(const stage::Node* a, const stage::Node* b, const char* what)
    {
        EXPECT_FALSE(testsupport::overlap(testsupport::worldBox(a), testsupport::worldBox(b))) << what;
    }
};

TEST_F(ReviewShotsTests, EverySharingScreenInEveryFrame)
{
    // One workout serves all five frames. It has a single stage, and that stage has no points.
    const int id = storeWorkout(1523, 1805, 1700000000, {{}});
    // Twitter stays authorized for the whole test, since the clean-up further down names only the
    // other three networks.
    DAO::sharedObject()->setSocialNetworkAuthorized(SocialNetworkTwitter);
    for (auto [width, height] :
         {std::pair{320, 480}, std::pair{480, 800}, std::pair{720, 1280}, std::pair{360, 640}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(width);
        useFrame(width, height);

        stage::Director::sharedDirector()->reset();
        stage::Director::sharedDirector()->setOpenGLView(m_view);
        // The main menu is started on the freshly reset director without open, since no base scene
        // or push is wanted here.
        AppDelegate app;
        app.proceedToMainMenu();
        shoot("welcome-popup", width, height);

        open([id] { return ShareController::scene(id, stage::Array<QGPSLog>::create()); });
        shoot("share", width, height);
        auto* share = screen<ShareController>();
        ASSERT_NE(share, nullptr);
        ShareView* shareView = share->getView();
        // The casts give the braced list one element type, as the getters return pointers to
        // different node classes.
        for (const stage::Node* node : {static_cast<const stage::Node*>(shareView->getCloseButton()),
                                        static_cast<const stage::Node*>(shareView->getPublishButton()),
                                        static_cast<const stage::Node*>(shareView->getHeaderLabel()),
                                        static_cast<const stage::Node*>(shareView->getShareField())})
            expectShown(node, "share screen");
        expectApart(shareView->getHeaderLabel(), shareView->getCloseButton(), "header and close");
        expectApart(shareView->getHeaderLabel(), shareView->getPublishButton(), "header and publish");
        // Equal strings mean that the header shows its whole text in this frame and not a
        // shortened one.
        EXPECT_EQ(shareView->getHeaderLabel()->getString(), shareView->getHeaderLabel()->getFullString());
        share->getView()->getShareField()->attachWithIME();
        stage::IMEDispatcher::shared().insertText("Week 3 done \xF0\x9F\x8E\x89 \"easy\" pace, see you at 5K!");
        shoot("share-typing", width, height);
        // Closing the keyboard lowers the view again, so the next picture shows the typed text in
        // the screen's normal position.
        stage::IMEDispatcher::shared().closeKeyboard();
        shoot("share-typed", width, height);
        share->fbPressed(); // Twitter alone: its sharing popup, no auto-post question
        share->publishButtonPressed();
        shoot("sharing-popup", width, height);

        // The previous pass ended with these three connected, so they must be removed before the
        // picture without connections. In the first pass there is nothing to remove.
        for (SocialNetworksTypes network : {SocialNetworkRunkeeper, SocialNetworkFitbit, SocialNetworkMapMyRun})
            DAO::sharedObject()->deleteSocialNetworkAuthorized(network);
        open([] { return ConnectController::scene(); });
        shoot("connect-none", width, height);
        ConnectController* connect = screen<ConnectController>();
        ASSERT_NE(connect, nullptr);
        expectShown(connect->getView()->getDescriptionLabel(), "description");
        EXPECT_EQ(connect->getView()->getDescriptionLabel()->getString(),
                  connect->getView()->getDescriptionLabel()->getFullString());
        // The services' names keep the design's margin, a sixteenth of its width, from the visible edge.
        const float margin = stage::Director::sharedDirector()->getWinSize().width / 16;
        for (SocialNetworksTypes network : {SocialNetworkRunkeeper, SocialNetworkFitbit, SocialNetworkMapMyRun}) {
            expectShown(connect->getView()->row(network).connect, "connect button");
            // For a design 480 wide the margin is 30. The helper turns it into the expected left
            // edge for the current frame, so a frame that cuts the sides is allowed for.
            EXPECT_NEAR(testsupport::worldBox(connect->getView()->row(network).label).getMinX(),
                        testsupport::leftEdgeWithDesignMargin(margin), 0.5f);
        }
        for (SocialNetworksTypes network : {SocialNetworkRunkeeper, SocialNetworkFitbit, SocialNetworkMapMyRun})
            DAO::sharedObject()->setSocialNetworkAuthorized(network);
        // The connect screen is built a second time after the networks are stored, so the picture
        // doesn't depend on an open screen noticing the change.
        open([] { return ConnectController::scene(); });
        shoot("connect-all", width, height);
    }
}

} // namespace
} // namespace sharetest
