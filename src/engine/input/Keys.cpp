/*
 * Supplies the short label for each key, as shown on key caps. The labels sit in one table indexed
 * by Key, which is built on the first call to keyName() and only read after that.
 */
#include "engine/input/Keys.h"

#include <array>

namespace hy::input {
namespace {
// Entries that are not set stay empty strings, so a key without a label yields "".
struct KeyNames {
    std::array<std::string, size_t(Key::Count)> cap;  // short, for key caps
};

const KeyNames& names() {
    // The lambda runs once, when names() is first called; later calls return the same table.
    static const KeyNames n = [] {
        KeyNames k;
        auto set = [&](Key key, std::string cap) { k.cap[size_t(key)] = std::move(cap); };
        // Counts up from the first key of each run, so letters, digits and function keys must be
        // contiguous in Key: A + 2 gets "C".
        for (int i = 0; i < 26; ++i) set(Key(int(Key::A) + i), std::string(1, char('A' + i)));
        for (int i = 0; i < 10; ++i) {
            set(Key(int(Key::Num0) + i), std::string(1, char('0' + i)));
            set(Key(int(Key::Keypad0) + i), "Num " + std::to_string(i));
        }
        // Labels start at 1 while i starts at 0, so F1 + 11 gets "F12".
        for (int i = 0; i < 12; ++i) set(Key(int(Key::F1) + i), "F" + std::to_string(i + 1));
        set(Key::Space, "Space");
        set(Key::Enter, "Enter");
        set(Key::Escape, "Esc");
        set(Key::Backspace, "⌫");
        set(Key::Tab, "Tab");
        set(Key::Left, "←");
        set(Key::Right, "→");
        set(Key::Up, "↑");
        set(Key::Down, "↓");
        set(Key::LeftShift, "Shift");
        set(Key::RightShift, "R Shift");
        set(Key::LeftControl, "Ctrl");
        set(Key::RightControl, "R Ctrl");
        set(Key::LeftAlt, "Alt");
        set(Key::RightAlt, "R Alt");
        set(Key::Insert, "Ins");
        set(Key::Delete, "Del");
        set(Key::Home, "Home");
        set(Key::End, "End");
        set(Key::PageUp, "PgUp");
        set(Key::PageDown, "PgDn");
        set(Key::Minus, "-");
        set(Key::Equals, "=");
        set(Key::LeftBracket, "[");
        set(Key::RightBracket, "]");
        set(Key::Backslash, "\\");
        set(Key::Semicolon, ";");
        set(Key::Quote, "'");
        set(Key::BackQuote, "`");
        set(Key::Comma, ",");
        set(Key::Period, ".");
        set(Key::Slash, "/");
        set(Key::KeypadEnter, "Num Enter");
        set(Key::KeypadPlus, "Num +");
        set(Key::KeypadMinus, "Num -");
        set(Key::KeypadMultiply, "Num *");
        set(Key::KeypadDivide, "Num /");
        set(Key::KeypadPeriod, "Num .");
        return k;
    }();
    return n;
}

}  // namespace

std::string keyName(Key k) {
    // Keeps None and values outside the enum from indexing the table.
    if (int(k) <= 0 || int(k) >= int(Key::Count)) return "";
    return names().cap[size_t(k)];
}

}  // namespace hy::input
