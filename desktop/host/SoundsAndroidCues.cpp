/*
 * Turns sound names into recording paths, keeps a list of the cues asked for and passes the paths
 * on to an audio output if one is set. play() does all three and is what the registered playSound
 * handler calls; playFile() skips the list. Lookups use the root set on the object or, while that
 * is empty, the host's resource root.
 */
#include "desktop/host/SoundsAndroidCues.h"

#include "host/Registry.h"
#include "host/ResourceRoot.h"
#include "stage/SimulationClock.h"

#include <cctype>
#include <filesystem>

namespace desktop {

SoundsAndroidCues& SoundsAndroidCues::shared()
{
    static SoundsAndroidCues cues;
    return cues;
}

void SoundsAndroidCues::reset()
{
    m_played.clear();
    m_output = nullptr;
    m_root.clear();
}

std::string SoundsAndroidCues::root() const { return m_root.empty() ? host::resourceRoot() : m_root; }

std::string SoundsAndroidCues::fileForSound(const std::string& name) const
{
    std::string sounds = root() + "/Velora/sounds/";
    // Exactly beep1 to beep4 pass; "beep5" and "beep12" fall through and are refused below.
    if (name.size() == 5 && name.rfind("beep", 0) == 0 && name[4] >= '1' && name[4] <= '4')
        return sounds + name + ".wav";
    // A language code of letters and a recording id of digits, nothing else: the
    // name never leaves the sounds folder.
    size_t letters = 0;
    // The cast matters because islower() and isdigit() are undefined for negative char values.
    // "en12" stops at 2 letters and gives en/12.wav; "en" has no digits, "eng1" has 3 letters and
    // "en1a" ends in a letter, so these give "".
    while (letters < name.size() && std::islower(static_cast<unsigned char>(name[letters])))
        ++letters;
    if (letters != 2 || letters == name.size())
        return "";
    for (size_t i = letters; i < name.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i])))
            return "";
    return sounds + name.substr(0, letters) + "/" + name.substr(letters) + ".wav";
}

void SoundsAndroidCues::play(const std::string& name, const std::optional<std::string>& second, int volume)
{
    Cue cue;
    cue.time = stage::SimulationClock::shared().now();
    cue.name = name;
    cue.second = second;
    cue.volume = volume;
    cue.file = fileForSound(name);
    std::error_code ec;
    // The cue is listed even when a recording is missing; found is then false. With two names it
    // is true only if both files exist.
    cue.found = !cue.file.empty() && std::filesystem::exists(cue.file, ec);
    if (second) {
        cue.secondFile = fileForSound(*second);
        cue.found = cue.found && !cue.secondFile.empty() && std::filesystem::exists(cue.secondFile, ec);
    }
    m_played.push_back(cue);
    // The first recording is handed over before the second. The test is for a valid name rather
    // than an existing file, so the output may get a path with no file behind it.
    if (m_output) {
        if (!cue.file.empty())
            m_output(cue.file, volume);
        if (!cue.secondFile.empty())
            m_output(cue.secondFile, volume);
    }
}

void SoundsAndroidCues::playFile(const std::string& name, int volume)
{
    std::string file = fileForSound(name);
    if (m_output && !file.empty())
        m_output(file, volume);
}

void SoundsAndroidCues::registerIn(host::Registry& registry)
{
    registry.add(HostClass, "playSound", "(Ljava/lang/String;Ljava/lang/String;I)V",
                 [this](const std::vector<host::Value>& args) {
                     std::string name = args.size() > 0 ? args[0].asString() : std::string();
                     std::optional<std::string> second;
                     // A second argument that is not a string means a cue with one recording,
                     // which differs from an empty second name.
                     if (args.size() > 1 && args[1].type() == host::Value::Type::String)
                         second = args[1].asString();
                     int volume = args.size() > 2 ? args[2].asInt() : 0;
                     play(name, second, volume);
                     return host::Value();
                 });
}

} // namespace desktop
