#pragma once

// FileUtils: finds the app's resources by name through an ordered list of search
// paths, and reads them.
//
// Relative search paths hang from the resource root (the folder holding "Velora"
// and "fonts": $VELORA_RESOURCES when set, else the build's resource folder). A name
// is tried in each search path, first to last, then in the root itself; absolute
// names pass through. A missing file or search path folder gives one log line and
// an empty result, never a crash.
//
//   auto& files = stage::FileUtils::shared();
//   files.setSearchPaths({"Velora", "Velora/hdpi", "Velora/hdpi/Free"});
//   std::string path = files.fullPathForFilename("popup-back.png");
//   std::vector<uint8_t> bytes = files.getFileData("fonts/Arial.ttf");

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace stage {

class FileUtils {
public:
    static FileUtils& shared();

    void setSearchPaths(const std::vector<std::string>& paths); // replaces the list
    void addSearchPath(const std::string& path); // appends
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }

    void setResourceRoot(const std::string& path);
    const std::string& getResourceRoot() const { return m_root; }

    // The absolute path of the first match, or "" (and one log line per name).
    std::string fullPathForFilename(std::string_view name);
    // Like fullPathForFilename, without the log line: asking is not an error.
    bool isFileExist(std::string_view name);
    // The file's bytes; empty, with a log line, when missing or unreadable.
    std::vector<uint8_t> getFileData(std::string_view name);
    std::string getStringFromFile(std::string_view name);

    // The folder the app may write to, ending in "/". The desktop host sets it to
    // its data directory; it is created when missing.
    std::string getWritablePath();
    // An empty path goes back to the default ($XDG_DATA_HOME or ~/.local/share, then
    // "velora"), worked out on next use.
    void setWritablePath(const std::string& path);

    // A relative name is looked up on disk once per search-path set and resource
    // root; a file that appears or goes later is seen after this, or after a new
    // set. Forgets found paths, misses and which misses were already logged.
    void purgeCachedEntries();
    // Grows whenever what names resolve to may have changed (new search paths, a
    // new root, a purge), so callers' own name caches know to forget.
    uint64_t getResolveGeneration() const { return m_generation; }

private:
    FileUtils();
    std::string find(std::string_view name, bool logMiss);
    std::string resolveSearchPath(const std::string& path) const;
    // The search paths that are folders, then the root.
    const std::vector<std::string>& searchFolders();

    std::string m_root;
    std::vector<std::string> m_searchPaths;
    struct NameHash : std::hash<std::string_view> {
        using is_transparent = void;
    };
    std::unordered_map<std::string, std::string, NameHash, std::equal_to<>> m_cache;
    std::set<std::string, std::less<>> m_misses;
    std::optional<std::vector<std::string>> m_folders;
    std::set<std::string, std::less<>> m_loggedMisses;
    std::set<std::string, std::less<>> m_loggedMissingFolders;
    std::string m_writablePath;
    uint64_t m_generation = 1;
};

} // namespace stage
