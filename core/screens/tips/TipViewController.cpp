/*
 * Shows one tip's header bar and has the host's web view show either the day's texts or the
 * privacy page. init() takes the tip and builds the view, onEnter() reads the day's tips and
 * writes the header, and onEnterTransitionDidFinish() hands the tip and that array to the host.
 * The array is set only in onEnter(), so that call has to come first.
 */
#include "screens/tips/TipViewController.h"

#include "app/SceneFlow.h"
#include "app/ViewFactory.h"
#include "data/DAO.h"
#include "data/LocalizedText.h"
#include "data/QUtils.h"
#include "data/TextFormat.h"
#include "engine/Analytics.h"
#include "engine/PlatformUtils.h"
#include "engine/SharingSettings.h"
#include "engine/TrackingSystems.h"
#include "stage/Log.h"

stage::Scene* TipViewController::scene(QTip* tip)
{
    auto* scene = stage::Scene::create();
    // When create() fails, the caller still gets a scene, but an empty one.
    if (auto* layer = create(tip))
        scene->addChild(layer);
    return scene;
}

bool TipViewController::init(QTip* tip)
{
    // A null tip fails here, so the other methods use m_tip without checking it.
    if (!stage::Layer::init() || !tip)
        return false;
    m_tip = tip;
    m_view = ViewFactory::createViewAs<TipView>(ViewFactory::TipViewId);
    if (!m_view) {
        stage::log("TipViewController: no tip view for this screen class");
        return false;
    }
    addChild(m_view);
    m_view->setDelegate(this);
    return true;
}

std::string TipViewController::headerText() const
{
    if (m_tip->getId() == QTip::PrivacyPolicyId)
        return LocalizedText::get("PRIVACY_POLICY", "PRIVACY POLICY");
    if (m_tip->getId() == QTip::ProgramDetailsId)
        return LocalizedText::get(QUtils::getStringKeyIdForProgram("PROGRAM_DETAILS"), "PROGRAM DETAILS");
    return TextFormat::fillNumbers(LocalizedText::get("WEEK_DAY", "WEEK %d, DAY %d"),
                                   {m_tip->getWeek(), m_tip->getDay()});
}

void TipViewController::onEnter()
{
    stage::Layer::onEnter();
    DAO* dao = DAO::sharedObject();
    try {
        if (dao) {
            dao->setQuoteForTip(m_tip);
            m_tipArray = dao->getTipsForWorkout(m_tip->getWorkoutId());
        }
    } catch (const std::exception& error) {
        // The header still shows, and the host gets what there is.
        stage::log("TipViewController: the tips cannot be read: %s", error.what());
    }
    // From here on the array is set even without a store or after a failed read; it is empty
    // unless an earlier entry filled it.
    if (!m_tipArray)
        m_tipArray = stage::Array<QTip>::create();
    Analytics::logEvent("OPEN_TIP_EVENT");
    m_view->getHeaderLabel()->setString(headerText());
}

void TipViewController::onEnterTransitionDidFinish()
{
    stage::Layer::onEnterTransitionDidFinish();
    if (m_tip->getId() == QTip::PrivacyPolicyId)
        PlatformUtils::openBrowserWithUrl(SharingSettings::privacyPolicyUrl().c_str(), m_view->webViewArea());
    else
        PlatformUtils::showWebView(m_tip, m_tipArray, m_view->webViewArea());
}

void TipViewController::closeButtonPressed()
{
    // The web view is the host's and not a child of this layer, so it is taken down explicitly
    // before the scene goes.
    PlatformUtils::removeWebView();
    TrackingSystems::showMPointsAchievmentIfAvailable();
    SceneFlow::popSceneWithTransition();
}
