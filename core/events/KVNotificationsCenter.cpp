#include "events/KVNotificationsCenter.h"

#include "stage/Director.h"
#include "stage/NotificationCenter.h"
#include "stage/Scheduler.h"

namespace {
int& pending()
{
    static int count = 0;
    return count;
}
} // namespace

void KVNotificationsCenter::postKvNotification(const std::string& name)
{
    postKvNotificationWithDelay(name, DefaultDelay);
}

void KVNotificationsCenter::postKvNotificationWithDelay(const std::string& name, double delay)
{
    stage::RefPtr<KVNotificationsCenter> post = create();
    if (post)
        post->postDelayedNotification(name, delay);
}

void KVNotificationsCenter::postDelayedNotification(const std::string& name, double delay)
{
    stage::Scheduler* scheduler = stage::Director::getInstance()->getScheduler();
    if (!scheduler || m_pending)
        return;
    m_self = this;
    m_pending = true;
    ++pending();
    setMessage(name);
    scheduler->schedule(
        this, "post", [this](float elapsed) { shedulerFired(elapsed); }, static_cast<float>(delay), false);
}

void KVNotificationsCenter::shedulerFired(float)
{
    if (!m_pending)
        return;
    // Keep this instance alive to the end of the call, whoever drops it meanwhile.
    stage::RefPtr<KVNotificationsCenter> keep = this;
    m_pending = false;
    --pending();
    if (stage::Scheduler* scheduler = stage::Director::getInstance()->getScheduler())
        scheduler->unscheduleAllForTarget(this);
    // The pending post's hold goes before the handlers run: one that throws must not
    // leave this instance holding itself.
    m_self = nullptr;
    stage::NotificationCenter::shared().postNotification(m_message);
}

int KVNotificationsCenter::pendingCount() { return pending(); }
