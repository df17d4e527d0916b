/*
 * Chooses at most one message per update and shows the panel only while there is one; a failing
 * save takes precedence over the fresh start.
 */
#include "content/screens/SaveNotice.h"

#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"
#include "game/menu/language/Translations.h"

namespace hy::content {

void SaveNotice::onUpdate() {
    std::string message;
    if (!prefs::canSave()) {
        message = "Progress cannot be saved: the disk is full or read-only. Your last save is kept.";
    } else if (prefs::startedAfresh() && !afreshDone_) {
        message = "The settings file was damaged and has been kept aside; the game starts afresh.";
        // Real seconds, counted only while this message is the chosen one, so a spell of failing
        // saves holds the count.
        afreshShown_ += time::unscaledDeltaTime();
        if (afreshShown_ > 8) afreshDone_ = true;
    }
    if (label && !message.empty()) label->text = i18n::tr(message);
    if (panel && panel->activeSelf() != !message.empty()) panel->setActive(!message.empty());
}

}  // namespace hy::content
