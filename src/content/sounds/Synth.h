#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A small toolkit for making sounds from nothing: oscillators, noise, envelopes, filters, mixing and a soft
// limiter. Every sound of the game is built from these. Buffers are mono floats at `kRate` samples a
// second unless a function says otherwise.
namespace hy::sounds::synth {

inline constexpr int kRate = 44100;

using Buffer = std::vector<float>;

/// Samples in `seconds`.
inline size_t samples(double seconds) { return size_t(seconds * kRate + 0.5); }
/// The frequency of a note: 69 is A4 at 440 Hz, 60 middle C.
double noteHz(double midi);

// ---- Sources ----

enum class Wave { Sine, Triangle, Saw, Square, Pulse25 };

/// An oscillator whose frequency (Hz) may change over time: `hz(t)` is asked for each sample.
Buffer osc(Wave w, double seconds, const std::function<double(double)>& hz, double phase = 0);
/// At one frequency.
Buffer tone(Wave w, double seconds, double hz, double phase = 0);
/// Several sine partials: (frequency ratio, gain) pairs over a base frequency, each decaying at its own rate
/// (decay seconds to 1/e, scaled by 1/ratio) — bells, chimes, plucks.
Buffer partials(double seconds, double baseHz, const std::vector<std::pair<double, double>>& ratioGain, double decay);
/// Noise, from a fixed seed so that every run makes the same sound.
Buffer whiteNoise(double seconds, uint32_t seed = 1);
Buffer pinkNoise(double seconds, uint32_t seed = 1);
Buffer brownNoise(double seconds, uint32_t seed = 1);
Buffer silence(double seconds);

// ---- Shaping ----

/// Attack, decay, sustain level, release (seconds); the note is held until `seconds` - release.
void adsr(Buffer& b, double attack, double decay, double sustain, double release);
/// Exponential decay to 1/e in `tau` seconds, after a linear attack.
void pluck(Buffer& b, double attack, double tau);
/// Fades in and out linearly.
void fade(Buffer& b, double in, double out);
/// Multiplies by a function of time in seconds.
void shape(Buffer& b, const std::function<double(double)>& gain);
void gain(Buffer& b, double g);
/// Waveshaping drive: tanh of (drive × x), scaled back to keep quiet parts level.
void drive(Buffer& b, double amount);

// ---- Filters ----

enum class Filter { LowPass, HighPass, BandPass };
/// A two-pole filter (12 dB an octave); `hz` may change with time; q 0.707 is flat.
void filter(Buffer& b, Filter type, const std::function<double(double)>& hz, double q = 0.707);
void filter(Buffer& b, Filter type, double hz, double q = 0.707);
/// A comb echo: `delay` seconds, `feedback` 0..1, `wet` mix.
void echo(Buffer& b, double delay, double feedback, double wet);

// ---- Mixing ----

/// Adds `src` × `g` into `dst` starting at `at` seconds, growing `dst` as needed.
void mixInto(Buffer& dst, const Buffer& src, double at = 0, double g = 1);
/// The same into a loop of fixed length: what runs past the end comes in again at the start.
void mixWrapped(Buffer& dst, const Buffer& src, double at, double g = 1);
/// Makes a buffer loop without a click: the last `overlap` seconds are cross-faded over the start and cut.
Buffer seamlessLoop(Buffer b, double overlap);

// ---- Level ----

double peak(const Buffer& b);
double rms(const Buffer& b);
/// Soft-limits and scales so that the loudest sample sits at `target` (below 1): loud parts are rounded
/// off with a smooth knee, never hard-clipped.
void master(Buffer& b, double target = 0.89);
/// Writes a 16-bit PCM WAV file (for listening to sounds while making them). False on failure.
bool writeWav(const std::string& path, const Buffer& b, int channels = 1);

}  // namespace hy::sounds::synth
