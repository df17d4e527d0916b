/*
 * Plays a clip through an OpenAL source, or keeps time by itself when there is no device source.
 * play hands the clip to startVoice, which sets playing and time and starts the device source if
 * one can be had. After that, update recomputes gain_ and follows the voice until it ends.
 * dropDevice and attachDevice carry a playing voice across a device change by way of its saved
 * time.
 */
#include "engine/audio/AudioSource.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/efx.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/Internal.h"
#include "engine/scene/Object.h"

namespace hy {

namespace {
// Past minDistance, Logarithmic with 1 and 500 gives 0.25 at 4 m and stays at 0.002 from 500 m on;
// Linear with 1 and 11 gives 0.5 at 6 m. The lower bound on lo keeps the division away from zero,
// and hi is never below lo.
float distanceGain(const AudioSource& s, float d) {
    float lo = std::max(s.minDistance, 1e-3f);
    float hi = std::max(s.maxDistance, lo);
    if (d <= lo) return 1;
    if (s.rolloff == AudioRolloff::Linear) return hi > lo ? std::clamp(1 - (d - lo) / (hi - lo), 0.f, 1.f) : 0.f;
    return lo / std::min(d, hi);
}

ALuint newSource() {
    if (!audio::detail::deviceReady()) return 0;
    ALuint id = 0;
    // Clears any earlier error, so that the check below speaks for alGenSources alone.
    alGetError();
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR) return 0;
    // Positions are relative to the listener, which is why applyToVoice works them out again on
    // every update.
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
    return id;
}
}  // namespace

void AudioSource::onCreate() { audio::detail::registerSource(this); }

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() {
    dropDevice();
    audio::detail::unregisterSource(this);
}

void AudioSource::startVoice(Voice& v, const AudioClipPtr& c, float startTime) {
    v.clip = c;
    v.playing = c && c->samples() > 0;
    v.time = v.playing ? std::clamp(startTime, 0.f, c->length()) : 0;
    if (!v.playing) return;
    if (!v.source) v.source = newSource();
    if (v.source) {
        // OpenAL refuses a new buffer on a playing or paused source, so a restart has to stop it
        // first.
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, ALint(c->buffer()));
        applyToVoice(v);
        alSourcef(v.source, AL_SEC_OFFSET, v.time);
        alSourcePlay(v.source);
        // Leaves a voice started during a pause in AL_PAUSED, the state from which update resumes
        // it.
        if (audio::paused()) alSourcePause(v.source);
    }
}

void AudioSource::stopVoice(Voice& v) {
    v.playing = false;
    v.time = 0;
    if (v.source) alSourceStop(v.source);
}

void AudioSource::applyToVoice(Voice& v) {
    if (!v.source) return;
    // The loop field counts for the main voice only, told apart by its address.
    alSourcei(v.source, AL_LOOPING, (&v == &main_ && loop) ? AL_TRUE : AL_FALSE);
    alSourcef(v.source, AL_PITCH, std::clamp(pitch, 0.01f, 16.f));
    alSourcef(v.source, AL_GAIN, gain_);
    float pos[3] = {0, 0, 0};
    // The device gets either a flat or a placed source, switching at 0.5; in between, only the
    // gain set by update blends smoothly.
    if (spatialBlend >= 0.5f) {
        Pose l = audio::detail::listenerPose();
        Vec3 local = glm::inverse(l.rotation) * (object().transform().position() - l.position);
        // Ours is left-handed with +z forward; the device's is right-handed with -z forward.
        pos[0] = local.x;
        pos[1] = local.y;
        pos[2] = -local.z;
    }
    alSourcefv(v.source, AL_POSITION, pos);

    auto lp = get<AudioLowPassFilter>();
    bool muffled = lp && lp->enabled();
    if (muffled && !filter_) {
        alGetError();
        alGenFilters(1, &filter_);
        if (alGetError() != AL_NO_ERROR) filter_ = 0;
        if (filter_) alFilteri(filter_, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
    }
    // Once made, the filter stays, so that a later call can detach it when the component is off.
    // OpenAL copies a filter's settings when it is attached, so it is attached again after each
    // change.
    if (filter_) {
        alFilterf(filter_, AL_LOWPASS_GAIN, 1.f);
        alFilterf(filter_, AL_LOWPASS_GAINHF, muffled ? lp->highFrequencyGain() : 1.f);
        alSourcei(v.source, AL_DIRECT_FILTER, muffled ? ALint(filter_) : AL_FILTER_NULL);
    }
}

// A cutoff of 5000 Hz gives 0.25; 20000 and above give 1, and anything under 100 Hz is held at
// 0.005.
float AudioLowPassFilter::highFrequencyGain() const { return std::clamp(cutoffFrequency / 20000.f, 0.005f, 1.f); }

void AudioSource::play() {
    audio::detail::ensureInit();
    startVoice(main_, clip, 0);
}

void AudioSource::stop() { stopVoice(main_); }

bool AudioSource::isPlaying() const { return main_.playing; }

float AudioSource::time() const {
    if (main_.source && main_.playing) {
        ALfloat t = 0;
        alGetSourcef(main_.source, AL_SEC_OFFSET, &t);
        return t;
    }
    return main_.time;
}

void AudioSource::update(float realDt, bool globalPause) {
    // Volume after distance, for the mix and for anyone who asks.
    float att = 1;
    if (spatialBlend > 0) {
        Pose l = audio::detail::listenerPose();
        float d = glm::length(object().transform().position() - l.position);
        // With a distance gain of 0.25, a blend of 1 gives 0.25, 0.5 gives 0.625 and 0 leaves full
        // volume.
        att = 1 + (distanceGain(*this, d) - 1) * std::clamp(spatialBlend, 0.f, 1.f);
    }
    // The device applies the master volume on top.
    gain_ = std::clamp(volume, 0.f, 1.f) * att * (mute ? 0.f : 1.f);

    auto advance = [&](Voice& v, bool loops) {
        if (!v.playing) return;
        if (v.source) {
            applyToVoice(v);
            ALint st = AL_STOPPED;
            alGetSourcei(v.source, AL_SOURCE_STATE, &st);
            if (globalPause && st == AL_PLAYING) alSourcePause(v.source);
            if (!globalPause && st == AL_PAUSED) alSourcePlay(v.source);
            // The state was read before the pause or resume above, so a paused voice still counts
            // as playing; only one that has run out ends here.
            if (st == AL_STOPPED || st == AL_INITIAL) {
                v.playing = false;
                v.time = 0;
            }
            return;
        }
        // Without a device source the clock is kept by hand: at 9.9 s of a 10 s clip, a step of
        // 0.3 s wraps to 0.2 when looping and otherwise ends the voice.
        if (globalPause) return;
        v.time += realDt * std::max(pitch, 0.f);
        float len = v.clip ? v.clip->length() : 0;
        if (v.time >= len) {
            if (loops && len > 0) {
                v.time = std::fmod(v.time, len);
            } else {
                v.playing = false;
                v.time = 0;
            }
        }
    };
    advance(main_, loop);
}

void AudioSource::dropDevice() {
    auto drop = [](Voice& v) {
        if (!v.source) return;
        if (v.playing) {
            // Saves the position before the source goes; playing stays set, and attachDevice needs
            // both to resume.
            ALfloat t = 0;
            alGetSourcef(v.source, AL_SEC_OFFSET, &t);
            v.time = t;
        }
        if (audio::detail::deviceReady()) alDeleteSources(1, &v.source);
        v.source = 0;
    };
    drop(main_);
    if (filter_ && audio::detail::deviceReady()) alDeleteFilters(1, &filter_);
    filter_ = 0;
}

void AudioSource::attachDevice() {
    if (main_.playing && !main_.source) startVoice(main_, main_.clip, main_.time);
}

}  // namespace hy
