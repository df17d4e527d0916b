#include "engine/audio/AudioClip.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Internal.h"

namespace hy {

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name, std::vector<float> samples, int channels,
                                                  int frequency) {
    auto c = std::shared_ptr<AudioClip>(new AudioClip());
    c->name_ = std::move(name);
    c->channels_ = channels == 2 ? 2 : 1;
    c->frequency_ = std::max(frequency, 1);
    size_t n = samples.size() - samples.size() % size_t(c->channels_);
    c->pcm_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        float v = samples[i];
        if (!std::isfinite(v)) v = 0;
        c->pcm_[i] = int16_t(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f));
    }
    return c;
}

AudioClip::~AudioClip() {
    if (buffer_ && bufferDevice_ == audio::detail::deviceGeneration() && audio::detail::deviceReady())
        alDeleteBuffers(1, &buffer_);
}

unsigned AudioClip::buffer() const {
    if (!audio::detail::deviceReady() || pcm_.empty()) return 0;
    if (buffer_ && bufferDevice_ == audio::detail::deviceGeneration()) return buffer_;
    ALuint b = 0;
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
