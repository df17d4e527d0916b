/*
 * Turns the command line into an Options value and an exit status: parseOptions lets CLI11 fill
 * the plain fields, then hands the size text to parseSize.
 */
#include "engine/platform/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>

namespace hy::platform {

// Both numbers must use up their whole side of the x, so "1280x720" passes, while "1280x720x2"
// stops at the second x and fails. The outputs are written only after the last check, so a failure
// leaves the caller's values as they were.
bool parseSize(const std::string& text, int& width, int& height) {
    auto x = text.find_first_of("xX");
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    int w = 0, h = 0;
    auto a = std::from_chars(text.data(), text.data() + x, w);
    auto b = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
    if (a.ec != std::errc() || a.ptr != text.data() + x) return false;
    if (b.ec != std::errc() || b.ptr != text.data() + text.size()) return false;
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
    width = w;
    height = h;
    return true;
}

int parseOptions(int argc, char** argv, Options& out, const std::string& programName) {
    CLI::App app{"A driving game of work vehicles in a small town.", programName};
    std::string size;
    app.add_option("--data-dir", out.dataDir, "Folder for preferences and saves")->type_name("DIR");
    app.add_option("--size", size, "Window size, such as 1280x720")->type_name("WxH");
    app.add_flag("--verbose", out.verbose, "Keep routine log lines on");
    // CallForHelp derives from ParseError, so its handler has to come first, or --help would end
    // as an error with status 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(app.help().c_str(), stdout);
        return 0;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "%s: %s (see --help)\n", programName.c_str(), e.what());
        return 2;
    }
    if (!size.empty() && !parseSize(size, out.width, out.height)) {
        std::fprintf(stderr, "%s: --size wants WIDTHxHEIGHT in pixels, such as 1280x720, not '%s'\n",
                     programName.c_str(), size.c_str());
        return 2;
    }
    return -1;
}

}  // namespace hy::platform
