#pragma once

// FacebookWorker: the core's side of the host's Facebook layer. The host owns the
// login; the core asks for its state, starts it, builds the Open Graph object of a
// finished workout and hands stories over. Outcomes come back through the
// FacebookHelper callbacks (SocialCallbacks).
//
//   if (!FacebookWorker::isAuthorised())
//       FacebookWorker::makeLogin();
//   FacebookWorker::postTrainingEnd(DAO::sharedObject()->getFullQTrainingLog(id), std::nullopt);

#include <optional>
#include <string>

class QTrainingLog;

namespace stage {
enum class LanguageType;
}

class FacebookWorker {
public:
    FacebookWorker() = delete;

    static constexpr const char* HostClass = "com/korvane/utils/FacebookHelper";
    static constexpr const char* PostAction = "me/runvelorafree:finish";
    static constexpr const char* EarnAction = "me/runvelorafree:earn";
    static constexpr const char* FinishedPage = "/applications/android/velfree/finished.php";
    static constexpr const char* EarnedPage = "/applications/android/velfree/earned.php";
    // At most this many points of the route go into the object's address.
    static constexpr int MaxRoutePoints = 150;

    // True also when the host cannot tell.
    static bool isAuthorised();
    static void makeLogin();

    // Posts the "finish" story of a stored workout (with its stages and points); no
    // message for automatic posting.
    static void postTrainingEnd(QTrainingLog* log, const std::optional<std::string>& message);
    // The story's object: a page of the maker's site described by its query.
    static std::string trainingObjectUrl(QTrainingLog* log);
    static void postAchievment(const std::string& picture, const std::string& title, const std::string& description);

    // The profile picture the host writes into the writable folder.
    static std::string getFbIconPath();
    static bool avatarSaved();

    static std::string earnUrl();
    // "en_US" and the others, for og:locale.
    static const char* localeCode(stage::LanguageType language);
};
