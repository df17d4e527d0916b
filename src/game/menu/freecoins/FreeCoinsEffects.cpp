/*
 * Runs a coin text up from the number it shows and settles on the real balance, and hides
 * short-lived objects after a delay.
 */
#include "game/menu/freecoins/FreeCoinsEffects.h"

#include <charconv>

#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"
#include "game/menu/MenuKeys.h"
#include "game/menu/Wallet.h"

using namespace hy;

void CoinAddingAnimMenu::onEnable() {
    if (CoindAddingSoundd) CoindAddingSoundd->setActive(true);
    auto t = object().get<Text>();
    Score = 0;
    // The widget's own text gives the start: "500" makes 501 the first number shown. Text that is
    // no number leaves Score at 0.
    if (t) {
        std::from_chars(t->text.data(), t->text.data() + t->text.size(), Score);
        t->text.clear();
    }
    running_ = start(ScoreUpdater());
    invoke(&CoinAddingAnimMenu::DelayDisable, 2);
}

Routine CoinAddingAnimMenu::ScoreUpdater() {
    for (;;) {
        ++Score;
        if (auto t = object().get<Text>()) t->text = std::to_string(Score);
        co_await seconds(0.01f);
    }
}

void CoinAddingAnimMenu::DelayDisable() {
    if (CoindAddingSoundd) CoindAddingSoundd->setActive(false);
    if (auto t = object().get<Text>()) t->text = std::to_string(wallet::coins());
    stopRoutine(running_);
    setEnabled(false);
}

void DisableObjecta::onEnable() { invoke(&DisableObjecta::DisableObjects, 2.5f); }
// An object hidden early drops its pending call, so that the call cannot cut a later showing
// short.
void DisableObjecta::onDisable() { cancelInvoke(&DisableObjecta::DisableObjects); }
void DisableObjecta::DisableObjects() { object().setActive(false); }
