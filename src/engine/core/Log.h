#pragma once
#include <fmt/format.h>

#include <string>
#include <string_view>

namespace hy::log {

enum class Level { Debug, Info, Warn, Error };

/// Routine log lines can be switched off by the game; errors are always written.
void setEnabled(bool on);
bool enabled();
/// Keeps routine lines on even when the game switches logging off.
void setVerbose(bool on);
bool verbose();

void write(Level level, std::string_view text);

/// Number of errors logged since start (or since resetErrorCount).
int errorCount();
void resetErrorCount();
/// The last error text, for reports.
std::string lastError();

template <class... A>
void debug(fmt::format_string<A...> f, A&&... a) {
    if (enabled()) write(Level::Debug, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void info(fmt::format_string<A...> f, A&&... a) {
    if (enabled()) write(Level::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void warn(fmt::format_string<A...> f, A&&... a) {
    if (enabled()) write(Level::Warn, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void error(fmt::format_string<A...> f, A&&... a) {
    write(Level::Error, fmt::format(f, std::forward<A>(a)...));
}

}  // namespace hy::log

namespace hy {
/// Marks an operation that this build does not provide yet: logs an error naming it.
void notBuiltAt(const char* function);
}  // namespace hy
#define notBuilt() ::hy::notBuiltAt(__func__)
