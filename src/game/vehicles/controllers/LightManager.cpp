/*
 * Drives a vehicle's light bar and siren, along with paired lamps, a blinking pair of objects and
 * the highlights of indicator buttons. LightManager combines key F with the flags set by pressed
 * and released, and its onUpdate sorts each press into a tap, which advances sirenMode, or a hold,
 * which plays a sound until release. sirenMode then decides how the collected CopLight beacons
 * move, while a beacon's flashing runs in its own routine. The other components keep their own
 * state and do not depend on the light bar.
 */
#include "game/vehicles/controllers/LightManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "game/levels/Show.h"

using namespace hy;

// ---- A beacon --------------------------------------------------------------------------------------------

void CopLight::onStart() {
    // Added to the heading once, so beacons with different offsets stay that far apart while
    // turning at the same rate.
    object().transform().rotate({0, Offset, 0});
    testLight = object().get<Light>();
    start(Flashing());
}

// flickering is read once, when the routine starts, so setting it later starts nothing. With
// speedFlicker at 0.4 the light is dark for 0.4 s and lit for 0.4 s, and the first dark phase
// begins delayFlicker + 0.4 s after the start.
Routine CopLight::Flashing() {
    if (!flickering) co_return;
    co_await seconds(delayFlicker);
    co_await seconds(speedFlicker);
    for (;;) {
        if (testLight) testLight->intensity = 0;
        co_await seconds(speedFlicker);
        if (testLight) testLight->intensity = 3;
        log::info("Flicker");
        co_await seconds(speedFlicker);
    }
}

// ---- The light bar ---------------------------------------------------------------------------------------

void LightManager::onCreate() {
    instance = this;
    Sound = object().get<AudioSource>();
}

void LightManager::onStart() {
    LightList.clear();
    for (auto& c : object().getAllInChildren<CopLight>(true)) LightList.push_back(c);
    log::info("{}", LightList.count());
    // Without a lightParent the list is empty and lightsOn has nothing to switch.
    lights = lightParent ? lightParent->getAllInChildren<Light>(true) : std::vector<Ref<Light>>{};
    lightsOn(false);
}

void LightManager::pressed() {
    keyDown = true;
    keyup = false;
    log::info("keydown=true");
}

// keyup stays set until onUpdate uses it for a tap or the end of a hold, so a release between two
// frames is not lost.
void LightManager::released() {
    keyDown = false;
    keyup = true;
}

void LightManager::lightsOn(bool on) {
    for (auto& l : lights)
        if (l) l->setEnabled(on);
}

// The horn and both sirens share one source, so starting a clip replaces the one playing; whoever
// interrupts a siren has to start it again.
void LightManager::loop(const std::shared_ptr<AudioClip>& clip) {
    if (!Sound) return;
    Sound->clip = clip;
    Sound->loop = true;
    Sound->play();
}

void LightManager::onUpdate() {
    const float dt = time::deltaTime();
    const float now = float(time::time());
    // 1: the beacons.
    if (sirenMode == 1 || sirenMode == 2) {
        const float rpm = sirenMode == 1 ? rotationsPerMinute : rotationsPerMinute2;
        for (auto& c : LightList) {
            if (!c) continue;
            // One turn a minute is 6 degrees a second: at 50 rpm that is 300 degrees a second, or
            // 6 degrees in a 0.02 s frame.
            if (c->rotation)
                c->object().transform().rotate({0, rpm * 6 * dt, 0});
            else if (c->flickering)
                c->flicker = sirenMode == 2;
        }
    }
    const bool down = input::keyDown(input::Key::F) || keyDown;
    const bool up = input::keyUp(input::Key::F) || keyup;
    // 2: a press starts (a held button keeps moving the deadline, so only key F can become a hold).
    if (down && !horn) {
        // With countDown at 0.2, a press at 10.0 s sets the deadline to 10.2 s; a release seen
        // before then is a tap.
        downTime = now;
        mode = 1;
        pressTime = now + countDown;
    }
    // 3: a tap cycles the siren modes.
    if (up && !horn && mode == 1) {
        // This runs before the hold test and leaves mode at 3, so a release seen in the same frame
        // as the deadline still counts as a tap.
        keyup = false;
        sirenMode += 1;
        // The modes run 0, 1, 2 and back to 0. Only the wrap has a siren to stop, since mode 1
        // starts no sound.
        if (sirenMode > 2) {
            sirenMode = 0;
            if (Sound) Sound->stop();
        }
        horn = false;
        mode = 3;
        if (sirenMode == 2) {
            log::info("You clicked twice!");
            loop(Siren2);
            lightsOn(true);
        } else if (sirenMode == 1) {
            log::info("You clicked once!");
            lightsOn(true);
        } else {
            log::info("Resetting lightmode");
            lightsOn(false);
        }
    }
    // 4: a hold sounds the horn, or the first siren while the lights are on.
    if (now >= pressTime && mode == 1) {
        horn = true;
        // Leaving mode 1 makes the sound start once per hold instead of again every frame.
        mode = 2;
        if (sirenMode == 0) {
            loop(Horn);
            log::info("Horn");
        } else {
            loop(Siren1);
            log::info("2nd siren");
        }
    }
    // 5: the hold ends.
    if (up && horn && mode == 2) {
        keyup = false;
        horn = false;
        if (Sound) Sound->stop();
        log::info("Horn off");
        mode = 0;
        // Siren1 took over the source during the hold, so mode 2 needs its own siren restarted;
        // modes 0 and 1 go back to silence.
        if (sirenMode == 2) {
            loop(Siren2);
            log::info("2nd siren");
        }
    }
}

// ---- Red and blue lamps ----------------------------------------------------------------------------------

void PoliceLightSimulation::onUpdate() {
    timer += time::deltaTime();
    if (timer >= flashInterval) {
        timer = 0;
        isRedLightsOn = !isRedLightsOn;
        isBlueLightsOn = !isBlueLightsOn;
        // The lamps are written every frame but the materials only after a flip; these flags mark
        // a swap that is still due.
        redTemp = bluetemp = true;
    }
    for (auto& l : redLights) {
        if (!l) continue;
        l->color = isRedLightsOn ? Color1 : Color(0, 0, 0, 1);
        l->intensity = isRedLightsOn ? float(Lightintensity) : 0.f;
        log::debug("Setting intensity of red{}", l->intensity);
    }
    for (auto& l : blueLights) {
        if (!l) continue;
        l->color = isBlueLightsOn ? Color2 : Color(0, 0, 0, 1);
        l->intensity = isBlueLightsOn ? float(Lightintensity) : 0.f;
        log::debug("Setting intensity of blue{}", l->intensity);
    }
    if (!lightsRenderer) return;
    auto materials = lightsRenderer->sharedMaterials();
    // Slot 0 is left alone. Red needs at least two slots and blue three; with fewer, the flag
    // stays set and the swap waits.
    if (redTemp && materials.size() > 1) {
        materials[1] = isRedLightsOn ? redOnMaterial : redOffMaterial;
        log::debug("{}", isRedLightsOn ? "Red on " : "Red off ");
        redTemp = false;
    }
    if (bluetemp && materials.size() > 2) {
        materials[2] = isBlueLightsOn ? blueOnMaterial : blueOffMaterial;
        log::debug("{}", isBlueLightsOn ? "blue on " : "blue off ");
        bluetemp = false;
    }
    lightsRenderer->setSharedMaterials(materials);
}

// ---- Blinking pairs and the indicator buttons ------------------------------------------------------------

void BurningLights::onEnable() { start(Policelights()); }

// The first object shows at once, the second from 0.5 s, the first again from 1.0 s. The count is
// checked only at the start, so the list must keep its two entries while this runs.
Routine BurningLights::Policelights() {
    if (Lights.count() < 2) co_return;
    setShown(Lights[0], true);
    setShown(Lights[1], false);
    for (bool first = false;; first = !first) {
        co_await seconds(0.5f);
        setShown(Lights[0], first);
        setShown(Lights[1], !first);
    }
}

// `counter` must be one of the three members, because it is spared from the reset by its address.
// Two taps on the left button count 1 (left shown), then 2 (both hidden, count back to 0), so a
// third tap shows it again; left then right leaves only the right shown.
void indicatorSystem::tapped(int& counter, const Ref<Object>& first, const Ref<Object>& second, bool secondShown) {
    for (int* c : {&counter_L, &counter_R, &counter_H})
        if (c != &counter) *c = 0;
    counter += 1;
    setShown(first, true);
    setShown(second, secondShown);
    if (counter >= 2) {
        setShown(highlighted_L, false);
        setShown(highlighted_R, false);
        counter = 0;
    }
}

void indicatorSystem::highlight_L() { tapped(counter_L, highlighted_L, highlighted_R, false); }
void indicatorSystem::highlight_R() { tapped(counter_R, highlighted_R, highlighted_L, false); }
void indicatorSystem::Hazard() { tapped(counter_H, highlighted_L, highlighted_R, true); }
