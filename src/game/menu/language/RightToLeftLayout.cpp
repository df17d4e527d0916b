/*
 * Flips the screens under its object only when the stored language's direction has changed,
 * because a second flip undoes the first.
 */
#include "game/menu/language/RightToLeftLayout.h"

#include "engine/scene/Object.h"
#include "engine/ui/Layout.h"
#include "game/menu/language/Translations.h"

using namespace hy;

bool RightToLeftLayout::rightToLeft(int language) { return language == 1; }

void RightToLeftLayout::onEnable() {
    bool want = rightToLeft(i18n::currentLanguage());
    if (want == mirrored_) return;
    ui::mirrorHorizontally(object());
    mirrored_ = want;
}
