#pragma once
#include <memory>
#include <vector>

#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include "engine/core/Math.h"

namespace hy {
class Object;
class Light;
class AudioSource;
class AudioClip;
class Material;
class Renderer;
}  // namespace hy

/// One rotating or flashing beacon of a light bar.
class CopLight : public hy::Component {
public:
    /// Degrees added to its heading at the first frame.
    float Offset = 0;
    bool rotation = false;
    bool flickering = false;
    /// Written by the light bar: true in siren mode 2 (read by nothing here).
    bool flicker = false;
    float delayFlicker = 0;
    float speedFlicker = 0.4f;
    hy::Ref<hy::Light> testLight;

    void onStart() override;

private:
    hy::Routine Flashing();
};

/// A light bar of turning beacons with one button that both sounds the horn (held) and cycles three siren
/// modes (tapped): off, beacons turning, beacons turning fast with the second siren. Key F works too.
class LightManager : public hy::Component {
public:
    static inline hy::Ref<LightManager> instance;

    hy::List<hy::Ref<CopLight>> LightList;
    float rotationsPerMinute = 50, rotationsPerMinute2 = 70;
    float downTime = 0, upTime = 0, pressTime = 0;
    /// Seconds a press must last to count as a hold.
    float countDown = 0.2f;
    bool horn = false;
    /// 0 idle after a hold, 1 a press being timed, 2 a held sound playing, 3 a tap handled.
    float mode = 0;
    int sirenMode = 0;
    std::vector<hy::Ref<hy::Light>> lights;
    hy::Ref<hy::Object> lightParent;
    hy::Ref<hy::AudioSource> Sound;
    std::shared_ptr<hy::AudioClip> Siren1, Siren2, Horn;
    bool keyDown = false, keyup = false;

    /// The button went down, and up.
    void pressed();
    void released();

    void onCreate() override;
    void onEnable() override { instance = this; }
    void onStart() override;
    void onUpdate() override;

private:
    void loop(const std::shared_ptr<hy::AudioClip>& clip);
    void lightsOn(bool on);
};

/// Red and blue lamps that take turns, with the light bar's materials swapped to match.
class PoliceLightSimulation : public hy::Component {
public:
    std::vector<hy::Ref<hy::Light>> redLights;
    hy::Color Color1{1, 0, 0, 1};
    std::vector<hy::Ref<hy::Light>> blueLights;
    hy::Color Color2{0, 0, 1, 1};
    float flashInterval = 0.5f;
    hy::Ref<hy::Renderer> lightsRenderer;
    std::shared_ptr<hy::Material> redOnMaterial, redOffMaterial, blueOnMaterial, blueOffMaterial;
    bool isRedLightsOn = false, isBlueLightsOn = false;
    float timer = 0;
    bool redTemp = false, bluetemp = false;
    int Lightintensity = 3;

    void onUpdate() override;
};

/// Two objects that blink in turn every half second while active.
class BurningLights : public hy::Component {
public:
    hy::List<hy::Ref<hy::Object>> Lights;
    void onEnable() override;

private:
    hy::Routine Policelights();
};

/// The highlights of the turn-indicator and hazard buttons: a second tap clears, another button switches.
class indicatorSystem : public hy::Component {
public:
    int counter_L = 0, counter_R = 0, counter_H = 0;
    hy::Ref<hy::Object> highlighted_L, highlighted_R;

    void highlight_L();
    void highlight_R();
    void Hazard();

private:
    /// A tap on the button counted by `counter`: the other counts start again, `first` shows and `second`
    /// shows or hides; the second tap in a row hides both highlights.
    void tapped(int& counter, const hy::Ref<hy::Object>& first, const hy::Ref<hy::Object>& second, bool secondShown);
};
