/*
 * Declares the general command-line options from one table, so that each command can offer a
 * subset with the same wording and checks. addSessionOptions walks the table and lets each chosen
 * entry register itself with CLI11, bound to a field of the caller's SessionOptions. Parsing
 * happens later and writes through those bindings, so the options object must live at least until
 * the command line has been parsed.
 */
#include "SessionOptions.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// An empty name would mean the default folder or file: a typo in a script
// (`--data "$DIR"` with DIR unset) must not reach the runner's own data.
std::string notEmpty(const std::string& value) { return value.empty() ? "give a name, not an empty one" : ""; }

// The name is what addSessionOptions matches; `add` repeats it to CLI11, so the two spellings in
// an entry must agree.
struct General {
    const char* name;
    std::function<void(CLI::App&, SessionOptions&)> add;
};

const std::vector<General>& generals()
{
    static const std::vector<General> all = {
        {"--data",
         [](CLI::App& app, SessionOptions& o) {
             app.add_option("--data", o.data,
                            "Data directory, the app's writable folder (default: ~/.local/share/velora)")
                 ->check(notEmpty)
                 ->type_name("FOLDER");
         }},
        {"--frame",
         [](CLI::App& app, SessionOptions& o) {
             // Kept as text with no check here; capture_default_str puts the field's present
             // value, 480x800 unless changed, into the help.
             app.add_option("--frame", o.frame, "Frame size in pixels, WIDTHxHEIGHT (each 200 to 4096)")
                 ->capture_default_str();
         }},
        {"--lang",
         [](CLI::App& app, SessionOptions& o) {
             app.add_option("--lang", o.lang,
                            "Language code (en, fr, de, it, es, pt, ru, zh, ko, ja; default: the locale)");
         }},
        {"--headless",
         [](CLI::App& app, SessionOptions& o) { app.add_flag("--headless", o.headless, "Never open a window"); }},
        {"--host-log",
         [](CLI::App& app, SessionOptions& o) {
             app.add_option("--host-log", o.hostLog, "Write every host call and callback to FILE as JSON lines")
                 ->check(notEmpty)
                 ->type_name("FILE");
         }},
        {"--log",
         [](CLI::App& app, SessionOptions& o) {
             app.add_option("--log", o.log, "Write the diagnostic log to FILE")->check(notEmpty)->type_name("FILE");
         }},
        {"--verbose",
         [](CLI::App& app, SessionOptions& o) {
             app.add_flag("--verbose", o.verbose, "Write the diagnostic log to stderr");
         }},
        {"--open-links",
         [](CLI::App& app, SessionOptions& o) {
             app.add_flag(
                 "--open-links", o.openLinks,
                 "Open the store page, support, e-mail and web pages with xdg-open (always written to DATA/outbox)");
         }},
        {"--confirm",
         [](CLI::App& app, SessionOptions& o) {
             // The check applies to a given value only, so without the option the field stays
             // empty, which differs from both answers.
             app.add_option("--confirm", o.confirm, "Answer the host's questions (delete all logs) with yes or no")
                 ->check(CLI::IsMember({"yes", "no"}));
         }},
        {"--music",
         [](CLI::App& app, SessionOptions& o) {
             app.add_option("--music", o.music,
                            "Music folder (the app: default the XDG music folder, ~/Music; run: no music without it)")
                 ->check(notEmpty)
                 ->type_name("FOLDER");
         }},
        {"--gps",
         [](CLI::App& app, SessionOptions& o) {
             app.add_option("--gps", o.gps,
                            "Positions from a GPS receiver through gpsd (default localhost:2947), in real time only")
                 ->type_name("gpsd[:HOST[:PORT]]");
         }},
    };
    return all;
}

} // namespace

void addSessionOptions(CLI::App& command, SessionOptions& options, std::initializer_list<const char*> names)
{
    // The table decides the order in the help, whatever the order of `names`, and a name given
    // twice still adds its option once. An empty list selects every entry.
    for (const General& general : generals())
        if (names.size() == 0 || std::any_of(names.begin(), names.end(), [&](const char* name) {
                // Compared as std::string, since == on two C strings would compare their
                // addresses.
                return std::string(name) == general.name;
            }))
            general.add(command, options);
}
