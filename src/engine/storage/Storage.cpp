/*
 * Reads and replaces whole files and names paths in the data folder. writeFile goes through a
 * temporary file and turns errno into a WriteResult; setAside renames a damaged file out of the
 * way. setDataFolder closes the preference store before it switches folders. The simulated
 * failure, one atomic, stops writeFile and is read by the preference store too.
 */
#include "engine/storage/Storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/DataDir.h"

namespace hy::prefs::detail {
void folderChanging();
}

namespace hy::storage {
namespace {
std::atomic<WriteResult> gSimulated{WriteResult::Ok};

WriteResult fromErrno(int e) {
    switch (e) {
        case ENOSPC:
#ifdef EDQUOT
        case EDQUOT:
#endif
            return WriteResult::NoSpace;
        case EROFS:
        case EACCES:
        case EPERM:
            return WriteResult::ReadOnly;
        default:
            return WriteResult::Failed;
    }
}

std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}
}  // namespace

std::string dataFolder() { return platform::dataDir(); }

void setDataFolder(const std::string& path) {
    prefs::detail::folderChanging();
    platform::setDataDir(path);
}

std::string dataPath(std::string_view name) { return dataFolder() + std::string(name); }

WriteResult writeFile(const std::string& path, std::string_view data) {
    if (gSimulated != WriteResult::Ok) return gSimulated;
    std::string tmp = path + ".new";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fromErrno(errno);
    // Takes the error as an argument, so errno is read before close and unlink can overwrite it.
    auto fail = [&](int e) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return fromErrno(e);
    };
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        // A write may take part of the data; the loop goes on from there.
        done += size_t(n);
    }
    // Without this flush the rename could reach the disk before the data and leave an empty file
    // after a crash.
    if (::fsync(fd) != 0) return fail(errno);
    // The descriptor must not be closed a second time, so this path does without fail().
    if (::close(fd) != 0) {
        int e = errno;
        ::unlink(tmp.c_str());
        return fromErrno(e);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        int e = errno;
        ::unlink(tmp.c_str());
        return fromErrno(e);
    }
    // The rename itself reaches the disk with the folder.
    int dfd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place, so a failure here does not change the result.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return WriteResult::Ok;
}

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file is not bad: it yields an empty string, not nullopt.
    if (in.bad()) return std::nullopt;
    return ss.str();
}

bool fileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

std::string setAside(const std::string& path) {
    if (!fileExists(path)) return "";
    for (int n = 1; n < 10000; ++n) {
        std::string to = path + ".damaged-" + std::to_string(n);
        // rename would replace an existing file, so the first free number is taken: with -1 there,
        // -2.
        if (fileExists(to)) continue;
        if (::rename(path.c_str(), to.c_str()) == 0) return to;
        log::error("Could not set aside the damaged file {}: {}", path, std::strerror(errno));
        return "";
    }
    return "";
}

namespace testing {
void simulateWriteFailure(WriteResult failure) { gSimulated = failure; }
WriteResult simulatedWriteFailure() { return gSimulated; }
}  // namespace testing

}  // namespace hy::storage
