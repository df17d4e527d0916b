/*
 * Runs an emergency light bar by swapping a lit and an unlit child object on each lamp while
 * `play` is set. onStart has to come first, since it sorts the lamps' children into the lists that
 * flicker and StopSiren switch. After that PlaySiren and StopSiren set `play` and the sound, and
 * onLateUpdate turns two timers into calls to flicker. Delay decides from the scene and the
 * player's customization whether the bar starts or stops, and sets the on and off buttons to
 * match.
 */
#include "game/vehicles/controllers/SirenController.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "game/levels/GameManager.h"
#include "game/levels/Show.h"
#include "game/menu/Customizations.h"
#include "game/vehicles/controllers/AssignLightControls.h"

using namespace hy;

namespace {
void showAll(const List<Ref<Object>>& objects, bool on) {
    for (auto& o : objects) setShown(o, on);
}
// A lamp without that child yields an empty reference, so the lists keep one entry per lamp.
Ref<Object> child(const Ref<Object>& o, int i) { return o && o->childCount() > i ? o->child(i) : Ref<Object>(); }
}  // namespace

void SirenController::onEnable() {
    instance = this;
    if (!SirenAudio) SirenAudio = object().get<AudioSource>();
}

void SirenController::onStart() {
    lights1On.clear();
    lights1Off.clear();
    lights2On.clear();
    lights2Off.clear();
    for (auto& l : lights1) {
        lights1On.push_back(child(l, 0));
        lights1Off.push_back(child(l, 1));
    }
    for (auto& l : lights2) {
        lights2On.push_back(child(l, 0));
        lights2Off.push_back(child(l, 1));
    }
    // The two flags start opposite and flip together, so one group at a time has its turn.
    isRedLightsOn = true;
    isBlueLightsOn = false;
    if (play) PlaySiren();
}

void SirenController::onDisable() { setShown(trucBack, false); }

void SirenController::PlaySiren() {
    // Set before the audio check, so the lamps run even without a sound source.
    play = true;
    if (!SirenAudio) return;
    if (PoliceSiren)
        SirenAudio->play();
    else
        SirenAudio->stop();
}

void SirenController::StopSiren() {
    play = false;
    // With `play` false onLateUpdate no longer touches the lamps, so the strobe's last phase would
    // otherwise stay lit.
    showAll(lights1On, false);
    showAll(lights2On, false);
    showAll(lights1Off, true);
    showAll(lights2Off, true);
    if (SirenAudio) SirenAudio->stop();
}

void SirenController::onLateUpdate() {
    if (!play) return;
    timer += time::deltaTime();
    flickertimer += time::deltaTime();
    // Both timers restart at 0 and drop the excess, so periods round up to whole frames: with 0.03
    // s frames a 0.1 s flicker flips every 0.12 s.
    if (flickertimer >= flickerInterval) {
        flickertimer = 0;
        tempflashRed = !tempflashRed;
        tempflashBlue = !tempflashBlue;
    }
    if (timer >= flashInterval) {
        isRedLightsOn = !isRedLightsOn;
        isBlueLightsOn = !isBlueLightsOn;
        timer = 0;
    }
    if (isRedLightsOn)
        flicker(1, tempflashRed);
    else if (isBlueLightsOn)
        flicker(2, tempflashBlue);
}

void SirenController::flicker(int value, bool temp) {
    // The choices below treat whatever is not 1 as group 2, so other values must leave here.
    if (value != 1 && value != 2) return;
    const auto& activeOn = value == 1 ? lights1On : lights2On;
    const auto& activeOff = value == 1 ? lights1Off : lights2Off;
    const auto& otherOn = value == 1 ? lights2On : lights1On;
    const auto& otherOff = value == 1 ? lights2Off : lights1Off;
    showAll(activeOn, temp);
    showAll(activeOff, !temp);
    showAll(otherOn, false);
    showAll(otherOff, true);
}

void SirenController::Delay() {
    auto setButton = [](bool on) {
        if (!GameManager::instance || !AssignLightControls::instance) return;
        setShown(AssignLightControls::instance->onButton, on);
        setShown(AssignLightControls::instance->offButton, !on);
    };
    if (auto* scene = scenes::active(); scene && scene->buildIndex == 1) {
        PlaySiren();
        setButton(true);
        return;
    }
    auto gm = GameManager::instance;
    if (!gm || !gm->Player) return;
    auto look = gm->Player->get<Customizations>();
    if (!look) return;
    if (look->LightCustomization) {
        // Only the light set the vehicle has chosen answers; a bad choice answers nothing.
        const int chosen = look->SelectedLights;
        // With two light sets the valid choices are 0 and 1; a choice of 2 leaves siren and
        // buttons as they are.
        if (chosen < 0 || chosen >= look->Lights.count()) return;
        Ref<Object> set = look->Lights[size_t(chosen)];
        if (!set || set->get<SirenController>().get() != this) return;
        if (look->ActivateLightsByDefault) {
            PlaySiren();
            setButton(true);
        } else {
            StopSiren();
            setButton(false);
        }
    } else {
        StopSiren();
        setButton(false);
    }
}
