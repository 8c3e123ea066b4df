/*
 * Starts the incoming scene one window width to the right and moves it to the origin over
 * m_duration.
 */
#include "stage/TransitionMoveInR.h"

#include "stage/CallFunc.h"
#include "stage/Director.h"
#include "stage/EaseOut.h"
#include "stage/MoveTo.h"
#include "stage/Sequence.h"

namespace stage {

void TransitionMoveInR::onEnter()
{
    TransitionScene::onEnter();
    Size win = Director::sharedDirector()->getWinSize();
    m_inScene->setPosition(win.width, 0);
    auto* move = MoveTo::create(m_duration, {0, 0});
    // The sequence calls finish() only after the eased move is done.
    m_inScene->runAction(Sequence::create({EaseOut::create(move, 2.0f), CallFunc::create([this] { finish(); })}));
}

} // namespace stage
