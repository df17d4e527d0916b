#include "engine/input/Keys.h"

#include <array>
#include <cctype>

namespace hy::input {
namespace {
struct KeyNames {
    std::array<std::string, size_t(Key::Count)> cap;   // short, for key caps
    std::array<std::string, size_t(Key::Count)> full;  // long form accepted by keyFromName
};

const KeyNames& names() {
    static const KeyNames n = [] {
        KeyNames k;
        auto set = [&](Key key, std::string cap, std::string full = "") {
            k.cap[size_t(key)] = cap;
            k.full[size_t(key)] = full.empty() ? cap : full;
        };
        for (int i = 0; i < 26; ++i) set(Key(int(Key::A) + i), std::string(1, char('A' + i)));
        for (int i = 0; i < 10; ++i) {
            set(Key(int(Key::Num0) + i), std::string(1, char('0' + i)));
            set(Key(int(Key::Keypad0) + i), "Num " + std::to_string(i), "Keypad" + std::to_string(i));
        }
        for (int i = 0; i < 12; ++i) set(Key(int(Key::F1) + i), "F" + std::to_string(i + 1));
        set(Key::Space, "Space");
        set(Key::Enter, "Enter", "Return");
        set(Key::Escape, "Esc", "Escape");
        set(Key::Backspace, "⌫", "Backspace");
        set(Key::Tab, "Tab");
        set(Key::Left, "←", "Left");
        set(Key::Right, "→", "Right");
        set(Key::Up, "↑", "Up");
        set(Key::Down, "↓", "Down");
        set(Key::LeftShift, "Shift", "LeftShift");
        set(Key::RightShift, "R Shift", "RightShift");
        set(Key::LeftControl, "Ctrl", "LeftControl");
        set(Key::RightControl, "R Ctrl", "RightControl");
        set(Key::LeftAlt, "Alt", "LeftAlt");
        set(Key::RightAlt, "R Alt", "RightAlt");
        set(Key::Insert, "Ins", "Insert");
        set(Key::Delete, "Del", "Delete");
        set(Key::Home, "Home");
        set(Key::End, "End");
        set(Key::PageUp, "PgUp", "PageUp");
        set(Key::PageDown, "PgDn", "PageDown");
        set(Key::Minus, "-", "Minus");
        set(Key::Equals, "=", "Equals");
        set(Key::LeftBracket, "[", "LeftBracket");
        set(Key::RightBracket, "]", "RightBracket");
        set(Key::Backslash, "\\", "Backslash");
        set(Key::Semicolon, ";", "Semicolon");
        set(Key::Quote, "'", "Quote");
        set(Key::BackQuote, "`", "BackQuote");
        set(Key::Comma, ",", "Comma");
        set(Key::Period, ".", "Period");
        set(Key::Slash, "/", "Slash");
        set(Key::KeypadEnter, "Num Enter", "KeypadEnter");
        set(Key::KeypadPlus, "Num +", "KeypadPlus");
        set(Key::KeypadMinus, "Num -", "KeypadMinus");
        set(Key::KeypadMultiply, "Num *", "KeypadMultiply");
        set(Key::KeypadDivide, "Num /", "KeypadDivide");
        set(Key::KeypadPeriod, "Num .", "KeypadPeriod");
        return k;
    }();
    return n;
}

bool sameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i])) return false;
    return true;
}
}  // namespace

std::string keyName(Key k) {
    if (int(k) <= 0 || int(k) >= int(Key::Count)) return "";
    return names().cap[size_t(k)];
}

Key keyFromName(std::string_view name) {
    for (int i = 1; i < int(Key::Count); ++i)
        if (sameNoCase(names().cap[size_t(i)], name) || sameNoCase(names().full[size_t(i)], name)) return Key(i);
    return Key::None;
}

}  // namespace hy::input
