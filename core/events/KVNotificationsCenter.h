#pragma once

// KVNotificationsCenter: posts a notification name later, from inside the main
// loop, through the director's scheduler. Host callbacks use it so that what they
// report is handled on the main thread a few frames later rather than inside the
// callback. Each post is its own instance, alive until it has fired.
//
//   KVNotificationsCenter::postKvNotification(START_TRAINING_NOTIFICATION);      // 0.05 s
//   KVNotificationsCenter::postKvNotificationWithDelay(RELOAD_TEXTURES_NOTIFICATION, 3.0);

#include "stage/Create.h"
#include "stage/Ref.h"
#include "stage/RefPtr.h"

#include <string>

class KVNotificationsCenter : public stage::Ref {
    STAGE_CREATABLE
public:
    static constexpr double DefaultDelay = 0.05;

    static KVNotificationsCenter* create() { return stage::create<KVNotificationsCenter>(); }

    static void postKvNotification(const std::string& name);
    static void postKvNotificationWithDelay(const std::string& name, double delay);

    // The pending post keeps this instance alive until shedulerFired.
    void postDelayedNotification(const std::string& name, double delay);
    void shedulerFired(float elapsed);

    const std::string& getMessage() const { return m_message; }
    void setMessage(const std::string& message) { m_message = message; }

    // Posts still waiting to fire (for tests: none must be left behind).
    static int pendingCount();

protected:
    KVNotificationsCenter() = default;
    bool init() { return true; }

private:
    std::string m_message;
    // The pending post's own reference; dropped after the post fires.
    stage::RefPtr<KVNotificationsCenter> m_self;
    bool m_pending = false;
};
