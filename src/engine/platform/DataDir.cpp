/*
 * Resolves the data folder on demand and caches it: the override first, else SDL's per-user
 * folder, else the working folder. The lookup that fills the cache also creates the folder.
 */
#include "engine/platform/DataDir.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace hy::platform {

namespace {
std::string gOverride;
std::string gCached;

std::string withSlash(std::string p) {
    if (!p.empty() && p.back() != '/') p += '/';
    return p;
}
}  // namespace

void setDataDir(const std::string& path) {
    gOverride = path.empty() ? std::string() : withSlash(path);
    // Without this, dataDir() would keep returning the folder resolved earlier.
    gCached.clear();
}

std::string dataDir() {
    if (!gCached.empty()) return gCached;
    std::string dir = gOverride;
    if (dir.empty()) {
        char* pref = SDL_GetPrefPath("Haulyard", "Haulyard");
        if (pref) {
            dir = pref;
            SDL_free(pref);
        } else {
            log::warn("No user data folder ({}); using the working folder", SDL_GetError());
            dir = "./";
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // A failure is only logged: the path is still cached and returned, so later calls do not try
    // again.
    if (ec) log::error("Cannot create the data folder '{}': {}", dir, ec.message());
    gCached = withSlash(dir);
    return gCached;
}

}  // namespace hy::platform
