#include "app/QUtilsStartObserver.h"

#include "app/AppDelegate.h"
#include "events/NotificationNames.h"
#include "stage/Log.h"
#include "stage/NotificationCenter.h"

namespace {
int g_waiting = 0;
}

QUtilsStartObserver* QUtilsStartObserver::observe(AppDelegate* app) { return stage::create<QUtilsStartObserver>(app); }

int QUtilsStartObserver::waitingCount() { return g_waiting; }

bool QUtilsStartObserver::init(AppDelegate* app)
{
    if (!QUtils::init())
        return false;
    m_app = app;
    m_self = this;
    ++g_waiting;
    stage::NotificationCenter::shared().addObserver(this, POST_PROCESSFINISHED_NOTIFICATION,
                                                    [this](stage::Ref*) { postProcessFinished(); });
    return true;
}

QUtilsStartObserver::~QUtilsStartObserver() { stage::NotificationCenter::shared().removeAllObservers(this); }

void QUtilsStartObserver::postProcessFinished()
{
    // Unregister first: whatever the post-start sequence posts must not reach us again.
    stage::NotificationCenter::shared().removeObserver(this, POST_PROCESSFINISHED_NOTIFICATION);
    --g_waiting;
    stage::log("QUtils: post-processing finished");
    // Keep ourselves alive until the handler is done, then let go.
    stage::RefPtr<QUtilsStartObserver> keep = std::move(m_self);
    if (m_app)
        m_app->postProcessFinished();
}
