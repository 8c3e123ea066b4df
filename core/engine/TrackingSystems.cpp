/*
 * Forwards each request to a static method of one of two host classes, adding the deployment's
 * links and localized texts where needed. Nothing is kept between calls.
 */
#include "engine/TrackingSystems.h"

#include "data/LocalizedText.h"
#include "data/QUtils.h"
#include "engine/QEngine.h"
#include "engine/SharingSettings.h"
#include "host/Bridge.h"

void TrackingSystems::rateApp()
{
    host::callStatic(HostClass, "rateApp", "(Ljava/lang/String;)V", {SharingSettings::storePage()});
}

void TrackingSystems::showAppboySupport() { host::callStatic(HostClass, "showAppboySupport", "()V"); }

bool TrackingSystems::isMPointsAvailable()
{
    return host::callStatic(HostClass, "isMpointsAvalilable", "()Z").asBool();
}

void TrackingSystems::showMPointsCenter() { host::callStatic(HostClass, "showMPointsCenter", "()V"); }

void TrackingSystems::showMPointsInroduction() { host::callStatic(HostClass, "showMPointsIntroduction", "()V"); }

void TrackingSystems::showMPointsAchievmentIfAvailable()
{
    // The host is asked first and told to present only after a yes; a missing answer reads as no.
    if (host::callStatic(HostClass, "hasAchievmentsToPresent", "()Z").asBool())
        host::callStatic(HostClass, "presentAchievment", "()V");
}

void TrackingSystems::showMoreApps() { host::callStatic(MailHostClass, "showMoreApps", "()V"); }

std::string TrackingSystems::getAppShortURL() { return SharingSettings::appShortUrl(); }

void TrackingSystems::inviteFriend()
{
    // The current training type selects the text keys, so the invitation can differ between
    // programs.
    const int type = QEngine::sharedObject()->getCurrentTrainingType();
    const std::string subject
        = LocalizedText::get(QUtils::getStringKeyIdForProgram("INVITE_EMAIL_SUBJECT", type), "Join me!");
    const std::string body = LocalizedText::get(QUtils::getStringKeyIdForProgram("INVITE_EMAIL_BODY", type), "");
    // The link is joined straight to the body with nothing between them, so any space or line
    // break before it has to come from the localized text.
    host::callStatic(MailHostClass, "sendEmail", "(Ljava/lang/String;Ljava/lang/String;)V",
                     {subject, body + getAppShortURL()});
}
