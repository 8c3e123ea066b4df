/*
 * Forwards workout, web view and dialog requests to static methods of one host Java class. The
 * arguments must follow the order and types of the JNI signature passed with them. Engine state,
 * settings and localized texts are read at the moment of the call, and nothing is stored here.
 */
#include "engine/PlatformUtils.h"

#include "data/DAO.h"
#include "data/LocalizedText.h"
#include "data/QTip.h"
#include "engine/QEngine.h"
#include "host/Bridge.h"

void PlatformUtils::registerLocalNotifications()
{
    // Going to the background without a running workout must not start the host's clock.
    if (QEngine::sharedObject()->getWorkoutState() == WorkoutRunning)
        host::callStatic(HostClass, "startBackground", "()V");
}

void PlatformUtils::unregisterAllLocalNotifications() { host::callStatic(HostClass, "removeNotifications", "()V"); }

void PlatformUtils::startCountDown()
{
    DAO* dao = DAO::sharedObject();
    // Without a database the countdown plays at volume level 1.
    int volume = dao ? dao->getVolumeLevel() : 1;
    host::callStatic(HostClass, "startCountdown", "(I)V", {volume});
}

void PlatformUtils::preventAutolock(bool prevent) { host::callStatic(HostClass, "preventAutolock", "(Z)V", {prevent}); }

void PlatformUtils::showWebView(QTip* tip, stage::Array<QTip>* tipArray, WebViewArea area)
{
    if (!tip)
        return;
    // The eleven arguments follow the signature: the flag, three header and text pairs, the quote,
    // then top, bottom and side.
    std::vector<host::Value> args{tip->getId() == QTip::ProgramDetailsId};
    // Three header and text pairs; a day with fewer tips sends nothing for the rest.
    for (size_t i = 0; i < 3; ++i) {
        QTip* part = tipArray ? tipArray->at(i) : nullptr;
        args.push_back(part && part->getHeader() ? host::Value(*part->getHeader()) : host::Value());
        args.push_back(part && part->getText() ? host::Value(*part->getText()) : host::Value());
    }
    args.push_back(tip->getQuote() ? host::Value(*tip->getQuote()) : host::Value());
    args.insert(args.end(), {area.top, area.bottom, area.side});
    host::callStatic(HostClass, "showWebView",
                     "(ZLjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
                     "Ljava/lang/String;Ljava/lang/String;DDD)V",
                     args);
}

void PlatformUtils::openBrowserWithUrl(const char* url, WebViewArea area)
{
    if (!url)
        return;
    // The bottom space is sent as 0 whatever area.bottom holds.
    host::callStatic(HostClass, "loadWebViewWithUrl", "(Ljava/lang/String;DDD)V",
                     {std::string(url), area.top, 0.0, area.side});
}

void PlatformUtils::removeWebView() { host::callStatic(HostClass, "removeTipWebView", "()V"); }

void PlatformUtils::confirmDeletingAllLogs()
{
    host::callStatic(HostClass, "confirmDeletingAllLogs", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                     {LocalizedText::get("DELETE_ALL_LOGS", "Delete All Logs"), LocalizedText::get("Delete", "Delete"),
                      LocalizedText::get("Cancel", "Cancel")});
}
