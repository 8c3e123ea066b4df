/*
 * Slides the outgoing scene one window width to the right, so 480 wide ends at x = 480, and calls
 * finish() only after the slide.
 */
#include "app/MoveOutRightTransition.h"

#include "stage/CallFunc.h"
#include "stage/Director.h"
#include "stage/EaseOut.h"
#include "stage/MoveTo.h"
#include "stage/Sequence.h"

void MoveOutRightTransition::onEnter()
{
    stage::TransitionScene::onEnter();
    m_inScene->setPosition(0, 0);
    stage::Size win = stage::Director::sharedDirector()->getWinSize();
    auto* move = stage::MoveTo::create(m_duration, {win.width, 0});
    m_outScene->runAction(
        stage::Sequence::create({stage::EaseOut::create(move, 2.0f), stage::CallFunc::create([this] { finish(); })}));
}
