#include "stage/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace stage {

namespace {

std::string systemError(const char* what)
{
    std::string text = what;
    text += ": ";
    text += std::strerror(errno);
    return text;
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// The process's umask, read without changing it (umask() would, for every thread).
mode_t currentUmask()
{
    if (FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 022;
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "Umask: %o", &mask) == 1)
                break;
        std::fclose(status);
        return static_cast<mode_t>(mask);
    }
    return 022;
}

// The folder's entry for the new name reaches the disk too.
void syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::optional<std::string> AtomicFile::write(const std::string& path, std::string_view bytes, Existing existing)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    const std::string folder = parent.empty() ? std::string(1, '.') : parent.string();
    std::string aside = path;
    aside.append(".part-XXXXXX");
    const int fd = ::mkostemp(aside.data(), O_CLOEXEC);
    if (fd < 0)
        return systemError("cannot make a file beside it");
    // As a file made with the usual permissions would have, not mkstemp's 0600.
    ::fchmod(fd, 0666 & ~currentUmask());

    std::optional<std::string> why;
    if (!writeAll(fd, bytes))
        why = systemError("cannot write");
    else if (::fsync(fd) != 0)
        why = systemError("cannot flush");
    if (::close(fd) != 0 && !why)
        why = systemError("cannot close");
    if (!why) {
        struct stat written { };
        if (::stat(aside.c_str(), &written) != 0 || written.st_size != static_cast<off_t>(bytes.size()))
            why = "the file written is not whole";
    }
    if (!why && existing == Existing::Keep) {
        // link() never replaces: the first file at the target stays.
        if (::link(aside.c_str(), path.c_str()) != 0 && errno != EEXIST) {
            // A file system without hard links (a browser's says EMLINK): the small
            // window of a check, and a file already there stays as with a link.
            const int failed = errno;
            const bool noLinks
                = failed == EPERM || failed == EOPNOTSUPP || failed == ENOTSUP || failed == EMLINK || failed == ENOSYS;
            std::error_code ec;
            if (!noLinks) {
                errno = failed;
                why = systemError("cannot put it in place");
            } else if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))
                       && ::rename(aside.c_str(), path.c_str()) != 0) {
                why = systemError("cannot put it in place");
            }
        }
    } else if (!why && ::rename(aside.c_str(), path.c_str()) != 0) {
        why = systemError("cannot put it in place");
    }
    ::unlink(aside.c_str()); // gone after a rename; the spare name after a link
    if (!why)
        syncFolder(folder);
    return why;
}

} // namespace stage
