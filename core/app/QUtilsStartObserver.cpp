/*
 * Waits for one notification and then passes control to the application object. Each observer owns
 * itself through m_self and is listed in waiting(); stopWaiting undoes both along with the
 * registration, whether the notification arrived or cancelAll ended the wait.
 */
#include "app/QUtilsStartObserver.h"

#include "app/AppDelegate.h"
#include "events/NotificationNames.h"
#include "stage/Log.h"
#include "stage/NotificationCenter.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<QUtilsStartObserver*>& waiting()
{
    static std::vector<QUtilsStartObserver*> observers;
    return observers;
}
} // namespace

QUtilsStartObserver* QUtilsStartObserver::observe(AppDelegate* app) { return stage::create<QUtilsStartObserver>(app); }

int QUtilsStartObserver::waitingCount() { return static_cast<int>(waiting().size()); }

void QUtilsStartObserver::cancelAll()
{
    // Works on a copy, because stopWaiting erases from the shared list and would invalidate the
    // loop's iterators.
    auto observers = waiting();
    for (QUtilsStartObserver* observer : observers)
        observer->stopWaiting();
}

bool QUtilsStartObserver::init(AppDelegate* app)
{
    if (!QUtils::init())
        return false;
    m_app = app;
    // A deliberate reference to itself: no caller has to retain the observer, but it lives until
    // stopWaiting gives this up.
    m_self = this;
    waiting().push_back(this);
    stage::NotificationCenter::shared().addObserver(this, POST_PROCESSFINISHED_NOTIFICATION,
                                                    [this](stage::Ref*) { postProcessFinished(); });
    return true;
}

QUtilsStartObserver::~QUtilsStartObserver()
{
    stage::NotificationCenter::shared().removeAllObservers(this);
    std::erase(waiting(), this);
}

stage::RefPtr<QUtilsStartObserver> QUtilsStartObserver::stopWaiting()
{
    stage::NotificationCenter::shared().removeObserver(this, POST_PROCESSFINISHED_NOTIFICATION);
    std::erase(waiting(), this);
    // Hands the hold to the caller; dropping the result, as cancelAll does, may destroy this
    // object at once.
    return std::move(m_self);
}

void QUtilsStartObserver::postProcessFinished()
{
    // Unregister first: whatever the post-start sequence posts must not reach us
    // again. The returned hold keeps us alive until the handler is done.
    stage::RefPtr<QUtilsStartObserver> keep = stopWaiting();
    stage::log("QUtils: post-processing finished");
    if (m_app)
        m_app->postProcessFinished();
}
