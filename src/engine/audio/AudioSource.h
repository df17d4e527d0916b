#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace hy {

/// How a 3D source fades with distance from the listener.
enum class AudioRolloff {
    Logarithmic,  ///< full volume inside minDistance, then minDistance / distance, held beyond maxDistance
    Linear,       ///< full volume inside minDistance, falling in a straight line to silence at maxDistance
};

/// Plays a clip from its object. Fields may be changed at any time; they apply from the next frame.
/// Sound plays in real time, whatever the game's time scale. Switching the object or the component off
/// stops the source. Without a sound device the source plays silently: it still reports playing, and its
/// time runs, for as long as its clip lasts.
class AudioSource : public Component {
public:
    AudioClipPtr clip;
    float volume = 1;  ///< [0, 1]
    float pitch = 1;   ///< playback speed, also of time; > 0
    bool loop = false;
    bool playOnAwake = true;  ///< starts playing when enabled
    bool mute = false;        ///< plays on, silently
    float spatialBlend = 0;   ///< 0 plays flat (2D), 1 is placed at the object (3D)
    float minDistance = 1;    ///< metres of full volume around a 3D source
    float maxDistance = 500;  ///< metres where the fall-off ends
    AudioRolloff rolloff = AudioRolloff::Logarithmic;
    float dopplerLevel = 1;  ///< kept for content; the mix applies no Doppler shift

    /// Plays the clip from the start (restarts when already playing).
    void play();
    void stop();
    /// True while the clip plays (the listener's pause does not stop it).
    bool isPlaying() const;
    /// Seconds into the clip.
    float time() const;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // For the audio system.
    struct Voice {
        unsigned source = 0;  ///< the device's source, 0 when silent
        AudioClipPtr clip;
        float time = 0;  ///< seconds into the clip, kept when silent
        bool playing = false;
    };
    void update(float realDt, bool globalPause);
    void dropDevice();
    void attachDevice();

private:
    void startVoice(Voice& v, const AudioClipPtr& c, float startTime);
    void stopVoice(Voice& v);
    void applyToVoice(Voice& v);
    Voice main_;
    float gain_ = 0;
    unsigned filter_ = 0;  ///< the device's low-pass filter, made when a filter first applies
};

}  // namespace hy
