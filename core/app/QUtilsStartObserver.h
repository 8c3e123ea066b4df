#pragma once

// QUtilsStartObserver: the QUtils object that waits for the end of the start-up's
// post-processing. It observes POST_PROCESSFINISHED_NOTIFICATION once: it hands
// over to the application's postProcessFinished, stops observing and lets itself go.
//
//   QUtilsStartObserver::observe(app);     // keeps itself alive until then

#include "data/QUtils.h"
#include "stage/RefPtr.h"

class AppDelegate;

class QUtilsStartObserver : public QUtils {
    STAGE_CREATABLE
public:
    // app is not retained: the application object outlives the start-up.
    static QUtilsStartObserver* observe(AppDelegate* app);

    // Observers still waiting (tests: none once the start-up is over).
    static int waitingCount();
    // Stops every waiting observer and lets it go, for a process that ends (or a
    // test that starts over) before the wait is over.
    static void cancelAll();

protected:
    QUtilsStartObserver() = default;
    ~QUtilsStartObserver() override;
    using QUtils::init;
    bool init(AppDelegate* app);

private:
    void postProcessFinished();
    // Stops observing and drops the observer's hold on itself.
    stage::RefPtr<QUtilsStartObserver> stopWaiting();

    AppDelegate* m_app = nullptr;
    stage::RefPtr<QUtilsStartObserver> m_self;
};
