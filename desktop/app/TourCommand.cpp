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
    {"en", "English"}, {"fr", "Français"}, {"de", "Deutsch"}, {"it", "Italiano"}, {"es", "Español"},
    {"pt", "Português"}, {"ru", "Русский"}, {"zh", "中文"}, {"ko", "한국어"}, {"ja", "日本語"},
};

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
    const std::string name = kLanguageNames.count(language) ? kLanguageNames.at(language) : language;
    for (const TourScreen& screen : tourScreens()) {
        out << "<section id=\"" << screen.id << "\">\n<h2>" << escaped(screen.title) << "</h2>\n";
        for (const TourClass& screenClass : classes) {
            const std::string file = tourShotName(screen, screenClass) + ".png";
            out << "<figure><a href=\"" << file << "\"><img src=\"" << file << "\" alt=\"" << escaped(screen.title)
                << ", " << screenClass.title << "\"></a><figcaption>" << screenClass.title << "<br>"
                << escaped(name) << "</figcaption></figure>\n";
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
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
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

int finishWalk(pid_t pid, const TourClass& screenClass, const TourPaths& paths)
{
    if (pid < 0)
        return 1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) {
        std::fprintf(stderr, "velora tour: %s: ended by signal %d (see %s)\n", screenClass.title, WTERMSIG(status),
                     (paths.data / "tour.log").c_str());
        return 1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

bool writable(const fs::path& dir)
{
    std::error_code ec;
    fs::create_directories(dir, ec);
    const fs::path probe = dir / ".velora-tour-probe";
    bool ok = static_cast<bool>(std::ofstream(probe));
    fs::remove(probe, ec);
    return ok;
}

fs::path programPath()
{
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path("velora") : self;
}

} // namespace

CLI::App* addTourCommand(CLI::App& app, TourOptions& options)
{
    CLI::App* tour = app.add_subcommand(
        "tour", "Every screen in the three screen classes over sample data, as PNG pictures with an index.html");
    tour->add_option("--shots", options.shots, "Folder for the pictures and index.html")->required();
    return tour;
}

int runTour(const TourOptions& options)
{
    const auto language = stage::parseLanguageCode(options.lang);
    if (!language || options.lang.size() != 2) {
        std::fprintf(stderr, "velora tour: --lang %s: not a language code (en, fr, de, it, es, pt, ru, zh, ko, ja)\n",
                     options.lang.c_str());
        return 2;
    }
    const std::string code(stage::languageCode(*language));
    std::vector<TourClass> classes = tourClasses();
    // Outlives the walk: the class's name points into it.
    const std::string frameName = options.frame;
    if (!frameName.empty()) {
        try {
            const auto [width, height] = parseFrame(frameName);
            classes = {{frameName.c_str(), frameName.c_str(), width, height}};
        } catch (const OptionError& e) {
            std::fprintf(stderr, "velora tour: %s\n", e.what());
            return 2;
        }
    }
    const fs::path shots = fs::absolute(options.shots);
    if (!writable(shots)) {
        std::fprintf(stderr, "velora tour: --shots %s: cannot write pictures there\n", options.shots.c_str());
        return 2;
    }
    std::error_code ec;
    fs::path data;
    if (options.data.empty()) {
        std::string pattern = (fs::temp_directory_path() / "velora-tour-data-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::fprintf(stderr, "velora tour: cannot make a temporary data folder\n");
            return 1;
        }
        data = pattern;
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
        writeTourMusic(data / "music");
        std::vector<std::pair<pid_t, TourPaths>> walks;
        for (const TourClass& screenClass : classes) {
            TourPaths paths{data / screenClass.name, data / "music", shots, programPath(), code};
            walks.emplace_back(startWalk(screenClass, paths), paths);
        }
        // Every walk is waited for; the first class that failed gives the exit code.
        for (size_t i = 0; i < walks.size(); ++i) {
            const int walked = finishWalk(walks[i].first, classes[i], walks[i].second);
            if (exitCode == 0)
                exitCode = walked;
        }
        if (exitCode == 0)
            writeIndex(shots, code, classes);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velora tour: %s\n", e.what());
        exitCode = 1;
    }
    if (options.data.empty())
        fs::remove_all(data, ec);
    if (exitCode == 0 && !frameName.empty())
        std::printf("velora tour: %zu screens in the frame %s (%s) in %s\n", tourScreens().size(), frameName.c_str(),
                    code.c_str(), (shots / "index.html").c_str());
    else if (exitCode == 0)
        std::printf("velora tour: %zu screens in %zu screen classes (%s) in %s\n", tourScreens().size(),
                    classes.size(), code.c_str(), (shots / "index.html").c_str());
    return exitCode;
}
