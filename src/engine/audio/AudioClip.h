#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace hy {

/// A sound in memory: PCM samples in [-1, 1], interleaved when there are two channels. Clips are made by
/// code, once, and shared between sources. A mono clip can be placed in 3D; a stereo one plays as it is.
class AudioClip {
public:
    /// Makes a clip from samples (values outside [-1, 1] are clipped). `channels` is 1 or 2.
    static std::shared_ptr<AudioClip> fromSamples(std::string name, std::vector<float> samples, int channels = 1,
                                                  int frequency = 44100);
    /// Makes a clip whose samples `make` gives when they are first asked for (its length, its samples or
    /// its device buffer), on whichever thread asks first; the others wait for it. A clip that is never
    /// played is never made.
    static std::shared_ptr<AudioClip> fromSource(std::string name, std::function<std::vector<float>()> make,
                                                 int channels = 1, int frequency = 44100);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    /// Sample frames a second.
    int frequency() const { return frequency_; }
    /// Sample frames (one value per channel each).
    int samples() const { return int(pcm().size()) / channels_; }
    /// Seconds at pitch 1.
    float length() const { return frequency_ > 0 ? float(samples()) / float(frequency_) : 0.f; }
    const std::vector<int16_t>& pcm() const {
        std::call_once(made_, [this] { make(); });
        return pcm_;
    }

    /// The device's buffer for this clip (made on first use; 0 without a device). For the audio system.
    unsigned buffer() const;

private:
    AudioClip() = default;
    void make() const;
    std::string name_;
    int channels_ = 1;
    int frequency_ = 44100;
    mutable std::vector<int16_t> pcm_;
    mutable std::function<std::vector<float>()> source_;  ///< until the samples are made
    mutable std::once_flag made_;
    mutable unsigned buffer_ = 0;
    mutable uint64_t bufferDevice_ = 0;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace hy
