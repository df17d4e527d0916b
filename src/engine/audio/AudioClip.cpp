/*
 * Turns float samples into 16-bit PCM and uploads them to an OpenAL buffer on demand. A clip is
 * either converted at once or holds a function that make runs on the first call of pcm. The buffer
 * id is cached with the device generation it was made under, and a mismatch leads to a fresh
 * upload from the PCM, which the clip keeps.
 */
#include "engine/audio/AudioClip.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Internal.h"

namespace hy {

namespace {

/// A sample in [-1, 1] as a 16-bit value, rounded half away from zero. The sum is exact in double
/// precision, so this is std::lround to the bit, at a fraction of its cost.
int16_t quantize(float v) {
    // clamp lets NaN through, and converting NaN to an integer is undefined.
    if (!std::isfinite(v)) return 0;
    double x = double(std::clamp(v, -1.f, 1.f) * 32767.f);
    // -0.5 scales to -16383.5 and gives -16384; the extremes are -32767 and 32767.
    return int16_t(x >= 0 ? int(x + 0.5) : -int(0.5 - x));
}

std::vector<int16_t> quantized(const std::vector<float>& samples, int channels) {
    // Drops an incomplete last frame: five stereo samples become four.
    std::vector<int16_t> pcm(samples.size() - samples.size() % size_t(channels));
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = quantize(samples[i]);
    return pcm;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name, std::vector<float> samples, int channels,
                                                  int frequency) {
    auto c = std::shared_ptr<AudioClip>(new AudioClip());
    c->name_ = std::move(name);
    c->channels_ = channels == 2 ? 2 : 1;
    c->frequency_ = std::max(frequency, 1);
    c->pcm_ = quantized(samples, c->channels_);
    return c;
}

std::shared_ptr<AudioClip> AudioClip::fromSource(std::string name, std::function<std::vector<float>()> make,
                                                 int channels, int frequency) {
    auto c = std::shared_ptr<AudioClip>(new AudioClip());
    c->name_ = std::move(name);
    c->channels_ = channels == 2 ? 2 : 1;
    c->frequency_ = std::max(frequency, 1);
    c->source_ = std::move(make);
    return c;
}

// Runs under the call_once in pcm. If the source throws, it is kept and the next caller tries
// again; after success it is released along with whatever it captured.
void AudioClip::make() const {
    if (!source_) return;
    pcm_ = quantized(source_(), channels_);
    source_ = nullptr;
}

AudioClip::~AudioClip() {
    // An id from an earlier device may now name another clip's buffer, so only one from the
    // current generation is deleted.
    if (buffer_ && bufferDevice_ == audio::detail::deviceGeneration() && audio::detail::deviceReady())
        alDeleteBuffers(1, &buffer_);
}

unsigned AudioClip::buffer() const {
    // The device is checked first, so a deferred clip is not made for a silent output. Calling pcm
    // here also fills pcm_, which is read directly below.
    if (!audio::detail::deviceReady() || pcm().empty()) return 0;
    if (buffer_ && bufferDevice_ == audio::detail::deviceGeneration()) return buffer_;
    ALuint b = 0;
    // Clears any earlier error, so that the check below reports on alGenBuffers alone.
    alGetError();
    alGenBuffers(1, &b);
    if (alGetError() != AL_NO_ERROR) return 0;
    alBufferData(b, channels_ == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm_.data(),
                 ALsizei(pcm_.size() * sizeof(int16_t)), frequency_);
    buffer_ = b;
    bufferDevice_ = audio::detail::deviceGeneration();
    return buffer_;
}

}  // namespace hy
