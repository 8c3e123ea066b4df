/*
 * Builds the player panel and turns its touches into calls on the delegate. init takes positions,
 * sizes and fonts from layout(), which the variant overrides, so one body serves each screen
 * class. A press runs from the button through a lambda to a method of this view, which passes it
 * on to the controller. The play button's picture comes back the other way, through
 * setIconForState, which needs init to have succeeded because it uses that button directly. The
 * view itself remembers no playing state.
 */
#include "screens/music/MusicPlayerView.h"

#include "app/UIUtils.h"
#include "data/LocalizedText.h"
#include "screens/music/MusicViews.h"
#include "screens/music/MusikPlayerController.h"

namespace {

const char* const PlayPicture = "main-run/play-musik-but.png";
const char* const PausePicture = "main-run/pause-musik-but.png";

stage::Point tall(stage::Point p) { return UIUtils::getIphone5PointInSmallClass(p.x, p.y); }

} // namespace

// Makes a bare button that calls the given method of this view on release inside it. The button is
// already a child when it is returned, but pictures and position are left to init. Null means
// creation failed, and nothing was added.
stage::Button* MusicPlayerView::addButton(void (MusicPlayerView::*pressed)())
{
    stage::Button* button = stage::Button::create();
    if (!button)
        return nullptr;
    button->addTargetWithActionForControlEvents(
        this, [this, pressed](stage::Ref*, stage::ControlEvent) { (this->*pressed)(); },
        stage::ControlEvent::TouchUpInside);
    addChild(button);
    return button;
}

bool MusicPlayerView::init()
{
    if (!stage::Layer::init())
        return false;
    const Layout& rows = layout();
    // A missing background leaves the panel usable.
    UIUtils::addBackground(this, "main-run/player-back.png");
    m_artworkSprite = stage::Sprite::create();
    if (!m_artworkSprite)
        return false;
    m_artworkSprite->setPosition(tall(rows.artwork));
    addChild(m_artworkSprite);

    m_closeButton = MusicViews::makeNavButton(LocalizedText::get("CLOSE", "Close"), rows.navFont, rows.closeMax);
    m_chooseMusikButton
        = MusicViews::makeNavButton(LocalizedText::get("CHOOSE", "Choose"), rows.navFont, rows.chooseMax);
    if (!m_closeButton || !m_chooseMusikButton)
        return false;
    // Both buttons move towards the middle by the same amount. With an inset of 20 the HDPI ones
    // go from 58 to 78 and from 422 to 402.
    const float inset = MusicViews::sideInset();
    m_closeButton->setPosition(rows.closeButton.x + inset, rows.closeButton.y);
    m_chooseMusikButton->setPosition(rows.chooseButton.x - inset, rows.chooseButton.y);
    m_closeButton->addTargetWithActionForControlEvents(
        this, [this](stage::Ref*, stage::ControlEvent) { closeButtonPressed(); }, stage::ControlEvent::TouchUpInside);
    m_chooseMusikButton->addTargetWithActionForControlEvents(
        this, [this](stage::Ref*, stage::ControlEvent) { chooseMusikButtonPressed(); },
        stage::ControlEvent::TouchUpInside);
    addChild(m_closeButton);
    addChild(m_chooseMusikButton);

    m_playPauseMusicButton = addButton(&MusicPlayerView::playPauseButtonPressed);
    m_nextMusicButton = addButton(&MusicPlayerView::nextMusicMusicButtonPressed);
    m_previousMusicButton = addButton(&MusicPlayerView::previousMusicButtonPressed);
    // Checked before setPictures, which uses its button without a test.
    if (!m_playPauseMusicButton || !m_nextMusicButton || !m_previousMusicButton)
        return false;
    MusicViews::setPictures(m_playPauseMusicButton, PlayPicture, PlayPicture);
    MusicViews::setPictures(m_nextMusicButton, "main-run/next-musik-but.png", "main-run/next-musik-but.png");
    MusicViews::setPictures(m_previousMusicButton, "main-run/prev-musik-but.png", "main-run/prev-musik-but.png");
    m_playPauseMusicButton->setPosition(tall(rows.playPause));
    // The inset goes in before the tall conversion, so the helper gets the point already moved.
    m_nextMusicButton->setPosition(tall({rows.next.x - inset, rows.next.y}));
    m_previousMusicButton->setPosition(tall({rows.previous.x + inset, rows.previous.y}));

    // The sizes 19 and 17 last only until the loop below sets labelFont on both, so a change of
    // text size belongs in the layout rows.
    m_artistLabel = KVLabelTTF::create(" ", MusicViews::BoldFont, 19);
    m_songLabel = KVLabelTTF::create(" ", MusicViews::PlainFont, 17);
    if (!m_artistLabel || !m_songLabel)
        return false;
    for (KVLabelTTF* label : {m_artistLabel.get(), m_songLabel.get()}) {
        addChild(label);
        label->setFontSize(rows.labelFont);
        // The labels sit on the centre line, so a cut takes room on both sides: 440 wide with an
        // inset of 20 leaves 400.
        label->setMaxSize({rows.labelMax.width - 2 * inset, rows.labelMax.height});
        label->addShadow(stage::Color3B::black(), 255, 0, 2);
    }
    m_artistLabel->setPosition(tall(rows.artistLabel));
    m_songLabel->setPosition(tall(rows.songLabel));
    return true;
}

void MusicPlayerView::setIconForState(int state)
{
    // The picture shows what a press would do, not the state: 0 (playing) gives pause, 1 (paused)
    // gives play. Another value, such as 2, gives null and leaves the button as it was.
    const char* picture = state == MusikPlayerPlaying  ? PausePicture
                          : state == MusikPlayerPaused ? PlayPicture
                                                       : nullptr;
    if (picture)
        m_playPauseMusicButton->setBackgroundSpriteForState(stage::Sprite::create(picture),
                                                            stage::ControlState::Normal);
}

// Like the other handlers below, this drops the press while no delegate is set.
void MusicPlayerView::playPauseButtonPressed()
{
    if (m_delegate)
        m_delegate->playPauseButtonPressed();
}

void MusicPlayerView::nextMusicMusicButtonPressed()
{
    if (m_delegate)
        m_delegate->nextMusicMusicButtonPressed();
}

void MusicPlayerView::previousMusicButtonPressed()
{
    if (m_delegate)
        m_delegate->previousMusicButtonPressed();
}

void MusicPlayerView::closeButtonPressed()
{
    if (m_delegate)
        m_delegate->closeButtonPressed();
}

void MusicPlayerView::chooseMusikButtonPressed()
{
    if (m_delegate)
        m_delegate->chooseMusik();
}
