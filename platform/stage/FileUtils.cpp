/*
 * Turns resource names into paths and reads the files behind them. Reads go through
 * fullPathForFilename to find, which tries the remembered hits, then the remembered misses, and
 * walks the folders on disk only when both know nothing. The folder list is itself built once from
 * the search paths and the root, so each setter that changes either must purge. The writable
 * folder is kept apart from all this and is worked out on first request.
 */
#include "stage/FileUtils.h"

#include "stage/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace stage {

namespace {

bool isRegularFile(const fs::path& path)
{
    // With the error_code overload a missing or unreadable path gives false instead of throwing.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool isDirectory(const fs::path& path)
{
    std::error_code error;
    return fs::is_directory(path, error);
}

std::string withTrailingSlash(std::string path)
{
    // An empty path stays empty, because setWritablePath takes that as going back to the default.
    if (!path.empty() && path.back() != '/')
        path.push_back('/');
    return path;
}

std::string defaultWritablePath()
{
    // A variable that is set but empty counts as unset, so the next choice is tried.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return (fs::path(data) / "velora").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / "velora").string();
    std::error_code error;
    return (fs::temp_directory_path(error) / "velora").string();
}

} // namespace

FileUtils& FileUtils::shared()
{
    static FileUtils files;
    return files;
}

FileUtils::FileUtils()
{
    const char* env = std::getenv("VELORA_RESOURCES");
    m_root = env && *env ? env : VELORA_BUILD_RESOURCE_ROOT;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    m_searchPaths = paths;
    purgeCachedEntries();
}

void FileUtils::addSearchPath(const std::string& path)
{
    m_searchPaths.push_back(path);
    purgeCachedEntries();
}

void FileUtils::setResourceRoot(const std::string& path)
{
    m_root = path;
    purgeCachedEntries();
}

void FileUtils::purgeCachedEntries()
{
    // Callers compare this number with the one they saw last, so it must change even when the
    // caches were already empty.
    ++m_generation;
    m_cache.clear();
    m_misses.clear();
    m_folders.reset();
    m_loggedMisses.clear();
    m_loggedMissingFolders.clear();
}

std::string FileUtils::resolveSearchPath(const std::string& path) const
{
    fs::path p(path);
    return p.is_absolute() ? p.string() : (fs::path(m_root) / p).string();
}

const std::vector<std::string>& FileUtils::searchFolders()
{
    // The reference returned stays good only until the next purge, which drops the list.
    if (m_folders)
        return *m_folders;
    std::vector<std::string> folders;
    for (auto& searchPath : m_searchPaths) {
        std::string folder = resolveSearchPath(searchPath);
        if (!isDirectory(folder)) {
            // insert reports true just for a new entry, which limits the log to one line a folder
            // until a purge.
            if (m_loggedMissingFolders.insert(folder).second)
                log("FileUtils: search path \"%s\" is not a folder (%s); skipped", searchPath.c_str(), folder.c_str());
            continue;
        }
        folders.push_back(std::move(folder));
    }
    // The root goes last and unchecked, so the list is not empty even when every search path was
    // skipped.
    folders.push_back(m_root);
    return *(m_folders = std::move(folders));
}

std::string FileUtils::find(std::string_view name, bool logMiss)
{
    if (name.empty())
        return {};
    // Absolute names come back without a look at the disk; isFileExist and getFileData check them
    // on their own.
    if (name.front() == '/')
        return std::string(name);
    // A name is looked up on disk once per set of search paths: screens ask for
    // the same pictures ten times a second.
    if (auto hit = m_cache.find(name); hit != m_cache.end())
        return hit->second;
    std::string key(name);
    if (!m_misses.contains(key)) {
        for (auto& folder : searchFolders()) {
            fs::path candidate = (fs::path(folder) / key).lexically_normal();
            if (isRegularFile(candidate))
                return m_cache[key] = candidate.string();
        }
        m_misses.insert(key);
    }
    // Logged misses are kept apart from m_misses: a silent isFileExist may record the miss first,
    // and a later fullPathForFilename must still log it.
    if (logMiss && m_loggedMisses.insert(key).second)
        log("FileUtils: \"%s\" not found in %zu search paths or the resource root %s", key.c_str(),
            m_searchPaths.size(), m_root.c_str());
    return {};
}

std::string FileUtils::fullPathForFilename(std::string_view name)
{
    if (name.empty()) {
        log("FileUtils: asked for a file with an empty name");
        return {};
    }
    return find(name, true);
}

bool FileUtils::isFileExist(std::string_view name)
{
    if (!name.empty() && name.front() == '/')
        return isRegularFile(fs::path(name));
    return !find(name, false).empty();
}

std::vector<uint8_t> FileUtils::getFileData(std::string_view name)
{
    std::string path = fullPathForFilename(name);
    if (path.empty())
        return {};
    std::ifstream in(path, std::ios::binary);
    // Opening a folder as a stream can succeed on some systems, hence the second test.
    if (!in || !isRegularFile(path)) {
        log("FileUtils: cannot read \"%s\"", path.c_str());
        return {};
    }
    // In one read of the size the file says it has, then whatever follows (a file
    // still growing): not byte by byte.
    std::vector<uint8_t> bytes;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
        bytes.resize(static_cast<size_t>(size));
        in.read(reinterpret_cast<char*>(bytes.data()), size);
        // A file that shrank gives fewer bytes than promised: with 100 expected and 60 read, the
        // buffer is cut to 60. The short read also ends good(), so the tail step below is skipped.
        bytes.resize(static_cast<size_t>(in.gcount()));
    }
    if (in.good())
        bytes.insert(bytes.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        log("FileUtils: reading \"%s\" failed", path.c_str());
        return {};
    }
    return bytes;
}

std::string FileUtils::getStringFromFile(std::string_view name)
{
    std::vector<uint8_t> bytes = getFileData(name);
    return std::string(bytes.begin(), bytes.end());
}

void FileUtils::setWritablePath(const std::string& path)
{
    m_writablePath = withTrailingSlash(path);
    if (m_writablePath.empty())
        return;
    std::error_code error;
    // Failure is only logged; the path stays set and is still handed out.
    fs::create_directories(m_writablePath, error);
    if (error)
        log("FileUtils: cannot create the writable folder %s: %s", m_writablePath.c_str(), error.message().c_str());
}

std::string FileUtils::getWritablePath()
{
    if (m_writablePath.empty())
        setWritablePath(defaultWritablePath());
    return m_writablePath;
}

} // namespace stage
