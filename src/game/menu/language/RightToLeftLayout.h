#pragma once
#include "engine/scene/Component.h"

/// Lays the screens under its object out right to left while the stored language is written that way
/// (Arabic): each time it is enabled, it mirrors them when the language's direction differs from the one
/// they are laid out for, so that a language picked in the menu takes effect when the menu's canvas is
/// shown again.
class RightToLeftLayout : public hy::Component {
public:
    /// Whether a language (an index of "LanguageSet") is written right to left.
    static bool rightToLeft(int language);
    /// Whether the screens are laid out right to left now.
    bool mirrored() const { return mirrored_; }

    void onEnable() override;

private:
    bool mirrored_ = false;
};
