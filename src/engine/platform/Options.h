#pragma once
#include <string>

namespace hy::platform {

/// What the command line chose.
struct Options {
    /// Where preferences and saves go; the user's standard data folder when empty.
    std::string dataDir;
    /// Window or render size; 0 = default.
    int width = 0, height = 0;
    /// Keeps routine log lines on even when the game switches logging off.
    bool verbose = false;
};

/// Parses `--help`, `--data-dir DIR`, `--size WxH` and `--verbose`. Returns -1 to go on; otherwise the
/// process should exit with the returned status (0 after --help, non-zero after a bad option, which is
/// reported on one line).
int parseOptions(int argc, char** argv, Options& out, const std::string& programName = "haulyard");

/// Reads "WxH" into width and height; false when it is not two positive whole numbers.
bool parseSize(const std::string& text, int& width, int& height);

}  // namespace hy::platform
