/*
 * Turns colours into the hex text kept in character records and back; the writer leaves out the
 * "#" that the parser demands, so callers add it.
 */
#include "game/character/ColorText.h"

#include <cctype>
#include <cmath>

namespace Garbel {

std::string colorToHex(const hy::Color& c) {
    // Clamped first, so each value fits two digits: 0.5 gives 127.5, rounded to 128 and written
    // "80", while 1.7 gives "FF".
    auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    static const char* digits = "0123456789ABCDEF";
    std::string s;
    for (int b : {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}) {
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

std::optional<hy::Color> parseHtmlColor(const std::string& text) {
    if (text.size() < 2 || text[0] != '#') return std::nullopt;
    std::string h = text.substr(1);
    for (char ch : h)
        if (!std::isxdigit(static_cast<unsigned char>(ch))) return std::nullopt;
    auto hex = [](char ch) {
        return std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0' : std::toupper(ch) - 'A' + 10;
    };
    // Alpha starts at 1, so the forms without alpha digits are opaque.
    float v[4] = {1, 1, 1, 1};
    if (h.size() == 3 || h.size() == 4) {
        // A single digit stands for itself doubled: "8" is 8 * 17 = 136, the same as "88".
        for (size_t i = 0; i < h.size(); ++i) v[i] = float(hex(h[i]) * 17) / 255.f;
    } else if (h.size() == 6 || h.size() == 8) {
        for (size_t i = 0; i < h.size() / 2; ++i) v[i] = float(hex(h[2 * i]) * 16 + hex(h[2 * i + 1])) / 255.f;
    } else {
        return std::nullopt;
    }
    return hy::Color(v[0], v[1], v[2], v[3]);
}

}  // namespace Garbel
