/*
 * Builds and animates the medal popup of one plan day. init() reads the medal and its picture
 * number through DAO and assembles the nodes; onEnter() starts the entrance, whose last action
 * shows the share button and starts the leave timer. The timer or a tap leads to
 * startDisappearenceAnimation(), and the end of that tells the delegate and removes the popup.
 * m_appearanceEnded is true only between entrance and exit, and it decides whether a tap may close
 * the popup.
 */
#include "screens/achievements/AchievmentPopup.h"

#include "app/UIUtils.h"
#include "data/DAO.h"
#include "data/LocalizedText.h"
#include "data/QTraining.h"
#include "stage/CallFunc.h"
#include "stage/DelayTime.h"
#include "stage/FadeIn.h"
#include "stage/FadeOut.h"
#include "stage/MoveTo.h"
#include "stage/ScaleTo.h"
#include "stage/Sequence.h"
#include "stage/Spawn.h"
#include "stage/Touch.h"
#include "ui/TitledButton.h"

#include <cstdio>

namespace {
const char* const LeaveKey = "achievment-leave";
// The exit below also uses the literals 0.4, which is two pops, and 0.7, which is two pops and a
// fade. Change them together with these constants or the steps no longer meet.
constexpr float Fade = 0.3f;
constexpr float Pop = 0.2f;
constexpr float PopGrowth = 0.3f;
} // namespace

// With picture number 7, gold gives achievements/7.png and silver achievements/7p.png; any other
// type ignores the number. The longest possible int still fits the buffer with room to spare.
std::string AchievmentPopup::pictureFor(AchievmentTypes type, int pictureNumber)
{
    char name[64];
    if (type == GoldAchievment)
        std::snprintf(name, sizeof name, "achievements/%d.png", pictureNumber);
    else if (type == SilverAchievment)
        std::snprintf(name, sizeof name, "achievements/%dp.png", pictureNumber);
    else
        return LockedPicture;
    return name;
}

// Must succeed before the popup is put on stage, because onEnter uses the sprites, labels and
// button without null checks. It also clears the delegate, so setDelegate has to come afterwards.
bool AchievmentPopup::init(long long trainingId)
{
    // Fetched here and not in the constructor, where a virtual call could not reach the variant's
    // override.
    m_layout = layout();
    m_delegate = nullptr;
    m_trainingId = trainingId;
    DAO* dao = DAO::sharedObject();
    const int dayId = static_cast<int>(trainingId);
    const int stored = dao ? dao->getAchievmentForTraining(dayId) : 0;
    // Only the two known medal values are cast to the enum. Anything else, including the 0 used
    // when there is no DAO, becomes NoAchievment and so shows the locked picture.
    m_achievmentType
        = stored == SilverAchievment || stored == GoldAchievment ? static_cast<AchievmentTypes>(stored) : NoAchievment;
    QTraining* day = dao ? dao->getTrainingById(dayId) : nullptr;
    m_achievmentId = day ? day->getAchievment() : 0;

    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(TouchPriority);
    setSwallowsTouches(true);
    setPosition(UIUtils::getIphone5PointInSmallClass(m_layout.origin.x, m_layout.origin.y));

    m_darkSprite = stage::Sprite::create("logs/ach-popup-back.png");
    m_achBackSprite = stage::Sprite::create("logs/ach-popup-achback.png");
    m_achSprite = stage::Sprite::create(pictureFor(m_achievmentType, m_achievmentId));
    // A picture the resources lack must not leave the popup without a medal.
    if (!m_achSprite || m_achSprite->getContentSize().width <= 0)
        m_achSprite = stage::Sprite::create(LockedPicture);
    if (!m_darkSprite || !m_achBackSprite || !m_achSprite)
        return false;
    m_darkSprite->setAnchorPoint({0, 0});
    addChild(m_darkSprite);
    setContentSize(m_darkSprite->getContentSize());
    m_achBackSprite->setPosition(m_layout.card);
    addChild(m_achBackSprite);
    const float cardWidth = m_achBackSprite->getContentSize().width;
    // The medal and the labels are children of the card, so their positions are measured inside it
    // and they travel with it when it slides.
    m_achSprite->setPosition(cardWidth / 2, m_layout.pictureAbove);
    m_achBackSprite->addChild(m_achSprite);

    m_workoutLabel = KVLabelTTF::create(LocalizedText::get("ACH_WORKOUT_TEXT", "Workout"), "fonts/Arial Italic.ttf",
                                        m_layout.labelFont, m_layout.labelSize);
    m_completeLabel = KVLabelTTF::create(LocalizedText::get("ACH_COMPLETED_TEXT", "Completed!"),
                                         "fonts/Arial Bold Italic.ttf", m_layout.labelFont, m_layout.labelSize);
    if (!m_workoutLabel || !m_completeLabel)
        return false;
    m_workoutLabel->setPosition(cardWidth / 2, m_layout.workoutAbove);
    m_completeLabel->setPosition(cardWidth / 2, m_layout.completeAbove);
    for (KVLabelTTF* label : {m_workoutLabel.get(), m_completeLabel.get()}) {
        label->setColor(stage::Color3B::black());
        m_achBackSprite->addChild(label);
    }

    m_shareButton = stage::Button::create(LocalizedText::get("ACH_SHARE", "Share"), "fonts/Arial Bold.ttf",
                                          m_layout.shareTitleFont);
    if (!m_shareButton)
        return false;
    m_shareButton->setBackgroundSpriteForState(stage::Sprite::create("logs/ach-popup-button.png"),
                                               stage::ControlState::Normal);
    m_shareButton->setBackgroundSpriteForState(stage::Sprite::create("logs/ach-popup-button.png"),
                                               stage::ControlState::Disabled);
    m_shareButton->setBackgroundSpriteForState(stage::Sprite::create("logs/ach-popup-button-pressed.png"),
                                               stage::ControlState::Highlighted);
    m_shareButton->setAdjustBackgroundImage(false);
    m_shareButton->setZoomOnTouchDown(false);
    TitledButton::fitPlainTitle(m_shareButton, m_layout.shareTitleMax);
    TitledButton::shadeTitles(m_shareButton, stage::Color3B::black());
    m_shareButton->setPosition(getContentSize().width / 2, m_layout.shareY);
    m_shareButton->addTargetWithActionForControlEvents(
        this, [this](stage::Ref*, stage::ControlEvent) { shareButtonPressed(); }, stage::ControlEvent::TouchUpInside);
    // Hidden until the entrance ends. touchBegan tests this visibility, so an early touch on the
    // spot is swallowed like any other.
    m_shareButton->setVisible(false);
    addChild(m_shareButton);
    return true;
}

void AchievmentPopup::shareButtonPressed()
{
    if (m_delegate)
        m_delegate->shareAchievmentPressed();
}

void AchievmentPopup::markShared()
{
    m_shareButton->setTitleForState(LocalizedText::get("ACH_SHARED", "Shared"), stage::ControlState::Normal);
}

// Sets the card's children one by one as well as the card. The share button is left out because it
// is switched by visibility and never faded.
void AchievmentPopup::fadeAll(uint8_t opacity)
{
    for (stage::Node* node :
         {static_cast<stage::Node*>(m_darkSprite.get()), static_cast<stage::Node*>(m_achBackSprite.get()),
          static_cast<stage::Node*>(m_achSprite.get()), static_cast<stage::Node*>(m_workoutLabel.get()),
          static_cast<stage::Node*>(m_completeLabel.get())})
        node->setOpacity(opacity);
}

void AchievmentPopup::onEnter()
{
    stage::Layer::onEnter();
    DAO* dao = DAO::sharedObject();
    const int dayId = static_cast<int>(m_trainingId);
    // The shared flag is looked up for the medal actually held, so a day without one never gets
    // the shared title.
    if (dao
        && ((m_achievmentType == GoldAchievment && dao->isGoldenAchievmentShared(dayId))
            || (m_achievmentType == SilverAchievment && dao->isSilverAchievmentShared(dayId))))
        markShared();
    // Puts everything back to the starting state, so the entrance plays from the beginning each
    // time the popup enters the stage.
    m_appearanceEnded = false;
    fadeAll(0);
    m_achBackSprite->setPositionY(getAchStartAnimPosition());
    m_darkSprite->runAction(stage::FadeIn::create(Fade));
    m_achBackSprite->runAction(stage::Sequence::create(
        {stage::DelayTime::create(Fade),
         stage::Spawn::create(
             {stage::FadeIn::create(Fade),
              stage::MoveTo::create(Fade, {m_achBackSprite->getPositionX(), getAchEndAnimPosition()})})}));
    for (KVLabelTTF* label : {m_workoutLabel.get(), m_completeLabel.get()})
        label->runAction(stage::Sequence::create({stage::DelayTime::create(Fade), stage::FadeIn::create(Fade)}));
    const float scale = m_achSprite->getScale();
    // The medal has the longest sequence: 0.3 s wait, 0.3 s fade and two pops of 0.2 s, 1.0 s in
    // all, against 0.6 s for the card and labels. That is why the end callback hangs here. At a
    // scale of 1.0 the medal grows to 1.3 and returns.
    m_achSprite->runAction(stage::Sequence::create(
        {stage::DelayTime::create(Fade), stage::FadeIn::create(Fade), stage::ScaleTo::create(Pop, scale + PopGrowth),
         stage::ScaleTo::create(Pop, scale), stage::CallFunc::create([this] { appiarenceAnimationEnd(); })}));
    setTouchEnabled(true);
}

void AchievmentPopup::onExit()
{
    // Undoes what onEnter and the entrance set up. The leave timer's lambda holds a bare this, so
    // it must not stay scheduled once the popup is off stage.
    setTouchEnabled(false);
    unscheduleAllSelectors();
    stage::Layer::onExit();
}

void AchievmentPopup::appiarenceAnimationEnd()
{
    m_appearanceEnded = true;
    m_shareButton->setVisible(true);
    scheduleOnce(
        LeaveKey, [this](float dt) { startDisappearenceAnimation(dt); }, StayDuration);
}

// Reached from the timer or from a tap, and it ignores the time step.
void AchievmentPopup::startDisappearenceAnimation(float)
{
    // A tap can come while the timer is still pending. Tapping 2.5 s into the 3 s stay would
    // otherwise let the timer fire half a second later and restart the exit midway.
    unscheduleAllSelectors();
    m_shareButton->setVisible(false);
    // Blocks a second start: further taps during the exit find the flag false and are just
    // swallowed.
    m_appearanceEnded = false;
    for (stage::Node* node :
         {static_cast<stage::Node*>(m_darkSprite.get()), static_cast<stage::Node*>(m_achBackSprite.get()),
          static_cast<stage::Node*>(m_achSprite.get()), static_cast<stage::Node*>(m_workoutLabel.get()),
          static_cast<stage::Node*>(m_completeLabel.get())})
        node->stopAllActions();
    // Brings the nodes to their fully shown state, so the exit starts from the same picture
    // whatever the stopped actions had reached.
    fadeAll(255);
    m_achBackSprite->setPositionY(getAchEndAnimPosition());
    const float scale = m_achSprite->getScale();
    m_achSprite->runAction(stage::Sequence::create({stage::ScaleTo::create(Pop, scale + PopGrowth),
                                                    stage::ScaleTo::create(Pop, scale), stage::FadeOut::create(Fade)}));
    for (KVLabelTTF* label : {m_workoutLabel.get(), m_completeLabel.get()})
        label->runAction(stage::Sequence::create({stage::DelayTime::create(0.4f), stage::FadeOut::create(Fade)}));
    m_achBackSprite->runAction(stage::Sequence::create(
        {stage::DelayTime::create(0.4f),
         stage::Spawn::create(
             {stage::FadeOut::create(Fade),
              stage::MoveTo::create(Fade, {m_achBackSprite->getPositionX(), getAchStartAnimPosition()})})}));
    // The backdrop goes last, from 0.7 s to 1.0 s, after the medal and card have faded by 0.7 s.
    // Its callback therefore marks the end of the whole exit.
    m_darkSprite->runAction(
        stage::Sequence::create({stage::DelayTime::create(0.7f), stage::FadeOut::create(Fade),
                                 stage::CallFunc::create([this] { disAppiarenceAnimationEnd(); })}));
}

void AchievmentPopup::disAppiarenceAnimationEnd()
{
    // The delegate may drop its last reference to us.
    stage::RefPtr<AchievmentPopup> keep(this);
    if (m_delegate)
        m_delegate->achievmentPopupDissappeared();
    removeFromParent(true);
}

bool AchievmentPopup::touchBegan(stage::Touch* touch)
{
    // The touch is converted to the popup's own space because the button is its child and
    // boundingBox() is given in the parent's coordinates.
    if (m_shareButton->isVisible() && m_shareButton->boundingBox().containsPoint(convertTouchToNodeSpace(touch))) {
        // The runner means to share: the popup stays, and the button gets the touch.
        unscheduleAllSelectors();
        return false;
    }
    // Claiming the touch is what brings touchEnded, and with swallowing on it keeps the touch from
    // the screen underneath, even during the animations.
    return true;
}

void AchievmentPopup::touchEnded(stage::Touch*)
{
    // A tap during the entrance or the exit is used up without effect.
    if (m_appearanceEnded)
        startDisappearenceAnimation(0);
}
