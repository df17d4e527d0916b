/*
 * Holds the text of an editable field and its focus, and edits it from the keyboard. Activation
 * gives focus; each update then handles selection keys, typed characters and the ways to lose
 * focus, in that order. New text passes through a filter that judges it as an addition to the
 * current text, so the current text has to be brought up to date before the filter runs. The
 * update ends by copying the state to the text, selection and placeholder objects, so they show
 * the same frame's edits.
 */
#include "engine/ui/InputField.h"

#include <cctype>

#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"

namespace hy {

namespace {
/// Splits UTF-8 into characters.
std::vector<std::string> chars(std::string_view s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = (unsigned char)s[i];
        // The first byte tells the length: 0xC3 starts a two-byte character. A stray continuation
        // byte counts as one character, and a sequence cut off at the end is kept as the bytes
        // that remain.
        size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        out.emplace_back(s.substr(i, std::min(n, s.size() - i)));
        i += n;
    }
    return out;
}
}  // namespace

std::string InputField::filter(std::string_view in) const {
    std::string out;
    // The limit counts characters, not bytes, and includes those already in the field.
    int count = int(chars(text_).size());
    bool hasDot = text_.find('.') != std::string::npos;
    for (auto& ch : chars(in)) {
        unsigned char c = (unsigned char)ch[0];
        if (ch.size() == 1 && (c < 0x20 || c == 0x7F)) continue;
        bool ok = true;
        switch (contentType) {
            case ContentType::Standard:
                break;
            case ContentType::IntegerNumber:
                ok = std::isdigit(c) || (c == '-' && count == 0 && out.empty());
                break;
            case ContentType::DecimalNumber:
                // A minus is taken only as the field's first character, and only one dot is
                // allowed: "1.5.2" put into an empty field becomes "1.52".
                ok = std::isdigit(c) || (c == '-' && count == 0 && out.empty()) || (c == '.' && !hasDot);
                if (c == '.') hasDot = true;
                break;
            case ContentType::Alphanumeric:
                ok = ch.size() == 1 && std::isalnum(c);
                break;
            case ContentType::Name:
                ok = ch.size() > 1 || std::isalpha(c) || c == ' ' || c == '\'' || c == '-';
                break;
        }
        if (!ok) continue;
        if (characterLimit > 0 && count >= characterLimit) break;
        out += ch;
        ++count;
    }
    return out;
}

void InputField::setText(std::string t, bool notify) {
    std::string old = text_;
    // Cleared first because the filter counts what is in `text_`; otherwise the old text would use
    // up the character limit and its dot would bar a new one.
    text_.clear();
    text_ = filter(t);
    if (notify && text_ != old) onValueChanged(text_);
}

void InputField::activate() {
    if (!isInteractable()) return;
    focused_ = true;
    // A press during this same frame does not take the focus away again (see onUpdate).
    focusFrame_ = int(time::frameCount());
}

void InputField::deactivate() {
    // The guard makes onEndEdit fire once per focus. It is called last, so a handler finds the
    // field already unfocused and may activate it again.
    if (!focused_) return;
    focused_ = false;
    allSelected_ = false;
    onEndEdit(text_);
}

void InputField::selectAll() { allSelected_ = focused_ && !text_.empty(); }

void InputField::clear() {
    allSelected_ = false;
    setText("");
    activate();
}

void InputField::onPointerClick(const PointerEvent&) { activate(); }

void InputField::onDisable() {
    Selectable::onDisable();
    allSelected_ = false;
    // Disabling a focused field ends its edit too, so listeners still get the text.
    if (focused_) {
        focused_ = false;
        onEndEdit(text_);
    }
}

void InputField::onUpdate() {
    Selectable::onUpdate();
    if (focused_) {
        using input::Key;
        // Held, or let go this frame: a quick chord can press and release Ctrl and A between two frames.
        auto held = [](Key k) { return input::key(k) || input::keyUp(k); };
        const bool control = held(Key::LeftControl) || held(Key::RightControl);
        if (control && input::keyDown(Key::A)) selectAll();
        if (input::keyDown(Key::Left) || input::keyDown(Key::Right) || input::keyDown(Key::Home) ||
            input::keyDown(Key::End))
            allSelected_ = false;
        std::string typed = input::textTyped();
        if (allSelected_ && (!typed.empty() || input::keyDown(Key::Delete))) {
            // The selection goes: a Backspace or Delete only takes it away, a character takes its place.
            allSelected_ = false;
            if (!typed.empty() && typed[0] == '\b') typed.erase(0, 1);
            setText("");
        }
        if (!typed.empty()) {
            std::string next = text_;
            std::string add;
            // Characters and backspaces are played in order. With "ab" in the field and "c",
            // backspace, "d" typed, c joins `next` and is removed again, d waits in `add`, and the
            // result is "abd". A backspace removes a whole character, however many bytes it has.
            for (auto& ch : chars(typed)) {
                if (ch == "\b") {
                    next += add;
                    add.clear();
                    auto cs = chars(next);
                    if (!cs.empty()) next.resize(next.size() - cs.back().size());
                } else {
                    add += ch;
                }
            }
            std::string old = text_;
            // The deletions must be in place before filtering: with a limit of 3 and "abc", a
            // backspace followed by d leaves "ab", so d fits and gives "abd".
            text_ = next;
            text_ += filter(add);
            if (text_ != old) onValueChanged(text_);
        }
        if (input::keyDown(input::Key::Enter) || input::keyDown(input::Key::KeypadEnter) ||
            input::keyDown(input::Key::Escape)) {
            // Escape ends the edit just as Enter does, keeping what was typed.
            deactivate();
        } else if (int(time::frameCount()) != focusFrame_) {
            for (auto& s : input::pointerSamples())
                if (s.phase == input::PointerPhase::Down) {
                    auto target = ui::pressTargetAt(s.position);
                    // Several presses in one frame are harmless, as a second deactivate returns at
                    // once.
                    if (target != objectRef()) deactivate();
                }
        }
    }
    if (auto t = textComponent.tryGet()) {
        // The caret shows for the first half of each second and is part of the displayed string
        // only, never of `text_`.
        bool caret = focused_ && !allSelected_ && std::fmod(time::unscaledTime(), 1.0) < 0.5;
        t->text = text_ + (caret ? "|" : "");
    }
    if (auto sel = selection.tryGet()) {
        if (sel->activeSelf() != allSelected_) sel->setActive(allSelected_);
        if (auto t = textComponent.tryGet(); allSelected_ && t) {
            RectTransform& r = ui::rectOf(*sel);
            const float w = t->shownSize().x + 8;
            if (r.sizeDelta.x != w) r.sizeDelta.x = w;
        }
    }
    // Focusing an empty field already hides the placeholder, before anything is typed.
    if (auto p = placeholder.tryGet()) p->object().setActive(text_.empty() && !focused_);
}

}  // namespace hy
