/*
 * Accepts only plain http and https addresses and starts the desktop's opener on them as a child
 * process with its standard streams on /dev/null. A detached thread waits for that child, so the
 * caller is not held up and no zombie process is left.
 */
#include "engine/platform/Browser.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace hy::platform {

bool browsableAddress(std::string_view url) {
    std::string_view rest;
    if (url.starts_with("https://"))
        rest = url.substr(8);
    else if (url.starts_with("http://"))
        rest = url.substr(7);
    else
        return false;
    if (rest.empty() || rest.front() == '/') return false;
    // The cast matters where char is signed: bytes from 0x80 up would compare as negative and be
    // refused as control characters.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    return true;
}

bool openInBrowser(const std::string& url) {
    if (!browsableAddress(url)) return false;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    std::string program = "xdg-open", address = url;
    char* args[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    int failed = posix_spawnp(&pid, "xdg-open", &files, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&files);
    if (failed) return false;
    // The opener returns once the browser has the address; its exit is collected off the main thread.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace hy::platform
