/*
 * Polls the built-in consent service on each update to show or hide its panel, and hands the
 * player's choice back to that service.
 */
#include "game/startup/ConsentForm.h"

#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "game/levels/Show.h"
#include "game/startup/StartupKeys.h"
#include "services/Consent.h"

void ConsentForm::onUpdate() {
    auto* c = hy::services::builtInConsent();
    bool showing = c && c->formShowing();
    if (Panel && Panel->activeSelf() != showing) Panel->setActive(showing);
}

void ConsentForm::Allow() { answer(true); }
void ConsentForm::Decline() { answer(false); }

void ConsentForm::answer(bool agreed) {
    auto* c = hy::services::builtInConsent();
    if (!c || !c->formShowing()) return;
    // The answer is stored as 1 or 2, so that 0 can still mean that none was given.
    hy::prefs::setInt(StartupKeys::ConsentAnswer, agreed ? 1 : 2);
    setShown(Panel, false);
    c->answerForm(agreed);
}
