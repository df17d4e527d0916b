/*
 * Sends log text to stderr through one spdlog logger, made on first use. The templates in the
 * header decide whether a routine line is wanted; write does not ask again. Errors are also
 * counted and the last one is kept.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <mutex>

namespace hy::log {
namespace {
std::atomic<bool> gEnabled{true};
std::atomic<bool> gVerbose{false};
std::atomic<int> gErrors{0};
std::mutex gLastMutex;
std::string gLast;

spdlog::logger& logger() {
    static auto l = [] {
        auto s = spdlog::stderr_color_st("haulyard");
        s->set_pattern("%^%l%$ %v");
        // The default level of spdlog is info, which would drop debug lines.
        s->set_level(spdlog::level::debug);
        return s;
    }();
    return *l;
}
std::mutex gWriteMutex;
}  // namespace

void setEnabled(bool on) { gEnabled = on; }
bool enabled() { return gEnabled || gVerbose; }
void setVerbose(bool on) { gVerbose = on; }
bool verbose() { return gVerbose; }

void write(Level level, std::string_view text) {
    // The logger is the single-threaded kind (_st), so this lock is what keeps writes from several
    // threads apart.
    std::lock_guard lock(gWriteMutex);
    switch (level) {
        case Level::Debug:
            // Passed as an argument, so braces in the text are not read as a format.
            logger().debug("{}", text);
            break;
        case Level::Info:
            logger().info("{}", text);
            break;
        case Level::Warn:
            logger().warn("{}", text);
            break;
        case Level::Error:
            ++gErrors;
            {
                std::lock_guard l2(gLastMutex);
                gLast = std::string(text);
            }
            logger().error("{}", text);
            break;
    }
}

int errorCount() { return gErrors; }
void resetErrorCount() { gErrors = 0; }
std::string lastError() {
    std::lock_guard l(gLastMutex);
    return gLast;
}

}  // namespace hy::log

namespace hy {
void notBuiltAt(const char* function) { log::error("not built in this version: {}", function); }
}  // namespace hy
