/*
 * Runs the tour command: it walks every screen, either to draw pictures with HTML index pages or,
 * with --check, to collect layout findings. runTour validates the options, prepares the data
 * folder and splits the work into walks, each a TourWalk in a forked child. Drawing takes the
 * languages one after another with all screen classes of a language at once; checking goes through
 * checkAll, which keeps a few children running. Children report back through their exit codes and
 * the files they leave, and the parent writes the index pages or prints the findings after waiting
 * for them.
 */
#include "TourCommand.h"

#include "DesktopOptions.h"
#include "TourSeed.h"
#include "TourWalk.h"

#include "stage/LanguageType.h"

#include <CLI/CLI.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Under the pictures, in the language itself.
const std::map<std::string, const char*> kLanguageNames = {
    {"en", "English"},   {"fr", "Français"}, {"de", "Deutsch"}, {"it", "Italiano"}, {"es", "Español"},
    {"pt", "Português"}, {"ru", "Русский"},  {"zh", "中文"},    {"ko", "한국어"},   {"ja", "日本語"},
};

// Makes text fit for HTML content and for quoted attributes. Each input character is handled once,
// so the & of an added entity is not escaped again: "A&B" becomes "A&amp;B". The bytes of UTF-8
// letters outside ASCII match no case and pass unchanged.
std::string escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Writes the page of one language: a section for each screen, with one picture for each class.
// Links are bare file names, so the page must lie in the same folder as the pictures.
void writeIndex(const fs::path& shots, const std::string& language, const std::vector<TourClass>& classes)
{
    std::ofstream out(shots / "index.html", std::ios::binary | std::ios::trunc);
    out << "<!DOCTYPE html>\n<html lang=\"" << escaped(language) << "\">\n<head>\n<meta charset=\"utf-8\">\n"
        << "<title>Velora: every screen</title>\n<style>\n"
        << "body{font-family:sans-serif;background:#f2f2f2;margin:1.5em}\n"
        << "section{margin-bottom:2em}\nh2{font-size:1.1em;margin:0 0 .5em}\n"
        << "figure{display:inline-block;vertical-align:top;margin:0 1em 1em 0;text-align:center}\n"
        << "img{width:240px;height:auto;border:1px solid #bbb;background:#fff}\n"
        << "figcaption{font-size:.85em;color:#333;margin-top:.3em}\n</style>\n</head>\n<body>\n"
        << "<h1>Velora: every screen</h1>\n";
    // A code without an entry is shown as it is; the count test keeps at() from throwing.
    const std::string name = kLanguageNames.count(language) ? kLanguageNames.at(language) : language;
    for (const TourScreen& screen : tourScreens()) {
        out << "<section id=\"" << screen.id << "\">\n<h2>" << escaped(screen.title) << "</h2>\n";
        for (const TourClass& screenClass : classes) {
            const std::string file = tourShotName(screen, screenClass) + ".png";
            out << "<figure><a href=\"" << file << "\"><img src=\"" << file << "\" alt=\"" << escaped(screen.title)
                << ", " << screenClass.title << "\"></a><figcaption>" << screenClass.title << "<br>" << escaped(name)
                << "</figcaption></figure>\n";
        }
        out << "</section>\n";
    }
    out << "</body>\n</html>\n";
    // A stream that failed to open or to write stays failed, so one test here stands for all the
    // output above.
    if (!out)
        throw TourSeedError("cannot write " + (shots / "index.html").string());
}

// Each screen in one row a class, every language side by side, from the
// language folders beside it.
void writeLanguagesIndex(const fs::path& shots, const std::vector<std::string>& languages,
                         const std::vector<TourClass>& classes)
{
    std::ofstream out(shots / "index.html", std::ios::binary | std::ios::trunc);
    out << "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
        << "<title>Velora: every screen in every language</title>\n<style>\n"
        << "body{font-family:sans-serif;background:#f2f2f2;margin:1.5em}\n"
        << "section{margin-bottom:2em}\nh2{font-size:1.1em;margin:0 0 .5em}\nh3{font-size:.95em;margin:.5em 0}\n"
        << ".row{white-space:nowrap;overflow-x:auto}\n"
        << "figure{display:inline-block;vertical-align:top;margin:0 .6em .6em 0;text-align:center}\n"
        << "img{width:160px;height:auto;border:1px solid #bbb;background:#fff}\n"
        << "figcaption{font-size:.8em;color:#333;margin-top:.3em}\n</style>\n</head>\n<body>\n"
        << "<h1>Velora: every screen in every language</h1>\n<nav>";
    for (const TourScreen& screen : tourScreens())
        out << "<a href=\"#" << screen.id << "\">" << escaped(screen.title) << "</a> ";
    out << "</nav>\n";
    for (const TourScreen& screen : tourScreens()) {
        out << "<section id=\"" << screen.id << "\">\n<h2>" << escaped(screen.title) << "</h2>\n";
        for (const TourClass& screenClass : classes) {
            out << "<h3>" << escaped(screenClass.title) << "</h3>\n<div class=\"row\">\n";
            for (const std::string& lang : languages) {
                // Relative to the page: runTour draws each language into a subfolder named after
                // its code, beside this index.
                const std::string file = lang + "/" + tourShotName(screen, screenClass) + ".png";
                const std::string name = kLanguageNames.count(lang) ? kLanguageNames.at(lang) : lang;
                out << "<figure><a href=\"" << file << "\"><img src=\"" << file << "\" alt=\"" << escaped(screen.title)
                    << ", " << escaped(name) << "\"></a><figcaption>" << escaped(name) << "</figcaption></figure>\n";
            }
            out << "</div>\n";
        }
        out << "</section>\n";
    }
    out << "</body>\n</html>\n";
    if (!out)
        throw TourSeedError("cannot write " + (shots / "index.html").string());
}

// One class in a child process; its exit code.
// Each screen class walks in a process of its own, all at once: they share no
// file (each has its data folder, its pictures carry the class's name), and the
// pictures' compression of one overlaps the drawing of another.
pid_t startWalk(const TourClass& screenClass, const TourPaths& paths)
{
    // Text still buffered at the fork would be copied into the child and printed a second time
    // when it exits.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    // The child must not return from here: it would go on in runTour as a second parent, starting
    // walks and removing the data folder. It turns exceptions into exit code 1 and leaves through
    // exit.
    if (pid == 0) {
        int code = 0;
        try {
            TourWalk walk(screenClass, paths);
            walk.run();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "velora tour: %s: %s\n", screenClass.title, e.what());
            code = 1;
        }
        // A normal exit, as velora's own: the engine's statics end as they always do.
        std::exit(code);
    }
    return pid;
}

// Waits for one walk and turns its end into an exit code: the child's own when it exited, 1 when a
// signal ended it or it could not be started.
int finishWalk(pid_t pid, const TourClass& screenClass, const TourPaths& paths)
{
    // The fork failed, so there is nothing to wait for; waitpid with -1 would take the result of
    // some other child.
    if (pid < 0)
        return 1;
    int status = 0;
    // A signal can interrupt the wait while the child still runs, so EINTR means wait again.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    if (WIFSIGNALED(status)) {
        std::fprintf(stderr, "velora tour: %s: ended by signal %d (see %s)\n", screenClass.title, WTERMSIG(status),
                     (paths.data / "tour.log").c_str());
        return 1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

// Tests by doing: creates the folder if needed, then a probe file in it. An error from
// create_directories is not looked at, because the probe cannot be opened either when the folder
// is missing.
bool writable(const fs::path& dir)
{
    std::error_code ec;
    fs::create_directories(dir, ec);
    const fs::path probe = dir / ".velora-tour-probe";
    // The temporary stream is closed at the end of this statement, before the probe is removed.
    bool ok = static_cast<bool>(std::ofstream(probe));
    fs::remove(probe, ec);
    return ok;
}

// Linux keeps a link to the running program here; if it cannot be read, the bare name has to do.
fs::path programPath()
{
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path("velora") : self;
}

} // namespace

// The frames --check uses when --frame is not given, each in every chosen language: six frames in
// ten languages make 60 walks.
const std::vector<std::pair<int, int>>& tourCheckFrames()
{
    static const std::vector<std::pair<int, int>> frames = {
        {320, 480}, {480, 800}, {720, 1280}, {360, 640}, {1080, 1920}, {1080, 2340},
    };
    return frames;
}

// Binds only the options of the tour itself. `options` is held by reference and must outlive the
// parsing.
CLI::App* addTourCommand(CLI::App& app, TourOptions& options)
{
    CLI::App* tour = app.add_subcommand(
        "tour", "Every screen in the three screen classes over sample data, as PNG pictures with an index.html");
    tour->add_option("--shots", options.shots, "Folder for the pictures and index.html (not with --check)");
    tour->add_flag("--check", options.check,
                   "Check the layout of every screen in every language and phone frame "
                   "instead of drawing it; prints each finding");
    return tour;
}

namespace {

// One frame in one language for checkAll. The class holds plain pointers into frameName, so they
// are set only once the Walk has its final place in memory.
struct Walk {
    TourClass screenClass;
    std::string lang;
    std::string frameName; // outlives the class, whose name points into it
};

// Check walks side by side, each in a child of its own; the number of children
// at once is kept small for a shared machine.
int checkAll(std::vector<Walk>& walks, const fs::path& data)
{
    constexpr size_t AtOnce = 4;
    struct Running {
        pid_t pid;
        size_t walk;
    };
    std::vector<Running> running;
    // One code for each walk, by its index in `walks`, because the children finish in any order.
    std::vector<int> codes(walks.size(), 0);
    size_t next = 0;
    // Starts the walk at this index in a child. In the parent it returns false if the fork failed;
    // in the child it does not return.
    auto start = [&](size_t index) {
        Walk& walk = walks[index];
        const fs::path folder = data / (walk.frameName + "-" + walk.lang);
        // The third member, the picture folder when drawing, stays empty: a check draws none. The
        // last one is the findings file read back below.
        TourPaths paths{folder, data / "music", {}, programPath(), walk.lang, folder / "findings.txt"};
        std::fflush(stdout);
        std::fflush(stderr);
        const pid_t pid = fork();
        if (pid < 0)
            return false;
        if (pid == 0) {
            int code = 0;
            try {
                TourWalk tourWalk(walk.screenClass, paths);
                tourWalk.run();
            } catch (const std::exception& e) {
                std::fprintf(stderr, "velora tour: %s %s: %s\n", walk.lang.c_str(), walk.frameName.c_str(), e.what());
                code = 1;
            }
            // Ends the child here, so that it does not run the parent's loop and start walks of
            // its own.
            std::exit(code);
        }
        running.push_back({pid, index});
        return true;
    };
    // Fills the free places, then waits for one child to end and frees its place, until no walk is
    // left to start or to wait for.
    while (next < walks.size() || !running.empty()) {
        while (next < walks.size() && running.size() < AtOnce) {
            if (!start(next))
                codes[next] = 1;
            // Moves on even when the fork failed: that walk is marked as failed and not tried
            // again.
            ++next;
        }
        // Reached when no fork succeeded; wait would find no child, and the loop condition now
        // ends the loop.
        if (running.empty())
            continue;
        int status = 0;
        // Takes whichever child ends first, so a long walk does not hold up the other places.
        const pid_t pid = wait(&status);
        if (pid < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        // Finds which walk this child was by its pid; a pid that is not in the list is ignored.
        for (size_t i = 0; i < running.size(); ++i) {
            if (running[i].pid != pid)
                continue;
            // A child ended by a signal has no exit code and counts as 1.
            codes[running[i].walk] = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
            if (WIFSIGNALED(status))
                std::fprintf(stderr, "velora tour: %s %s: ended by signal %d\n", walks[running[i].walk].lang.c_str(),
                             walks[running[i].walk].frameName.c_str(), WTERMSIG(status));
            running.erase(running.begin() + long(i));
            break;
        }
    }

    int exitCode = 0;
    size_t findings = 0;
    // Reports in the order of `walks`, not in the order they finished, so the output of two runs
    // can be compared.
    for (size_t i = 0; i < walks.size(); ++i) {
        // A failed walk makes the whole check fail, and its findings file is not read, since it
        // may be incomplete.
        if (codes[i] != 0) {
            exitCode = 1;
            continue;
        }
        const fs::path file = data / (walks[i].frameName + "-" + walks[i].lang) / "findings.txt";
        std::ifstream in(file);
        // A walk that exits with 0 must leave the file, even an empty one: empty means no
        // findings, while a missing file is a failure.
        if (!in) {
            std::fprintf(stderr, "velora tour: %s %s: no findings file\n", walks[i].lang.c_str(),
                         walks[i].frameName.c_str());
            exitCode = 1;
            continue;
        }
        for (std::string line; std::getline(in, line);) {
            std::printf("%s %s %s\n", walks[i].lang.c_str(), walks[i].frameName.c_str(), line.c_str());
            ++findings;
        }
    }
    if (findings > 0) {
        std::printf("velora tour --check: %zu layout findings\n", findings);
        // Findings fail the check as well, although every walk ended well.
        exitCode = 1;
    } else if (exitCode == 0) {
        // Printed only when every walk succeeded, so a failed walk is not taken for a clean
        // layout.
        std::printf("velora tour --check: no layout findings in %zu screens, %zu %s\n", tourScreens().size(),
                    walks.size(), walks.size() == 1 ? "walk" : "walks");
    }
    return exitCode;
}

// mkdtemp replaces the XXXXXX in place and makes the folder, hence the writable string. An empty
// path tells the caller that it failed.
fs::path makeTemporaryFolder()
{
    std::string pattern = (fs::temp_directory_path() / "velora-tour-data-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return {};
    return pattern;
}

} // namespace

// Returns 0 on success, 2 when an option cannot be used and 1 when the work itself fails. The
// options are checked before any walk starts, so a wrong one costs no drawing.
int runTour(const TourOptions& options)
{
    std::vector<std::string> languages;
    // Without --lang a check covers all languages, but a drawing only English; "all" asks for
    // every language in both.
    const bool everyLanguage = options.lang == "all" || (options.lang.empty() && options.check);
    if (!everyLanguage) {
        const std::string given = options.lang.empty() ? "en" : options.lang;
        const auto language = stage::parseLanguageCode(given);
        // A code the parser accepts must also be two characters long; the list then takes the
        // spelling languageCode gives, which also names folders.
        if (!language || given.size() != 2) {
            std::fprintf(stderr,
                         "velora tour: --lang %s: not a language code (en, fr, de, it, es, pt, ru, zh, ko, ja)\n",
                         given.c_str());
            return 2;
        }
        languages.emplace_back(stage::languageCode(*language));
    } else {
        // The map is sorted by code, so the languages run from de to zh, and the rows of the
        // side-by-side page do the same.
        for (const auto& [code, name] : kLanguageNames)
            languages.push_back(code);
    }
    const std::string code = languages.front();
    std::vector<TourClass> classes = tourClasses();
    // Outlives the walk: the class's name points into it.
    const std::string frameName = options.frame;
    if (!frameName.empty()) {
        try {
            const auto [width, height] = parseFrame(frameName);
            // One class takes the place of the usual ones, with the frame as both its name and its
            // title: "360x640" gives width 360 and height 640.
            classes = {{frameName.c_str(), frameName.c_str(), width, height}};
        } catch (const OptionError& e) {
            std::fprintf(stderr, "velora tour: %s\n", e.what());
            return 2;
        }
    }
    if (options.check && !options.shots.empty()) {
        std::fprintf(stderr, "velora tour: --check draws no pictures: leave out --shots\n");
        return 2;
    }
    if (!options.check && options.shots.empty()) {
        std::fprintf(stderr, "velora tour: --shots is required (or --check)\n");
        return 2;
    }
    const fs::path shots = options.check ? fs::path() : fs::absolute(options.shots);
    if (!options.check && !writable(shots)) {
        std::fprintf(stderr, "velora tour: --shots %s: cannot write pictures there\n", options.shots.c_str());
        return 2;
    }
    std::error_code ec;
    fs::path data;
    // Without --data the store goes into a new temporary folder, which is removed at the end; a
    // folder the user named is kept.
    if (options.data.empty()) {
        data = makeTemporaryFolder();
        if (data.empty()) {
            std::fprintf(stderr, "velora tour: cannot make a temporary data folder\n");
            return 1;
        }
    } else {
        data = fs::absolute(options.data);
        // The tour fills a fresh store of its own; it never mixes its data with a runner's.
        if (fs::exists(data, ec) && !fs::is_empty(data, ec)) {
            std::fprintf(stderr, "velora tour: --data %s: give an empty or new folder\n", options.data.c_str());
            return 2;
        }
        if (!writable(data)) {
            std::fprintf(stderr, "velora tour: --data %s: cannot write there\n", options.data.c_str());
            return 2;
        }
    }

    int exitCode = 0;
    try {
        // Written once, before any child starts, since all walks are given this same folder.
        writeTourMusic(data / "music");
        if (options.check) {
            std::vector<Walk> walks;
            for (const std::string& lang : languages) {
                if (!frameName.empty()) {
                    walks.push_back({classes.front(), lang, frameName});
                    continue;
                }
                for (const auto& [width, height] : tourCheckFrames())
                    walks.push_back({{}, lang, std::to_string(width) + "x" + std::to_string(height)});
            }
            // A second loop on purpose: push_back may move the Walk objects, and a short string
            // keeps its characters inside the object, so pointers taken while the vector grows
            // could be left dangling. From here on its size no longer changes.
            for (Walk& walk : walks) {
                const auto [width, height] = parseFrame(walk.frameName);
                walk.screenClass = {walk.frameName.c_str(), walk.frameName.c_str(), width, height};
            }
            exitCode = checkAll(walks, data);
        } else {
            for (const std::string& lang : languages) {
                // With every language, each has a folder of its own beside the side-by-side sheet.
                const fs::path folder = everyLanguage ? shots / lang : shots;
                fs::create_directories(folder);
                std::vector<std::pair<pid_t, TourPaths>> walks;
                for (const TourClass& screenClass : classes) {
                    // Separate for each language and class: with every language, a class named "a"
                    // in French gets data/fr-a, with one language data/a.
                    const fs::path classData
                        = data / (everyLanguage ? lang + "-" + screenClass.name : screenClass.name);
                    TourPaths paths{classData, data / "music", folder, programPath(), lang, {}};
                    // startWalk returns at once, so this loop has all classes of the language
                    // running before the first wait.
                    walks.emplace_back(startWalk(screenClass, paths), paths);
                }
                // Every walk is waited for; the first class that failed gives the exit code.
                for (size_t i = 0; i < walks.size(); ++i) {
                    // walks and classes were filled in the same order, so the same index belongs
                    // to the same class.
                    const int walked = finishWalk(walks[i].first, classes[i], walks[i].second);
                    if (exitCode == 0)
                        exitCode = walked;
                }
                // Stops at the first language with a failed class: it gets no index page, and the
                // languages after it are not drawn.
                if (exitCode != 0)
                    break;
                writeIndex(folder, lang, classes);
            }
            if (exitCode == 0 && everyLanguage)
                writeLanguagesIndex(shots, languages, classes);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velora tour: %s\n", e.what());
        exitCode = 1;
    }
    // Also reached after an exception, because the catch above does not return.
    if (options.data.empty())
        fs::remove_all(data, ec);
    // checkAll has printed its own summary; the lines below are about pictures.
    if (options.check)
        return exitCode;
    if (exitCode == 0 && everyLanguage)
        std::printf("velora tour: %zu screens in %zu screen classes and %zu languages in %s\n", tourScreens().size(),
                    classes.size(), languages.size(), (shots / "index.html").c_str());
    else if (exitCode == 0 && !frameName.empty())
        std::printf("velora tour: %zu screens in the frame %s (%s) in %s\n", tourScreens().size(), frameName.c_str(),
                    code.c_str(), (shots / "index.html").c_str());
    else if (exitCode == 0)
        std::printf("velora tour: %zu screens in %zu screen classes (%s) in %s\n", tourScreens().size(), classes.size(),
                    code.c_str(), (shots / "index.html").c_str());
    return exitCode;
}
