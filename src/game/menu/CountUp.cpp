/*
 * Runs the routine that redraws a coin count once a frame until its duration has passed, then
 * writes the exact end value and stops the coin sound.
 */
#include "game/menu/CountUp.h"

#include <string>

#include "engine/scene/Time.h"
#include "engine/ui/Text.h"
#include "game/levels/AudioManager.h"
#include "game/menu/MenuKeys.h"

using namespace hy;

Routine countCoinsUp(const Ref<Text>& label, int from, int to, float duration, float& timer) {
    // The label and timer are references kept across frames, so both must outlive the routine.
    double began = time::time();
    timer = 0;
    while (timer < duration) {
        timer = float(time::time() - began);
        if (label) label->text = std::to_string(countUpValue(from, to, timer, duration));
        co_await nextFrame();
    }
    if (label) label->text = std::to_string(to);
    if (auto a = AudioManager::instance) a->Stop(MenuSounds::Coins);
}
