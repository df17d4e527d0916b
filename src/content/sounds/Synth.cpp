/*
 * Makes mono sound buffers from arithmetic alone and shapes them step by step. The sources return
 * a new buffer; the envelopes, filters, mixers and level functions mostly change the one they are
 * given in place, so a sound is a chain of calls in which order matters. Nothing is kept between
 * calls: noise, filter and echo state starts afresh each time, so equal arguments give equal
 * samples. Levels may pass 1 along the way, which is why `master` belongs at the end, before
 * `writeWav` clamps to 16 bits.
 */
#include "content/sounds/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/storage/Storage.h"

namespace hy::sounds::synth {

namespace {
constexpr double kTau = 6.283185307179586;

/// A small, fast generator with a fixed seed (sounds must not touch the game's random stream).
struct Rng {
    // Must not be zero, since the shifts would then give zero for ever. The multiplier is odd, so
    // different seeds start from different states.
    uint32_t s;
    explicit Rng(uint32_t seed) : s(seed * 2654435761u + 12345u) {}
    float next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // Maps the 32-bit state onto -1..1; a state of 2^31 gives 0.
        return float(s) / 2147483648.f - 1.f;
    }
};

// Smooths the jump a wave makes where its phase wraps, over one step `dt` on either side, to
// reduce aliasing. For a saw at phase 0 the raw value is -1 and this returns -1, so their
// difference is 0, the middle of the jump. With `dt` 0 neither branch is taken, so nothing is
// divided by zero.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}
}  // namespace

// Twelve semitones double the frequency: 81 gives 880 Hz.
double noteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

namespace {
/// The oscillator for any frequency function, so that a fixed frequency is not asked for at every sample.
template <class Hz>
Buffer oscillate(Wave w, double seconds, const Hz& hz, double phase) {
    Buffer b(samples(seconds));
    // Phase counts in cycles and is kept in 0..1, so a start of 1.25 is the same as 0.25.
    double ph = phase - std::floor(phase), tri = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double f = std::max(hz(double(i) / kRate), 0.0);
        // At most half a cycle a sample, so that the two correction zones of `polyBlep` cannot
        // overlap.
        double dt = std::min(f / kRate, 0.5);
        double v = 0;
        switch (w) {
            case Wave::Sine:
                v = std::sin(kTau * ph);
                break;
            case Wave::Saw:
                v = 2 * ph - 1 - polyBlep(ph, dt);
                break;
            case Wave::Square:
            case Wave::Pulse25: {
                double width = w == Wave::Square ? 0.5 : 0.25;
                v = ph < width ? 1 : -1;
                v += polyBlep(ph, dt);
                // Shifts the phase so that the falling edge lands on the wrap, where `polyBlep`
                // works: at width 0.25, phase 0.25 becomes 1 and wraps to 0.
                double p2 = ph + (1 - width);
                p2 -= std::floor(p2);
                v -= polyBlep(p2, dt);
                break;
            }
            case Wave::Triangle: {
                // An integrated band-limited square, leaking so that it stays centred.
                double sq = (ph < 0.5 ? 1 : -1) + polyBlep(ph, dt);
                double p2 = ph + 0.5;
                p2 -= std::floor(p2);
                sq -= polyBlep(p2, dt);
                // Half a cycle adds 4 × 0.5 = 2, the full swing from -1 to 1. The sum starts at 0,
                // so from phase 0 the first cycles ride high until the leak, over some 1000
                // samples, centres them.
                tri = 0.999 * tri + 4 * dt * sq;
                v = tri;
                break;
            }
        }
        b[i] = float(v);
        // Phase is accumulated, not computed from time, so a changing frequency bends the wave
        // without jumps.
        ph += dt;
        ph -= std::floor(ph);
    }
    return b;
}

}  // namespace

Buffer osc(Wave w, double seconds, const std::function<double(double)>& hz, double phase) {
    return oscillate(w, seconds, hz, phase);
}

Buffer tone(Wave w, double seconds, double hz, double phase) {
    return oscillate(
        w, seconds, [hz](double) { return hz; }, phase);
}

Buffer partials(double seconds, double baseHz, const std::vector<std::pair<double, double>>& ratioGain, double decay) {
    Buffer b(samples(seconds), 0.f);
    for (auto [ratio, g] : ratioGain) {
        double f = baseHz * ratio;
        // Partials above about 20 kHz are left out, as those past half the sample rate would fold
        // back as false tones.
        if (f >= kRate / 2.2) continue;
        // Higher partials die sooner: with a decay of 1 s, ratio 2 takes 0.5 s. Ratios under 0.25
        // are held at four times the decay.
        double tau = decay / std::max(ratio, 0.25);
        for (size_t i = 0; i < b.size(); ++i) {
            double t = double(i) / kRate;
            b[i] += float(g * std::sin(kTau * f * t) * std::exp(-t / tau));
        }
    }
    return b;
}

Buffer whiteNoise(double seconds, uint32_t seed) {
    Rng r(seed);
    Buffer b(samples(seconds));
    for (auto& v : b) v = r.next();
    return b;
}

// Sums low-pass filters of staggered speeds over the same white noise, which together approximate
// a fall of 3 dB an octave. `b6` is set after the output, so it carries the previous sample's
// noise.
Buffer pinkNoise(double seconds, uint32_t seed) {
    Rng r(seed);
    Buffer b(samples(seconds));
    double b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0;
    for (auto& v : b) {
        double w = r.next();
        b0 = 0.99886 * b0 + w * 0.0555179;
        b1 = 0.99332 * b1 + w * 0.0750759;
        b2 = 0.96900 * b2 + w * 0.1538520;
        b3 = 0.86650 * b3 + w * 0.3104856;
        b4 = 0.55000 * b4 + w * 0.5329522;
        b5 = -0.7616 * b5 - w * 0.0168980;
        v = float((b0 + b1 + b2 + b3 + b4 + b5 + b6 + w * 0.5362) * 0.11);
        b6 = w * 0.115926;
    }
    return b;
}

Buffer brownNoise(double seconds, uint32_t seed) {
    Rng r(seed);
    Buffer b(samples(seconds));
    double acc = 0;
    for (auto& v : b) {
        // The division leaks the sum, so it cannot drift beyond ±1; the factor below lifts the
        // quiet result and may take it past 1.
        acc = (acc + 0.02 * r.next()) / 1.02;
        v = float(acc * 3.5);
    }
    return b;
}

Buffer silence(double seconds) { return Buffer(samples(seconds), 0.f); }

void adsr(Buffer& b, double a, double d, double s, double r) {
    double len = double(b.size()) / kRate;
    double relStart = std::max(len - r, 0.0);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate, g;
        if (t < a)
            g = t / std::max(a, 1e-6);
        else if (t < a + d)
            g = 1 - (1 - s) * (t - a) / std::max(d, 1e-6);
        else
            g = s;
        // The release multiplies whatever stage is running, so a short note fades from its attack
        // or decay without a jump. In 1 s with sustain 0.5 and release 0.3, the gain at 0.85 s is
        // 0.5 × 0.5 = 0.25.
        if (t > relStart) g *= std::max(0.0, 1 - (t - relStart) / std::max(r, 1e-6));
        b[i] *= float(g);
    }
}

void pluck(Buffer& b, double attack, double tau) {
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        double g = t < attack ? t / std::max(attack, 1e-6) : std::exp(-(t - attack) / std::max(tau, 1e-6));
        b[i] *= float(g);
    }
    // The very end always reaches silence.
    fade(b, 0, std::min(0.01, double(b.size()) / kRate / 4));
}

void fade(Buffer& b, double in, double out) {
    // Both lengths are capped at the buffer; a length of 0 skips its loop and so its division.
    size_t ni = std::min(samples(in), b.size()), no = std::min(samples(out), b.size());
    for (size_t i = 0; i < ni; ++i) b[i] *= float(double(i) / double(ni));
    for (size_t i = 0; i < no; ++i) b[b.size() - 1 - i] *= float(double(i) / double(no));
}

void shape(Buffer& b, const std::function<double(double)>& g) {
    for (size_t i = 0; i < b.size(); ++i) b[i] *= float(g(double(i) / kRate));
}

void gain(Buffer& b, double g) {
    for (auto& v : b) v *= float(g);
}

void drive(Buffer& b, double amount) {
    double k = std::max(amount, 1e-3);
    // Keeps ±1 at ±1, so quieter parts come up: at amount 2, small samples grow about 2.07 times.
    double norm = 1 / std::tanh(k);
    for (auto& v : b) v = float(std::tanh(k * v) * norm);
}

namespace {
/// A two-pole filter's coefficients at `f` Hz.
struct Biquad {
    double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    Biquad() = default;
    Biquad(Filter type, double f, double q) {
        // Every coefficient is divided by `a0` here, so `runFilter` needs no such term. The floor
        // on `q` keeps `alpha` finite.
        double w0 = kTau * f / kRate, cw = std::cos(w0), alpha = std::sin(w0) / (2 * std::max(q, 0.05));
        double a0 = 1 + alpha;
        switch (type) {
            case Filter::LowPass:
                b0 = (1 - cw) / 2 / a0;
                b1 = (1 - cw) / a0;
                b2 = b0;
                break;
            case Filter::HighPass:
                b0 = (1 + cw) / 2 / a0;
                b1 = -(1 + cw) / a0;
                b2 = b0;
                break;
            case Filter::BandPass:
                b0 = alpha / a0;
                b1 = 0;
                b2 = -alpha / a0;
                break;
        }
        a1 = -2 * cw / a0;
        a2 = (1 - alpha) / a0;
    }
};

// Holds the frequency between 10 Hz and 19845 Hz, short of half the sample rate, where the
// formulas break down.
double filterHz(double hz) { return std::clamp(hz, 10.0, kRate * 0.45); }

/// Runs the filter over `b`; `next(i)` gives the coefficients at sample i, asked every 16 samples (plenty
/// for sweeps).
template <class Next>
void runFilter(Buffer& b, const Next& next) {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    Biquad c;
    for (size_t i = 0; i < b.size(); ++i) {
        // Sample 0 also lands here, so `c` is set before its first use. The history above survives
        // each change, which keeps sweeps continuous.
        if (i % 16 == 0) c = next(i);
        double x = b[i];
        double y = c.b0 * x + c.b1 * x1 + c.b2 * x2 - c.a1 * y1 - c.a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        b[i] = float(y);
    }
}
}  // namespace

void filter(Buffer& b, Filter type, const std::function<double(double)>& hz, double q) {
    runFilter(b, [&](size_t i) { return Biquad(type, filterHz(hz(double(i) / kRate)), q); });
}

void filter(Buffer& b, Filter type, double hz, double q) {
    // At one frequency the coefficients are worked out once.
    const Biquad c(type, filterHz(hz), q);
    runFilter(b, [&](size_t) { return c; });
}

void echo(Buffer& b, double delay, double feedback, double wet) {
    size_t d = std::max<size_t>(1, samples(delay));
    Buffer line(d, 0.f);
    size_t k = 0;
    for (auto& v : b) {
        // Read before it is overwritten, so the value is exactly `d` samples old. With feedback
        // 0.5 and wet 0.4, a click repeats at 0.4, 0.2, 0.1. The buffer does not grow, so echoes
        // past its end are lost unless silence was added first.
        float delayed = line[k];
        line[k] = float(v + delayed * feedback);
        v = float(v + delayed * wet);
        if (++k == d) k = 0;
    }
}

void mixInto(Buffer& dst, const Buffer& src, double at, double g) {
    size_t off = samples(std::max(at, 0.0));
    if (dst.size() < off + src.size()) dst.resize(off + src.size(), 0.f);
    for (size_t i = 0; i < src.size(); ++i) dst[off + i] += float(src[i] * g);
}

void mixWrapped(Buffer& dst, const Buffer& src, double at, double g) {
    if (dst.empty()) return;
    const size_t n = dst.size();
    size_t k = samples(std::max(at, 0.0)) % n;
    for (size_t i = 0; i < src.size(); ++i) {
        dst[k] += float(src[i] * g);
        if (++k == n) k = 0;
    }
}

Buffer seamlessLoop(Buffer b, double overlap) {
    // At most half the buffer, so that the tail and the head stay apart.
    size_t n = std::min(samples(overlap), b.size() / 2);
    if (n == 0) return b;
    size_t len = b.size() - n;
    for (size_t i = 0; i < n; ++i) {
        // Equal-power cross-fade of the tail into the head.
        double x = (double(i) + 0.5) / double(n);
        // The first sample is now almost `b[len]`, which used to follow the new last sample, so
        // the seam runs on. The result is shorter: 4 s with 0.5 s of overlap gives 3.5 s.
        b[i] = float(b[i] * std::sin(x * kTau / 4) + b[len + i] * std::cos(x * kTau / 4));
    }
    b.resize(len);
    return b;
}

double peak(const Buffer& b) {
    double p = 0;
    for (float v : b) p = std::max(p, double(std::fabs(v)));
    return p;
}

double rms(const Buffer& b) {
    if (b.empty()) return 0;
    double s = 0;
    for (float v : b) s += double(v) * v;
    return std::sqrt(s / double(b.size()));
}

void master(Buffer& b, double target) {
    for (auto& v : b)
        if (!std::isfinite(v)) v = 0;
    double p = peak(b);
    // Silence stays as it is; there is no peak to divide by.
    if (p <= 0) return;
    // Bring the loudest part to 1.25 × target, then round everything above the knee off smoothly.
    double g = 1.25 * target / p, knee = 0.6 * target, room = target - knee;
    for (auto& v : b) {
        double x = v * g, a = std::fabs(x);
        if (a > knee) a = knee + room * std::tanh((a - knee) / room);
        v = float(x < 0 ? -a : a);
    }
    double after = peak(b);
    if (after > target) gain(b, target / after);
}

bool writeWav(const std::string& path, const Buffer& b, int channels) {
    auto u32 = [](std::string& s, uint32_t v) {
        for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 255);
    };
    auto u16 = [](std::string& s, uint16_t v) {
        s += char(v & 255);
        s += char(v >> 8);
    };
    std::string out = "RIFF";
    uint32_t dataBytes = uint32_t(b.size() * 2);
    // The size counts what follows this field: 36 bytes of header, then two bytes a sample. `b`
    // holds all channels interleaved.
    u32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    u32(out, 16);
    u16(out, 1);
    u16(out, uint16_t(channels));
    u32(out, kRate);
    u32(out, uint32_t(kRate * channels * 2));
    u16(out, uint16_t(channels * 2));
    u16(out, 16);
    out += "data";
    u32(out, dataBytes);
    for (float v : b) {
        // Clamped first, since a value past ±1 would not fit in 16 bits.
        auto s = int16_t(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f));
        u16(out, uint16_t(s));
    }
    return storage::writeFile(path, out) == storage::WriteResult::Ok;
}

}  // namespace hy::sounds::synth
