/*
 * Answers the tip-screen calls of the host class by registering handlers that share one remembered
 * web view. Showing tips or loading an address replaces that view as a whole, and removing it
 * empties the optional, so a reader of webView() sees the latest request or nothing. The deletion
 * question keeps no state here: it goes out through config and comes back through a callback.
 */
#include "desktop/host/PlatformUtilsTips.h"

#include "desktop/host/HostActions.h"
#include "host/Registry.h"
#include "host/exports/Callbacks.h"
#include "stage/Log.h"

namespace desktop {

PlatformUtilsTips& PlatformUtilsTips::shared()
{
    static PlatformUtilsTips instance;
    return instance;
}

// The handlers keep this and, in two cases, a reference to config, so config must live as long as
// they can be called.
void PlatformUtilsTips::registerIn(host::Registry& registry, DesktopHostConfig& config)
{
    using Args = std::vector<host::Value>;
    registry.add(HostClass, "showWebView",
                 "(ZLjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
                 "Ljava/lang/String;Ljava/lang/String;DDD)V",
                 [this](const Args& args) {
                     // One flag, seven strings and three doubles make 11. Any other count returns
                     // before indexing and leaves the earlier view in place.
                     if (args.size() != 11)
                         return host::Value();
                     WebView view;
                     view.programDetails = args[0].asBool();
                     // Header and text sit at 1 and 2, 3 and 4, 5 and 6. A null header drops its
                     // pair, so tips may hold fewer than three.
                     for (size_t i = 1; i < 7; i += 2)
                         if (!args[i].isNull())
                             view.tips.emplace_back(args[i].asString(), args[i + 1].asString());
                     view.quote = args[7].asString();
                     view.top = args[8].asDouble();
                     view.bottom = args[9].asDouble();
                     view.side = args[10].asDouble();
                     m_webView = std::move(view);
                     return host::Value();
                 });
    registry.add(HostClass, "loadWebViewWithUrl", "(Ljava/lang/String;DDD)V", [this, &config](const Args& args) {
        if (args.size() != 4)
            return host::Value();
        WebView view;
        view.address = args[0].asString();
        view.top = args[1].asDouble();
        view.side = args[3].asDouble();
        m_webView = view;
        HostActions::record(config, "web-page", view.address);
        return host::Value();
    });
    registry.add(HostClass, "removeTipWebView", "()V", [this](const Args&) {
        m_webView.reset();
        return host::Value();
    });
    registry.add(HostClass, "confirmDeletingAllLogs", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                 [&config](const Args& args) {
                     // A missing argument becomes an empty text, so the question is still asked.
                     auto text = [&](size_t i) { return i < args.size() ? args[i].asString() : std::string(); };
                     config.question(text(0), text(1), text(2), [](std::optional<bool> answer) {
                         if (!answer)
                             stage::log("PlatformUtils: nobody to confirm the deletion; nothing is deleted");
                         if (answer.value_or(false))
                             exports::PlatformUtils::deleteAllLogs();
                     });
                     return host::Value();
                 });
}

} // namespace desktop
