#include "data/DatabaseFiles.h"

#include "host/Bridge.h"
#include "host/HostObject.h"
#include "stage/FileUtils.h"
#include "stage/Log.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

std::vector<uint8_t> readThroughFileUtils(const std::string& name) { return stage::FileUtils::shared().getFileData(name); }

DatabaseFiles::PackagedReader& packagedReader()
{
    static DatabaseFiles::PackagedReader reader = readThroughFileUtils;
    return reader;
}

} // namespace

std::optional<std::string> DatabaseFiles::writableFolder()
{
    host::Value path = host::callStatic(kHostClass, "getInternalPath", "()Ljava/lang/String;", {}, host::Value());
    if (path.type() != host::Value::Type::String)
        return std::nullopt;
    std::string folder = path.asString();
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (folder.empty())
        return std::nullopt;
    return folder;
}

std::string DatabaseFiles::pathInFolder(const std::string& folder, const std::string& name)
{
    return folder + "/" + name;
}

bool DatabaseFiles::fileExistsAtPath(const std::string& path)
{
    return host::callStatic(kHostClass, "fileExistsAtPath", "(Ljava/lang/String;)Z", {path}).asBool();
}

bool DatabaseFiles::copyPackagedFile(const std::string& name, const std::string& destination)
{
    std::vector<uint8_t> bytes = packagedReader() ? packagedReader()(name) : std::vector<uint8_t>{};
    if (bytes.empty()) {
        stage::log("Packaged database %s is missing or empty; not copied", name.c_str());
        return false;
    }
    // Written beside the destination and renamed over it, so no reader ever sees a
    // half-written database.
    std::string partial = destination + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            stage::log("Cannot write %s", partial.c_str());
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, destination, error);
    if (error) {
        std::filesystem::remove(partial, error);
        stage::log("Cannot move %s into place: %s", destination.c_str(), error.message().c_str());
        return false;
    }
    return true;
}

bool DatabaseFiles::provision()
{
    auto folder = writableFolder();
    if (!folder) {
        stage::log("No writable folder; the databases cannot be provisioned");
        return false;
    }
    bool all = true;
    for (const char* name : {kPlanDatabase, kTipsDatabase, kLogDatabase}) {
        std::string path = pathInFolder(*folder, name);
        // An existing file is the user's: a newer packaged plan never replaces it,
        // and the log is never overwritten.
        if (fileExistsAtPath(path))
            continue;
        if (!copyPackagedFile(name, path))
            all = false;
    }
    return all;
}

void DatabaseFiles::setPackagedReader(PackagedReader reader) { packagedReader() = std::move(reader); }

void DatabaseFiles::resetPackagedReader() { packagedReader() = readThroughFileUtils; }
