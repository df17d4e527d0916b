/*
 * Owns the one OpenAL device and context, and keeps the lists of sources and listeners that depend
 * on them. Opening an output closes the previous one, creates a context and then attaches the
 * registered sources; each frame, present updates them against a single listener pose. Closing
 * raises a generation number, by which clips can tell that their buffer ids belong to a device
 * that is gone. Volume and pause are kept apart from the device, so they outlast a reopening. The
 * macro below must come before alext.h, which declares the loopback functions only when it is
 * defined.
 */
#define AL_ALEXT_PROTOTYPES
#include "engine/audio/Audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Internal.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"

namespace hy::audio {

namespace {

class AudioSystem : public System {
public:
    int order() const override { return 500; }
    void present() override;
};

struct State {
    bool initialised = false;
    Output output = Output::None;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // Starts at 1, so it never equals the 0 that a clip holds before its first upload.
    uint64_t generation = 1;
    int loopbackFrequency = 48000;
    float master = 1;
    bool paused = false;
    std::vector<AudioSource*> sources;
    std::vector<Ref<AudioListener>> listeners;
    AudioSystem system;
};

State& state() {
    // Never destroyed: clips and sources held by other statics may still ask for it at exit.
    static State* s = new State;
    return *s;
}

// Sources let go first, while the context is still current, then the context is destroyed, and the
// device last. It also works with nothing open, in which case the generation still rises.
void closeDevice() {
    State& s = state();
    for (AudioSource* src : s.sources) src->dropDevice();
    if (s.context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(s.context);
    }
    if (s.device) alcCloseDevice(s.device);
    s.context = nullptr;
    s.device = nullptr;
    ++s.generation;
}

// Expects s.device to be open. On failure it leaves s.context null but the device open, for init
// to close.
bool makeContext(const ALCint* attrs) {
    State& s = state();
    s.context = alcCreateContext(s.device, attrs);
    if (!s.context || !alcMakeContextCurrent(s.context)) {
        if (s.context) alcDestroyContext(s.context);
        s.context = nullptr;
        return false;
    }
    // Distance fall-off is computed per source (see AudioSource), so the device only pans.
    alDistanceModel(AL_NONE);
    alDopplerFactor(0);
    // A new context starts at full gain, so a volume set earlier must be applied again.
    alListenerf(AL_GAIN, s.master);
    return true;
}

}  // namespace

bool init(Output out, int frequency) {
    State& s = state();
    closeDevice();
    // Set before anything can fail, so ensureInit does not retry a device that would not open;
    // only another call to init does.
    s.initialised = true;
    s.output = out;
    s.loopbackFrequency = frequency;
    runtime::addSystem(&s.system);
    if (out == Output::Default) {
        const char* drv = std::getenv("SDL_AUDIODRIVER");
        // Only the local choice changes to None; s.output still records what was asked for.
        if (drv && std::strcmp(drv, "dummy") == 0) out = Output::None;
    }
    bool ok = false;
    if (out == Output::Default) {
        s.device = alcOpenDevice(nullptr);
        ok = s.device && makeContext(nullptr);
        if (!ok) log::warn("No sound device could be opened; the game runs silent");
    } else if (out == Output::Loopback) {
        s.device = alcLoopbackOpenDeviceSOFT(nullptr);
        // Pairs of attribute and value, ended by 0. Stereo floats match the buffer that
        // renderLoopback allocates, and HRTF is off so that the mix is plain stereo panning.
        const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                                ALC_STEREO_SOFT,
                                ALC_FORMAT_TYPE_SOFT,
                                ALC_FLOAT_SOFT,
                                ALC_FREQUENCY,
                                frequency,
                                ALC_HRTF_SOFT,
                                ALC_FALSE,
                                0};
        ok = s.device && alcIsRenderFormatSupportedSOFT(s.device, frequency, ALC_STEREO_SOFT, ALC_FLOAT_SOFT) &&
             makeContext(attrs);
        if (!ok) log::warn("The loopback sound device could not be opened; the game runs silent");
    }
    // Also reached for Output::None, where nothing was opened and false is the normal result. A
    // failed makeContext has already destroyed its context, so only the device is left to close.
    if (!ok) {
        if (s.device) alcCloseDevice(s.device);
        s.device = nullptr;
        s.context = nullptr;
        return false;
    }
    for (AudioSource* src : s.sources) src->attachDevice();
    return true;
}

// Leaves initialised set, so later use of a source or the volume does not reopen the device.
void shutdown() {
    closeDevice();
    state().output = Output::None;
}

std::vector<float> renderLoopback(int frames) {
    State& s = state();
    if (s.output != Output::Loopback || !s.device || frames <= 0) return {};
    // Two floats a frame: 480 frames give 960 values, or 10 ms at 48000 Hz.
    std::vector<float> out(size_t(frames) * 2);
    alcRenderSamplesSOFT(s.device, out.data(), frames);
    return out;
}

int loopbackFrequency() { return state().loopbackFrequency; }

void setMasterVolume(float volume) {
    detail::ensureInit();
    State& s = state();
    // Stored even without a context; makeContext applies it when a device opens later.
    s.master = std::clamp(volume, 0.f, 1.f);
    if (s.context) alListenerf(AL_GAIN, s.master);
}
float masterVolume() { return state().master; }

void setPaused(bool p) {
    detail::ensureInit();
    state().paused = p;
    // Applied to the device at once, so that a pause screen falls silent in the same frame.
    for (AudioSource* src : state().sources) src->update(0, p);
}
bool paused() { return state().paused; }

namespace {
/// The listener's pose while the sources are brought up to date, which moves nothing.
std::optional<Pose> gFramePose;

void AudioSystem::present() {
    State& s = state();
    float dt = time::unscaledDeltaTime();
    // Works on a copy, since a source that registers or unregisters during an update would
    // invalidate iteration over the live list. Being static, the copy reuses its memory from frame
    // to frame.
    static std::vector<AudioSource*> sources;
    sources.assign(s.sources.begin(), s.sources.end());
    // listenerPose returns this value while it is set, so the listener search runs once instead of
    // once per source. It must be cleared after the loop, or later callers would get a stale pose.
    gFramePose = detail::listenerPose();
    for (AudioSource* src : sources) src->update(dt, s.paused);
    gFramePose.reset();
}
}  // namespace

namespace detail {
void ensureInit() {
    if (!state().initialised) init(Output::Default);
}
bool deviceReady() { return state().context != nullptr; }
uint64_t deviceGeneration() { return state().generation; }
void registerSource(AudioSource* s) {
    // Runs before the source joins the list, so if this opens the device, the attach loop in init
    // does not reach the new source.
    ensureInit();
    state().sources.push_back(s);
}
void unregisterSource(AudioSource* s) { std::erase(state().sources, s); }

Pose listenerPose() {
    if (gFramePose) return *gFramePose;
    auto l = AudioListener::current();
    if (!l) return {};
    const Transform& t = l->object().transform();
    return {t.position(), t.rotation()};
}

void addListener(AudioListener* l) {
    auto& v = state().listeners;
    // Drops dead references and any earlier entry for this listener, then appends it, so the most
    // recently enabled one is last.
    std::erase_if(v, [l](const Ref<AudioListener>& r) { return !r || r.tryGet() == l; });
    v.emplace_back(l);
}
void removeListener(AudioListener* l) {
    std::erase_if(state().listeners, [l](const Ref<AudioListener>& r) { return !r || r.tryGet() == l; });
}
}  // namespace detail

}  // namespace hy::audio

namespace hy {

float AudioListener::volume() { return audio::masterVolume(); }
void AudioListener::setVolume(float v) { audio::setMasterVolume(v); }
bool AudioListener::pause() { return audio::paused(); }
void AudioListener::setPause(bool p) { audio::setPaused(p); }

Ref<AudioListener> AudioListener::current() {
    auto& v = audio::state().listeners;
    // Searches from the newest: with A enabled and then B, B is current, and A takes over again
    // once B is disabled. With no active listener the result is an empty reference.
    for (auto it = v.rbegin(); it != v.rend(); ++it)
        if (*it && (*it)->isActiveAndEnabled()) return *it;
    return {};
}

void AudioListener::onEnable() { audio::detail::addListener(this); }
void AudioListener::onDisable() { audio::detail::removeListener(this); }

}  // namespace hy
