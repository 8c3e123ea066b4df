// velora: the desktop program that runs the Velora core end to end.

#include <CLI/CLI.hpp>

#include <cstdio>

int main(int argc, char** argv)
{
    CLI::App app{"Velora: a beginner's 9-week interval running coach, on the desktop"};
    app.set_version_flag("--version", std::string("velora ") + VELORA_VERSION);
    CLI11_PARSE(app, argc, argv);

    std::printf("velora %s\n\n%s", VELORA_VERSION, app.help().c_str());
    return 0;
}
