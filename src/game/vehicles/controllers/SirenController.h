#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class AudioSource;
}  // namespace hy

/// An emergency light bar: two groups of lamps that take turns, each strobing while it is on, and the
/// siren sound. Each lamp object has its lit look as child 0 and its unlit look as child 1.
class SirenController : public hy::Component {
public:
    static inline hy::Ref<SirenController> instance;

    hy::List<hy::Ref<hy::Object>> lights1, lights2;
    /// Seconds each group stays on, and the strobe's half-period within it.
    float flashInterval = 0.5f;
    float flickerInterval = 0.1f;
    float timer = 0, flickertimer = 0;
    bool isRedLightsOn = false, isBlueLightsOn = false;
    bool tempflashRed = false, tempflashBlue = false;
    hy::List<hy::Ref<hy::Object>> lights1On, lights1Off, lights2On, lights2Off;
    /// The bar is running.
    bool play = true;
    /// Hidden when the bar is switched off.
    hy::Ref<hy::Object> trucBack;
    hy::Ref<hy::AudioSource> SirenAudio;
    /// The set has an audible siren; otherwise the bar runs silently.
    bool PoliceSiren = false;

    void PlaySiren();
    void StopSiren();
    /// The siren's delayed start, bound in scene data.
    void Delay();
    /// Shows group `value`'s strobe phase `temp` and the other group unlit.
    void flicker(int value, bool temp);

    void onEnable() override;
    void onStart() override;
    void onLateUpdate() override;
    void onDisable() override;
};
