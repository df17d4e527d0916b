/*
 * Synthesizes the game's sounds and music in code and hands them out by name. A name leads to a
 * recipe, whose function mixes oscillators, noise and notes into a buffer; `render` runs it and
 * levels the result, while `clip` wraps that work in a shared clip which renders when its samples
 * are first wanted. Two caches are involved, each with its own mutex: clips are kept for good, but
 * notes only while some sound is being rendered. The tables and name queries read the same recipe
 * map, so a new sound needs one entry there.
 */
#include <cmath>
#include <functional>
#include <future>
#include <map>
#include <mutex>

#include "content/sounds/Sounds.h"
#include "content/sounds/Synth.h"

namespace hy::sounds {

using namespace synth;

namespace {

constexpr double kTau = 6.283185307179586;

// ---- Building blocks ----

/// A function through (time, value) keys, straight between them, held past the ends.
std::function<double(double)> ramp(std::vector<std::pair<double, double>> keys) {
    // The keys are copied into the returned function, so it can outlive the caller's list. They
    // must be non-empty and in rising time order. With keys {0, 600} and {0.06, 2600}, t = 0.03 is
    // halfway and gives 1600. Two keys at one time make a step, with the earlier value still
    // holding at that exact time.
    return [keys](double t) {
        if (t <= keys.front().first) return keys.front().second;
        for (size_t i = 1; i < keys.size(); ++i)
            if (t <= keys[i].first) {
                double a = keys[i - 1].first, b = keys[i].first;
                double x = b > a ? (t - a) / (b - a) : 1;
                return keys[i - 1].second + (keys[i].second - keys[i - 1].second) * x;
            }
        return keys.back().second;
    };
}

Buffer bell(double midi, double dur, double decay = 0.5, double bright = 1) {
    // `bright` scales the partials above the fundamental and leaves the fundamental alone, so a
    // low value gives a rounder bell at the same pitch.
    Buffer b =
        partials(dur, noteHz(midi), {{1, 1}, {2, 0.35 * bright}, {3, 0.12 * bright}, {4.2, 0.06 * bright}}, decay);
    fade(b, 0.002, 0.02);
    return b;
}

Buffer marimba(double midi, double dur) {
    // The upper partials are not whole multiples of the note, which gives the knock of a struck
    // bar rather than a string's tone.
    Buffer b = partials(dur, noteHz(midi), {{1, 1}, {3.98, 0.22}, {9.2, 0.04}}, 0.22);
    fade(b, 0.001, 0.02);
    return b;
}

Buffer coinDing(double midi, double dur = 0.35) {
    // Inharmonic partials with a short decay make the metallic ring; the first overtone is
    // stronger here than in the marimba.
    Buffer b = partials(dur, noteHz(midi), {{1, 1}, {2.76, 0.35}, {5.4, 0.12}}, 0.12);
    fade(b, 0.001, 0.01);
    return b;
}

// Declared early because `padNote` calls it from its lambda before the definition.
Buffer padVoice(double midi, double dur, double cutoff);

/// Notes made so far, while sounds are being made.
struct Notes {
    // Guards both the map and the counter, since sounds can be rendered on several threads at
    // once.
    std::mutex m;
    std::map<std::string, Buffer> made;
    int rendering = 0;  ///< sounds being made now
};
Notes& notes() {
    static Notes n;
    return n;
}

/// Music repeats its notes: each distinct note is made once while sounds are being made (a copy is handed
/// out, so that forgetting them never pulls one from under a caller).
Buffer memo(const std::string& key, const std::function<Buffer()>& make) {
    // The lock is held while `make` runs, so two threads never make the same note twice. It also
    // means `make` must not call `memo` itself, because the mutex is not recursive; the functions
    // passed in use only plain synth calls. The returned copy is taken before the lock is
    // released.
    Notes& n = notes();
    std::lock_guard l(n.m);
    auto it = n.made.find(key);
    if (it == n.made.end()) it = n.made.emplace(key, make()).first;
    return it->second;
}

/// While one is held a sound is being made; the notes are let go when the last one goes, since a piece of
/// music's notes are over ten megabytes of floats and a sound made later makes the few it needs again.
struct Rendering {
    Rendering() {
        std::lock_guard l(notes().m);
        // Counted rather than flagged, so that one render ending does not throw away notes another
        // thread's render is still reusing.
        ++notes().rendering;
    }
    ~Rendering() {
        std::lock_guard l(notes().m);
        if (--notes().rendering == 0) notes().made.clear();
    }
    // A copy would lower the counter in its destructor without having raised it, and the notes
    // would be dropped too early.
    Rendering(const Rendering&) = delete;
    Rendering& operator=(const Rendering&) = delete;
};

/// A soft plucked note: a filtered triangle with a quick decay.
Buffer pluckNote(double midi, double dur, double tau = 0.25, Wave w = Wave::Triangle, double cutoff = 3000) {
    // The key must name every parameter that changes the sound, or two different notes would share
    // one buffer. The prefix keeps plucks and pads apart. `std::to_string` writes six decimals, so
    // values differing by less than that count as the same note.
    std::string key = "pluck" + std::to_string(midi) + "/" + std::to_string(dur) + "/" + std::to_string(tau) + "/" +
                      std::to_string(int(w)) + "/" + std::to_string(cutoff);
    return memo(key, [=] {
        Buffer b = tone(w, dur, noteHz(midi));
        filter(b, Filter::LowPass, cutoff);
        pluck(b, 0.004, tau);
        return b;
    });
}

/// A warm pad: three slightly detuned saws, filtered, slow to swell.
Buffer padNote(double midi, double dur, double cutoff = 1100) {
    std::string key = "pad" + std::to_string(midi) + "/" + std::to_string(dur) + "/" + std::to_string(cutoff);
    return memo(key, [=] { return padVoice(midi, dur, cutoff); });
}

Buffer padVoice(double midi, double dur, double cutoff) {
    Buffer b = tone(Wave::Saw, dur, noteHz(midi));
    mixInto(b, tone(Wave::Saw, dur, noteHz(midi + 0.09), 0.3));
    mixInto(b, tone(Wave::Saw, dur, noteHz(midi - 0.09), 0.6));
    // Brings the sum of three saws back to about the level of one.
    gain(b, 0.33);
    filter(b, Filter::LowPass, cutoff, 0.6);
    // Attack and release are each held to a third of the note so that both fit in a short one. A
    // 1.2 s pad swells for 0.4 s and releases for 0.4 s; a 1.875 s pad gets the full 0.5 and 0.6
    // s.
    adsr(b, std::min(0.5, dur / 3), 0.3, 0.8, std::min(0.6, dur / 3));
    return b;
}

/// A brassy note for fanfares.
Buffer brass(double midi, double dur) {
    Buffer b = tone(Wave::Saw, dur, noteHz(midi));
    mixInto(b, tone(Wave::Saw, dur, noteHz(midi + 0.06)), 0, 0.6);
    // The filter opens from 600 to 2600 Hz in the first 0.06 s and then slowly closes; this burst
    // of brightness at the start is what makes a plain saw sound blown. `dur` must be longer than
    // 0.06 s to keep the keys in order.
    filter(b, Filter::LowPass, ramp({{0, 600}, {0.06, 2600}, {dur, 1500}}), 0.8);
    adsr(b, 0.02, 0.1, 0.7, std::min(0.15, dur / 3));
    return b;
}

Buffer makeKick() {
    // The pitch drops from 130 to 55 Hz in 0.08 s, which is heard as a thump; the short noise
    // click added below gives the beater's attack.
    Buffer b = osc(Wave::Sine, 0.35, ramp({{0, 130}, {0.08, 55}, {0.35, 42}}));
    pluck(b, 0.001, 0.12);
    Buffer click = whiteNoise(0.01, 7);
    filter(click, Filter::LowPass, 3000);
    mixInto(b, click, 0, 0.3);
    return b;
}

// The recipe has no parameters and a fixed noise seed, so one cached copy serves every beat.
Buffer kick() { return memo("kick", makeKick); }

// Not cached: callers pass a new seed for each hit, so that repeated hits do not sound stamped
// from one copy.
Buffer hat(uint32_t seed, double tau = 0.025) {
    Buffer b = whiteNoise(0.12, seed);
    filter(b, Filter::HighPass, 7000);
    pluck(b, 0.001, tau);
    return b;
}

Buffer snare(uint32_t seed) {
    Buffer b = whiteNoise(0.25, seed);
    filter(b, Filter::BandPass, 2000, 0.7);
    pluck(b, 0.001, 0.07);
    // A short 190 Hz sine under the noise gives the drum its body; the noise alone would be only a
    // hiss.
    Buffer body = tone(Wave::Sine, 0.2, 190);
    pluck(body, 0.001, 0.04);
    mixInto(b, body, 0, 0.8);
    return b;
}

/// A combustion engine at `rpm(t)`: a bang at every firing, with the roughness of real firing, a rumble of
/// the whole cycle, and the exhaust's low pass.
Buffer engine(double seconds, const std::function<double(double)>& rpm, int cylinders, double cutoff, double rough,
              uint32_t seed) {
    Buffer b(samples(seconds));
    // Spreads small neighbouring seeds far apart before the shift generator starts. The generator
    // must not start at zero, since it would stay there.
    uint32_t s = seed * 747796405u + 2891336453u;
    auto rnd = [&s] {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // Maps the 32-bit state to a value between -1 and 1.
        return double(s) / 2147483648.0 - 1.0;
    };
    double ph = 0, cycle = 0, amp = 1;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate, r = rpm(t);
        // In a four-stroke engine each cylinder fires once in two turns, hence the division by 2.
        // Four cylinders at 800 rpm give 800 / 60 * 4 / 2, about 26.7 bangs a second.
        double fire = r / 60.0 * cylinders / 2.0;
        // Phase is added up sample by sample instead of computed from t, so a changing `rpm` bends
        // the pitch without jumps.
        ph += fire / kRate;
        cycle += r / 120.0 / kRate;
        if (ph >= 1) {
            // Subtracting 1 rather than resetting to 0 keeps the fraction, so the firing rate does
            // not drift. It allows for one firing per sample at most.
            ph -= 1;
            // The strength is drawn once per firing and held until the next, so bangs differ from
            // each other but none changes midway. With `rough` at 0.8 it stays within 0.28 of 1.
            amp = 1 + rough * 0.35 * rnd();
        }
        cycle -= std::floor(cycle);
        // One and a half swings fit between firings, so the sine is at zero both at the start and
        // as `ph` reaches 1. The change of `amp` therefore makes no click.
        double bang = amp * std::exp(-ph * 4.5) * std::sin(kTau * ph * 1.5);
        double grit = rnd() * std::exp(-ph * 10) * rough;
        // Turns once per two revolutions, which is once for every `cylinders` firings, and so sits
        // well below the firing note.
        double rumble = 0.3 * std::sin(kTau * cycle);
        b[i] = float(bang + 0.45 * grit + rumble);
    }
    filter(b, Filter::LowPass, cutoff, 0.9);
    // Takes out the slow drift below hearing before `drive`, so that it does not use up the range
    // there.
    filter(b, Filter::HighPass, 28);
    drive(b, 1.6);
    return b;
}

/// A voice: a buzzing source shaped by three formants that move over time.
Buffer voice(double seconds, const std::function<double(double)>& pitch, const std::function<double(double)>& f1,
             const std::function<double(double)>& f2, const std::function<double(double)>& f3,
             const std::function<double(double)>& amp, const std::function<double(double)>& breath) {
    // Vibrato of 0.4 percent at 5.5 Hz keeps the buzz from sounding like a machine holding one
    // note.
    Buffer src = osc(Wave::Saw, seconds, [&](double t) { return pitch(t) * (1 + 0.004 * std::sin(kTau * 5.5 * t)); });
    Buffer air = whiteNoise(seconds, 99);
    for (size_t i = 0; i < src.size(); ++i) {
        double t = double(i) / kRate, br = breath(t);
        // `breath` blends the sources: 0 is all buzz, as in a vowel, and 1 is all noise, as in a
        // whispered consonant. Both buffers are made from the same `seconds`, which the shared
        // index relies on.
        src[i] = float(src[i] * (1 - br) + air[i] * br * 1.5);
    }
    Buffer out(src.size(), 0.f);
    const std::function<double(double)>* fs[3] = {&f1, &f2, &f3};
    const double gains[3] = {1.0, 0.55, 0.3};
    for (int k = 0; k < 3; ++k) {
        // Each formant filters its own copy of the source and the results are added. Filtering one
        // after another would leave only what all three bands have in common.
        Buffer band = src;
        filter(band, Filter::BandPass, *fs[k], 6 + 2 * k);
        mixInto(out, band, 0, gains[k]);
    }
    shape(out, amp);
    filter(out, Filter::LowPass, 4500);
    return out;
}

Buffer whoosh(double seconds, double fromHz, double toHz, uint32_t seed) {
    Buffer b = pinkNoise(seconds, seed);
    filter(b, Filter::BandPass, ramp({{0, fromHz}, {seconds, toHz}}), 1.2);
    // Half a sine wave: silent at both ends and loudest in the middle. The `min` holds it at the
    // end point, since past it the sine would turn negative.
    shape(b, [seconds](double t) { return std::sin(std::min(t / seconds, 1.0) * kTau / 2); });
    return b;
}

Buffer impact(double seconds, uint32_t seed, double metal, double glass) {
    Buffer b = osc(Wave::Sine, seconds, ramp({{0, 90}, {0.15, 40}}));
    pluck(b, 0.002, 0.15);
    Buffer crunch = whiteNoise(seconds, seed);
    filter(crunch, Filter::LowPass, ramp({{0, 5000}, {0.3, 900}}));
    pluck(crunch, 0.001, 0.18);
    mixInto(b, crunch, 0, 0.9);
    // The seed also picks the pitch of the ring: seeds 1, 2 and 3 give 350, 390 and 430 Hz, so the
    // crashes differ in more than their noise.
    Buffer ring = partials(seconds, 310 + 40 * (seed % 5), {{1, 1}, {2.31, 0.7}, {3.72, 0.5}, {5.13, 0.3}}, 0.5);
    fade(ring, 0.002, 0.05);
    mixInto(b, ring, 0.01, 0.35 * metal);
    if (glass > 0) {
        for (int k = 0; k < 14; ++k) {
            // Remainders scatter the shards in place of a random generator, so a seed gives the
            // same pattern every time. For seed 3 the first three fall at 0.03, 0.11 and 0.14 s,
            // at 3511, 5196 and 3848 Hz.
            double at = 0.02 + 0.05 * k + 0.01 * ((seed * 7 + k * 13) % 5);
            Buffer shard = partials(0.3, 2500 + 337.0 * ((k * 5 + seed) % 9), {{1, 1}, {1.7, 0.5}}, 0.05);
            mixInto(b, shard, at, 0.12 * glass);
        }
    }
    fade(b, 0, 0.05);
    return b;
}

// ---- The sounds ----

Buffer positiveBtn() {
    Buffer b = bell(84, 0.22, 0.09, 0.6);
    // The second bell is a fifth higher and starts 45 ms after the first; the rise is what makes
    // it sound like a yes.
    mixInto(b, bell(91, 0.2, 0.09, 0.5), 0.045, 0.8);
    return b;
}

Buffer negativeBtn() {
    Buffer a = tone(Wave::Square, 0.11, noteHz(64));
    Buffer b = tone(Wave::Square, 0.16, noteHz(60));
    for (Buffer* x : {&a, &b}) {
        filter(*x, Filter::LowPass, 1400);
        adsr(*x, 0.005, 0.04, 0.6, 0.05);
    }
    Buffer out = a;
    // The lower note starts at 0.1 s, just before the 0.11 s first note ends, so the two join in a
    // falling step.
    mixInto(out, b, 0.1);
    return out;
}

Buffer unlockBtn() {
    Buffer b;
    const double notes[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) mixInto(b, bell(notes[i], 0.6, 0.25), 0.07 * i, 0.7);
    echo(b, 0.11, 0.25, 0.25);
    return b;
}

Buffer achievement() {
    Buffer b;
    const double notes[] = {67, 72, 76, 79};
    for (int i = 0; i < 3; ++i) mixInto(b, brass(notes[i], 0.14), 0.12 * i, 0.5);
    for (double n : {72.0, 76.0, 79.0, 84.0}) mixInto(b, brass(n, 0.9), 0.36, 0.3);
    for (int i = 0; i < 6; ++i) mixInto(b, bell(96 + (i % 3) * 4, 0.5, 0.2, 0.4), 0.4 + 0.08 * i, 0.15);
    // The last bell ends at 1.3 s; the silence carries the buffer on to 1.5 s and gives the echo
    // room to ring before the end.
    mixInto(b, silence(0.2), 1.3);
    echo(b, 0.13, 0.2, 0.2);
    return b;
}

Buffer coinsLoop() {
    // Four ticks in 0.4 s; each dies away within its slot, so the loop has no seam.
    Buffer b = silence(0.4);
    for (int i = 0; i < 4; ++i) {
        Buffer d = coinDing(95 + (i % 2) * 2, 0.09);
        mixInto(b, d, 0.1 * i, 0.6);
    }
    // Fixes the loop at exactly four slots, so the next round's first tick falls on the beat.
    b.resize(samples(0.4));
    return b;
}

Buffer collectCoins() {
    Buffer b;
    // The pitches step by 5 modulo 9, giving 88, 93, 89, 94 and so on, and the gaps run 80, 80, 50
    // ms. Neither forms an even scale or pulse, so it sounds like a handful of coins.
    for (int i = 0; i < 12; ++i) mixInto(b, coinDing(88 + (i * 5) % 9, 0.3), 0.07 * i + 0.01 * (i % 3), 0.45);
    return b;
}

Buffer collectCoin() {
    Buffer b = coinDing(83, 0.2);
    mixInto(b, coinDing(88, 0.5), 0.08);
    return b;
}

Buffer smallWin() {
    Buffer b;
    const double notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) mixInto(b, marimba(notes[i], 0.45), 0.06 * i, 0.6);
    return b;
}

Buffer destination() {
    Buffer b = bell(79, 0.8, 0.35, 0.3);
    mixInto(b, bell(86, 0.9, 0.4, 0.3), 0.14);
    echo(b, 0.18, 0.3, 0.25);
    return b;
}

Buffer levelComplete() {
    Buffer b;
    const double run[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        // Each note of the run is doubled by a quiet bell an octave up. The last one starts at
        // 0.39 s and the held chord follows at 0.55 s.
        mixInto(b, pluckNote(run[i], 0.4, 0.2, Wave::Triangle, 4000), 0.13 * i, 0.6);
        mixInto(b, bell(run[i] + 12, 0.4, 0.15, 0.3), 0.13 * i, 0.2);
    }
    for (double n : {72.0, 76.0, 79.0, 84.0}) {
        mixInto(b, brass(n, 1.1), 0.55, 0.22);
        mixInto(b, padNote(n, 1.6, 1800), 0.55, 0.25);
    }
    mixInto(b, pluckNote(48, 1.4, 0.5, Wave::Triangle, 600), 0.55, 0.7);
    for (int i = 0; i < 5; ++i) mixInto(b, bell(96 + 3 * i, 0.6, 0.25, 0.3), 0.6 + 0.07 * i, 0.12);
    echo(b, 0.16, 0.2, 0.2);
    // The pads last until 2.15 s, so this fade takes the chord's tail down rather than cutting it.
    fade(b, 0, 0.3);
    return b;
}

Buffer levelLose() {
    Buffer b;
    const double notes[] = {67, 66, 65, 64};
    for (int i = 0; i < 4; ++i) {
        double dur = i == 3 ? 0.9 : 0.3;
        Buffer n = osc(Wave::Triangle, dur, [i, dur, notes](double t) {
            // Only the long last note wavers, by up to a fifth of a semitone. The vibrato grows
            // from nothing to full over the first half of the note, 0.45 s.
            double vib = i == 3 ? 0.2 * std::sin(kTau * 5 * t) * std::min(t / dur * 2, 1.0) : 0;
            return noteHz(notes[i] + vib);
        });
        adsr(n, 0.01, 0.1, 0.7, std::min(0.3, dur / 2));
        mixInto(b, n, 0.28 * i, 0.6);
    }
    // The pad enters at 0.84 s, together with the fourth note at 3 * 0.28 s.
    mixInto(b, padNote(52, 1.4, 700), 0.84, 0.3);
    return b;
}

Buffer levelLoseSound() {
    // Four falling "wah"s through a closing and opening filter.
    Buffer b;
    const double notes[] = {55, 54, 53, 52};
    for (int i = 0; i < 4; ++i) {
        double dur = i == 3 ? 1.0 : 0.38;
        Buffer n = osc(Wave::Saw, dur, [i, dur, notes](double t) {
            double vib = i == 3 ? 0.25 * std::sin(kTau * 6 * t) : 0;
            return noteHz(notes[i] + vib);
        });
        // The resonant peak sweeps up to 1400 Hz and back down within each note, like a mute being
        // opened and closed.
        filter(n, Filter::LowPass, ramp({{0, 300}, {0.12, 1400}, {dur, 500}}), 2);
        adsr(n, 0.02, 0.1, 0.8, std::min(0.25, dur / 2));
        mixInto(b, n, 0.4 * i, 0.5);
    }
    return b;
}

Buffer beep(double hz, double dur) {
    Buffer b = tone(Wave::Sine, dur, hz);
    mixInto(b, tone(Wave::Sine, dur, hz * 2), 0, 0.15);
    adsr(b, 0.005, 0.02, 0.85, 0.03);
    return b;
}

Buffer countDown() {
    Buffer b;
    for (int i = 0; i < 3; ++i) mixInto(b, beep(880, 0.12), 0.33 * i, 0.6);
    return b;
}

Buffer raceCountDown() {
    Buffer b;
    for (int i = 0; i < 3; ++i) mixInto(b, beep(440, 0.22), 1.0 * i, 0.6);
    // Three beeps at 0, 1 and 2 s count down; the start signal at 3 s is an octave higher and
    // about three times as long.
    mixInto(b, beep(880, 0.7), 3.0, 0.7);
    return b;
}

/// A loop of bars at a tempo, filled by a function that mixes notes into it (wrapped at the end).
Buffer loopOfBars(double bpm, int bars, const std::function<void(Buffer&, double beat)>& fill) {
    double beat = 60.0 / bpm;
    // The length is settled before anything is mixed: 4 bars at 128 bpm are 16 beats of 0.46875 s,
    // or 7.5 s. `fill` has to use `mixWrapped`, which carries a tail past the end round to the
    // start; a tail that lengthened the buffer would break the beat at the repeat.
    Buffer b = silence(beat * 4 * bars);
    fill(b, beat);
    return b;
}

Buffer raceMusic() {
    // One chord a bar. The two tables are read with the same index, so they must stay the same
    // length; the fifth is found as root + 7.
    const int roots[] = {57, 53, 60, 55};  // A, F, C, G
    const int thirds[] = {60, 57, 64, 59};
    return loopOfBars(128, 4, [&](Buffer& b, double beat) {
        for (int bar = 0; bar < 4; ++bar) {
            double t0 = bar * 4 * beat;
            // Kick on each beat, hats halfway between beats, snare on the second and fourth.
            for (int k = 0; k < 4; ++k) mixWrapped(b, kick(), t0 + k * beat, 0.8);
            for (int k = 0; k < 4; ++k) mixWrapped(b, hat(uint32_t(bar * 8 + k), 0.03), t0 + (k + 0.5) * beat, 0.25);
            mixWrapped(b, snare(uint32_t(bar * 2 + 1)), t0 + beat, 0.35);
            mixWrapped(b, snare(uint32_t(bar * 2 + 2)), t0 + 3 * beat, 0.35);
            for (int k = 0; k < 8; ++k) {
                // The bass plays eighth notes two octaves under the root, with every fourth one an
                // octave higher. Its few distinct notes come from the note cache after their first
                // use.
                Buffer bass = pluckNote(roots[bar] - 24 + (k % 4 == 3 ? 12 : 0), beat * 0.5, 0.12, Wave::Saw, 700);
                mixWrapped(b, bass, t0 + k * beat * 0.5, 0.45);
            }
            const int arp[] = {roots[bar], thirds[bar], roots[bar] + 7, roots[bar] + 12};
            for (int k = 0; k < 8; ++k) {
                Buffer lead = pluckNote(arp[k % 4] + 12, beat * 0.5, 0.09, Wave::Pulse25, 2500);
                mixWrapped(b, lead, t0 + k * beat * 0.5, 0.18);
            }
            for (int n : {roots[bar], thirds[bar], roots[bar] + 7}) mixWrapped(b, padNote(n, 4 * beat, 1500), t0, 0.12);
        }
    });
}

Buffer mainMenuMusic() {
    // Cmaj7, Am7, Fmaj7, G6, two bars each, unhurried.
    const std::vector<std::vector<int>> chords = {
        {60, 64, 67, 71}, {57, 60, 64, 67}, {53, 57, 60, 64}, {55, 59, 62, 64}};
    return loopOfBars(96, 8, [&](Buffer& b, double beat) {
        for (int c = 0; c < 4; ++c) {
            // Each chord lasts 8 beats of 0.625 s, so the four fill the 20 s loop exactly.
            double t0 = c * 8 * beat;
            for (int n : chords[size_t(c)]) mixWrapped(b, padNote(n, 8 * beat, 1000), t0, 0.12);
            mixWrapped(b, pluckNote(chords[size_t(c)][0] - 24, 4 * beat, 0.8, Wave::Sine, 400), t0, 0.5);
            mixWrapped(b, pluckNote(chords[size_t(c)][0] - 24, 4 * beat, 0.8, Wave::Sine, 400), t0 + 4 * beat, 0.45);
            // Chord tones by index, up and back down over four beats, played twice for each chord.
            // Every note lasts a full beat but the next comes after half of one, so they overlap.
            const int order[] = {0, 1, 2, 3, 2, 1, 0, 2};
            for (int k = 0; k < 16; ++k) {
                int n = chords[size_t(c)][size_t(order[k % 8])] + 12;
                mixWrapped(b, pluckNote(n, beat, 0.35, Wave::Triangle, 2200), t0 + k * beat * 0.5, 0.16);
            }
            for (int k = 0; k < 2; ++k) mixWrapped(b, kick(), t0 + k * 4 * beat, 0.3);
            for (int k = 0; k < 8; ++k)
                mixWrapped(b, hat(uint32_t(100 + c * 8 + k), 0.02), t0 + (k + 0.5) * beat, 0.08);
        }
        // The echo comes after all the mixing, so it acts on the whole band; three quarters of a
        // beat puts the repeats between the notes.
        echo(b, beat * 0.75, 0.25, 0.18);
    });
}

Buffer engineStart() {
    // The starter turns the engine over, it catches, revs and settles to idle.
    Buffer starter = engine(
        0.75, [](double) { return 260.0; }, 4, 900, 0.8, 3);
    Buffer whine = osc(Wave::Saw, 0.75, [](double t) { return 170 + 20 * t; });
    filter(whine, Filter::LowPass, 900);
    mixInto(starter, whine, 0, 0.12);
    fade(starter, 0.03, 0.08);
    // The engine catches at 500 rpm, flares to 1700, then falls back to 800.
    Buffer run = engine(1.6, ramp({{0, 500}, {0.25, 1700}, {0.7, 950}, {1.6, 800}}), 4, 1500, 0.5, 4);
    shape(run, ramp({{0, 0}, {0.06, 1}, {1.3, 0.8}, {1.6, 0}}));
    Buffer b = starter;
    // The running engine comes in at 0.68 s, while the 0.75 s starter is still fading, so there is
    // no gap between them.
    mixInto(b, run, 0.68, 0.9);
    return b;
}

Buffer machineryBeep() {
    Buffer b = silence(1.0);
    Buffer on = tone(Wave::Square, 0.45, 1000);
    filter(on, Filter::LowPass, 2500);
    adsr(on, 0.005, 0.02, 0.9, 0.01);
    mixInto(b, on, 0, 0.35);
    // Beep and pause together make up one second, which is the repeat time of the loop.
    b.resize(samples(1.0));
    return b;
}

Buffer cameraClick() {
    Buffer b;
    for (double at : {0.0, 0.07}) {
        // The seed is taken from the start time, giving 5 and 12, so the two clicks are not the
        // same noise twice.
        Buffer c = whiteNoise(0.03, uint32_t(at * 100 + 5));
        filter(c, Filter::BandPass, 3500, 1.5);
        pluck(c, 0.0005, 0.006);
        mixInto(b, c, at, 0.9);
    }
    Buffer charge = osc(Wave::Sine, 0.5, ramp({{0, 1800}, {0.5, 5200}}));
    adsr(charge, 0.05, 0.1, 0.6, 0.15);
    mixInto(b, charge, 0.1, 0.08);
    return b;
}

Buffer thankYou() {
    // "thank" then "you", in a man's voice.
    double len = 0.75;
    // The curves share one clock and must be moved together. Breath is full at the start for the
    // "th"; amplitude dips around 0.3 s while breath rises for the "k"; then the second formant
    // glides from 2000 down to 900 Hz, from the "y" into the "oo".
    auto f1 = ramp({{0, 400}, {0.08, 660}, {0.22, 620}, {0.3, 300}, {0.4, 300}, {0.75, 320}});
    auto f2 = ramp({{0, 1400}, {0.08, 1720}, {0.22, 1650}, {0.3, 2200}, {0.4, 2000}, {0.55, 900}, {0.75, 850}});
    auto f3 = ramp({{0, 2500}, {0.08, 2410}, {0.3, 2600}, {0.75, 2250}});
    auto pitch = ramp({{0, 128}, {0.2, 135}, {0.35, 122}, {0.75, 98}});
    auto amp = ramp(
        {{0, 0}, {0.06, 0.2}, {0.09, 1}, {0.22, 0.9}, {0.27, 0.05}, {0.31, 0.05}, {0.36, 0.9}, {0.6, 0.8}, {0.75, 0}});
    auto breath = ramp({{0, 1}, {0.07, 1}, {0.09, 0.1}, {0.26, 0.1}, {0.3, 0.8}, {0.34, 0.1}, {0.75, 0.15}});
    return voice(len, pitch, f1, f2, f3, amp, breath);
}

Buffer policeLine(int n) {
    // Short calls of a man being caught: the first is the longest.
    double len = n == 0 ? 0.7 : 0.35 + 0.05 * n;
    double base = n == 0 ? 150 : 125 + 12 * n;
    auto pitch = ramp({{0, base}, {len * 0.3, base * 1.12}, {len, base * 0.8}});
    double v1 = n % 2 ? 700 : 550, v2 = n % 2 ? 1200 : 1000;
    auto f1 = ramp({{0, 300}, {len * 0.2, v1}, {len, v1 * 0.9}});
    auto f2 = ramp({{0, 1800}, {len * 0.2, v2}, {len, v2 * 0.95}});
    auto f3 = ramp({{0, 2500}, {len, 2400}});
    auto amp = ramp({{0, 0}, {0.04, 1}, {len * 0.6, 0.8}, {len, 0}});
    auto breath = ramp({{0, 0.6}, {0.05, 0.15}, {len, 0.3}});
    Buffer b = voice(len, pitch, f1, f2, f3, amp, breath);
    if (n == 0) {
        // "hey, stop!"
        Buffer stop = voice(0.45, ramp({{0, 170}, {0.45, 130}}), ramp({{0, 350}, {0.12, 570}, {0.45, 540}}),
                            ramp({{0, 1600}, {0.12, 900}, {0.45, 850}}), ramp({{0, 2600}, {0.45, 2400}}),
                            ramp({{0, 0}, {0.08, 0.2}, {0.12, 1}, {0.35, 0.9}, {0.45, 0}}),
                            ramp({{0, 1}, {0.1, 1}, {0.12, 0.1}, {0.45, 0.2}}));
        // Placed 0.05 s after the first word ends at 0.7 s, which makes the whole call 1.2 s long.
        mixInto(b, stop, 0.75);
    }
    return b;
}

Buffer taxiHorn() {
    auto honk = [](double dur) {
        Buffer b = tone(Wave::Square, dur, 415);
        mixInto(b, tone(Wave::Square, dur, 523));
        filter(b, Filter::LowPass, 1600, 1.2);
        adsr(b, 0.01, 0.03, 0.9, 0.03);
        return b;
    };
    // A short honk, a gap of 0.08 s, then one twice as long.
    Buffer b = honk(0.16);
    mixInto(b, honk(0.32), 0.24);
    gain(b, 0.5);
    return b;
}

Buffer notification() {
    Buffer b = marimba(88, 0.5);
    mixInto(b, marimba(93, 0.6), 0.11);
    return b;
}

Buffer securityAlarm() {
    // The pitch swings between 630 and 1270 Hz every 1.5 s, so 3 s hold two full sweeps. The
    // quarter-turn offset makes it start from the lowest pitch.
    Buffer b = osc(Wave::Saw, 3.0, [](double t) { return 950 + 320 * std::sin(kTau * t / 1.5 - kTau / 4); });
    filter(b, Filter::LowPass, 2200, 0.8);
    gain(b, 0.5);
    echo(b, 0.09, 0.2, 0.2);
    fade(b, 0.05, 0.4);
    return b;
}

Buffer sportsRev() {
    auto rpm = ramp({{0, 1100}, {0.25, 1100}, {1.2, 7200}, {1.5, 7000}, {2.5, 1300}, {2.8, 1100}});
    Buffer b = engine(2.8, rpm, 6, 2600, 0.35, 11);
    shape(b, ramp({{0, 0}, {0.05, 0.7}, {1.2, 1}, {2.4, 0.7}, {2.8, 0}}));
    return b;
}

Buffer upgraded() {
    Buffer b = whoosh(0.55, 300, 4000, 21);
    gain(b, 0.6);
    // The chord lands at 0.5 s, just before the 0.55 s whoosh dies out, so the sweep seems to lead
    // into it.
    for (double n : {84.0, 88.0, 91.0, 96.0}) mixInto(b, bell(n, 0.9, 0.35, 0.5), 0.5, 0.3);
    mixInto(b, brass(72, 0.5), 0.5, 0.25);
    return b;
}

Buffer carEngineLoop() {
    // The speed is a named constant rather than a number here, so code that shifts the loop's
    // pitch can use the same reference speed. The 0.15 s beyond 2 s matches the length given to
    // `seamlessLoop`.
    Buffer b = engine(
        2.15, [](double) { return double(carEngineLoopRpm); }, 4, 1700, 0.45, 31);
    return seamlessLoop(b, 0.15);
}

Buffer truckEngineLoop() {
    Buffer b = engine(
        2.15, [](double) { return double(truckEngineLoopRpm); }, 6, 900, 0.9, 32);
    // Diesel clatter: injector ticks over the rumble.
    Buffer tick = whiteNoise(2.15, 33);
    filter(tick, Filter::BandPass, 3200, 2);
    // Half of six cylinders, the same firing rate `engine` works out above. If the cylinder count
    // there changes, this 3 must change too, or the ticks drift away from the bangs.
    double fire = truckEngineLoopRpm / 60.0 * 3;
    shape(tick, [fire](double t) {
        double ph = t * fire - std::floor(t * fire);
        return std::exp(-ph * 25);
    });
    mixInto(b, tick, 0, 0.25);
    return seamlessLoop(b, 0.15);
}

Buffer brakeSqueal() {
    Buffer b = osc(Wave::Sine, 0.9, [](double t) { return 2850 + 25 * std::sin(kTau * 7 * t); });
    // The overtone's wobble is doubled along with its pitch, so it stays exactly an octave above
    // at every moment.
    mixInto(b, osc(Wave::Sine, 0.9, [](double t) { return 5700 + 50 * std::sin(kTau * 7 * t); }), 0, 0.2);
    adsr(b, 0.08, 0.2, 0.6, 0.3);
    gain(b, 0.3);
    return b;
}

Buffer airBrake() {
    Buffer b = whiteNoise(0.8, 41);
    filter(b, Filter::HighPass, 2500);
    filter(b, Filter::LowPass, 9000);
    pluck(b, 0.01, 0.25);
    return b;
}

Buffer hydraulicLoop() {
    Buffer b = tone(Wave::Saw, 2.1, 110);
    mixInto(b, tone(Wave::Saw, 2.1, 165), 0, 0.4);
    filter(b, Filter::LowPass, 650, 1.1);
    Buffer pump = brownNoise(2.1, 42);
    // The pump's 12 Hz throb and the 1 Hz swell below both repeat a whole number of times in 2 s,
    // the 2.1 s made less the 0.1 s given to `seamlessLoop`.
    shape(pump, [](double t) { return 0.6 + 0.4 * std::sin(kTau * 12 * t); });
    filter(pump, Filter::LowPass, 400);
    mixInto(b, pump, 0, 0.6);
    shape(b, [](double t) { return 0.85 + 0.15 * std::sin(kTau * 1.0 * t); });
    return seamlessLoop(b, 0.1);
}

Buffer hydraulicStop() {
    Buffer b = osc(Wave::Sine, 0.3, ramp({{0, 120}, {0.3, 60}}));
    pluck(b, 0.002, 0.06);
    Buffer hiss = whiteNoise(0.5, 43);
    filter(hiss, Filter::HighPass, 3000);
    pluck(hiss, 0.02, 0.12);
    mixInto(b, hiss, 0.03, 0.3);
    return b;
}

// A very short click of filtered noise; callers give different seeds so that the clicks in one
// door sound are not identical.
Buffer latch(uint32_t seed) {
    Buffer c = whiteNoise(0.03, seed);
    filter(c, Filter::BandPass, 2300, 2);
    pluck(c, 0.0005, 0.005);
    return c;
}

Buffer doorOpen() {
    Buffer b = latch(51);
    mixInto(b, latch(52), 0.045, 0.7);
    Buffer swing = whoosh(0.35, 300, 700, 53);
    mixInto(b, swing, 0.05, 0.15);
    return b;
}

Buffer doorClose() {
    Buffer b = osc(Wave::Sine, 0.35, ramp({{0, 95}, {0.2, 55}}));
    pluck(b, 0.002, 0.07);
    Buffer body = brownNoise(0.3, 54);
    filter(body, Filter::LowPass, 500);
    pluck(body, 0.002, 0.05);
    mixInto(b, body, 0, 0.7);
    // The latch clicks 20 ms after the thud, as the door is already home when it catches.
    mixInto(b, latch(55), 0.02, 0.45);
    return b;
}

/// The last `len` seconds of a steady sound whose period divides `len`: the filters have settled, so the
/// end runs on into the start.
Buffer settledLoop(Buffer b, double len) {
    size_t n = samples(len);
    // Drops the beginning, where the filters are still starting up. A buffer no longer than `len`
    // is returned whole, so callers must make more than they want to keep.
    if (b.size() > n) b.erase(b.begin(), b.end() - long(n));
    return b;
}

Buffer horn(double lo, double hi, double len) {
    // Whole cycles of both tones in the loop, so it repeats without a seam.
    double pre = 0.25;
    // To loop cleanly, each frequency times `len` must be a whole number: 420 and 524 Hz over 0.5
    // s give 210 and 262 cycles.
    Buffer b = tone(Wave::Square, len + pre, lo);
    mixInto(b, tone(Wave::Square, len + pre, hi));
    filter(b, Filter::LowPass, 1500, 1.1);
    filter(b, Filter::HighPass, 150);
    return settledLoop(b, len);
}

Buffer sirenLoop() {
    // Two whole sweeps of 2 s, each of a whole number of cycles.
    Buffer b = osc(Wave::Saw, 6.0, [](double t) { return 950 + 350 * std::sin(kTau * t / 2); });
    filter(b, Filter::LowPass, 2200, 0.8);
    return settledLoop(b, 4.0);
}

Buffer nitro() {
    Buffer b = whoosh(1.2, 400, 2500, 61);
    Buffer rumble = brownNoise(1.2, 62);
    filter(rumble, Filter::LowPass, 250);
    adsr(rumble, 0.05, 0.2, 0.7, 0.4);
    mixInto(b, rumble, 0, 0.8);
    return b;
}

Buffer skidLoop() {
    Buffer b = pinkNoise(1.1, 71);
    filter(b, Filter::BandPass, 1300, 2.5);
    Buffer squeal = osc(Wave::Triangle, 1.1, [](double t) { return 1150 + 60 * std::sin(kTau * 9 * t); });
    mixInto(b, squeal, 0, 0.25);
    // 13 flutters and the squeal's 9 wobbles both fit whole into 1 s, the 1.1 s made less the 0.1
    // s given to `seamlessLoop`.
    shape(b, [](double t) { return 0.8 + 0.2 * std::sin(kTau * 13 * t); });
    return seamlessLoop(b, 0.1);
}

Buffer windLoop() {
    Buffer b = pinkNoise(4.3, 81);
    filter(
        b, Filter::LowPass, [](double t) { return 500 + 250 * std::sin(kTau * t / 4.0); }, 0.9);
    shape(b, [](double t) { return 0.7 + 0.3 * std::sin(kTau * t / 4.0); });
    return seamlessLoop(b, 0.3);
}

Buffer turboBlowOff() {
    Buffer b = whiteNoise(0.5, 91);
    filter(b, Filter::BandPass, ramp({{0, 5000}, {0.5, 1800}}), 1.5);
    // A 30 Hz flutter gives the chattering edge of released air.
    shape(b, [](double t) { return 0.7 + 0.3 * std::sin(kTau * 30 * t); });
    pluck(b, 0.005, 0.15);
    return b;
}

Buffer ambienceCity() {
    Buffer b = brownNoise(12.5, 101);
    filter(b, Filter::LowPass, 380);
    gain(b, 0.8);
    // Cars going by: swells of road noise.
    for (int k = 0; k < 6; ++k) {
        // Each pass lasts 2.6 s but the next starts after 2 s, so traffic overlaps and never quite
        // stops.
        double at = 0.6 + 2.0 * k, len = 2.6;
        Buffer pass = pinkNoise(len, uint32_t(102 + k));
        filter(pass, Filter::BandPass, 700 + 100 * (k % 3), 0.8);
        shape(pass, [len](double t) { return std::pow(std::sin(t / len * kTau / 2), 2); });
        mixInto(b, pass, at, 0.35);
    }
    // Played once under its own envelope, so here the tones need not fill 0.3 s with whole cycles.
    Buffer hornFar = horn(370, 466, 0.3);
    adsr(hornFar, 0.02, 0.05, 0.8, 0.08);
    filter(hornFar, Filter::LowPass, 900);
    mixInto(b, hornFar, 5.3, 0.08);
    // The last car starts at 10.6 s and would run to 13.2 s; the buffer is cut back so the loop
    // keeps its length. This has to come before the ends are joined.
    b.resize(samples(12.5));
    return seamlessLoop(b, 0.5);
}

Buffer ambienceCountry() {
    Buffer b = pinkNoise(12.5, 111);
    filter(b, Filter::LowPass, [](double t) { return 600 + 300 * std::sin(kTau * t / 6.0); });
    gain(b, 0.5);
    // Birds.
    for (int k = 0; k < 9; ++k) {
        // The remainders vary the gaps, the number of chirps (2 to 4) and the pitch. The last
        // chirp is over by 11.65 s, clear of the join at the end.
        double at = 0.4 + 1.3 * k + 0.2 * (k % 3);
        for (int c = 0; c < 2 + k % 3; ++c) {
            double base = 3200 + 400 * ((k * 3) % 4);
            Buffer chirp = osc(Wave::Sine, 0.09, ramp({{0, base}, {0.05, base * 1.3}, {0.09, base * 1.1}}));
            pluck(chirp, 0.005, 0.03);
            mixInto(b, chirp, at + 0.12 * c, 0.12);
        }
    }
    b.resize(samples(12.5));
    return seamlessLoop(b, 0.5);
}

struct Recipe {
    std::function<Buffer()> make;
    // Used when the sound tables are filled in; `render` does not apply it.
    float volume = 1;
    bool loop = false;
    bool inTable = false;  ///< played through the sound player
};

const std::map<std::string, Recipe, std::less<>>& recipes() {
    // Built once on first use and only read afterwards, so lookups need no lock. `std::less<>`
    // lets a `string_view` be looked up without making a string. The map's order by name is also
    // the order of `allNames` and `soundTable`.
    static const std::map<std::string, Recipe, std::less<>> r = {
        {names::Positivebtn, {positiveBtn, 0.8f, false, true}},
        {names::NegativeBtn, {negativeBtn, 0.7f, false, true}},
        {names::unlockbtn, {unlockBtn, 0.8f, false, true}},
        {names::Acheivement, {achievement, 0.9f, false, true}},
        {names::Coins, {coinsLoop, 0.5f, true, true}},
        {names::CollectCoins, {collectCoins, 0.7f, false, true}},
        {names::CollectCoin, {collectCoin, 0.7f, false, true}},
        {names::SmallWin, {smallWin, 0.8f, false, true}},
        {names::destinationSound, {destination, 0.8f, false, true}},
        {names::LevelComplete, {levelComplete, 0.9f, false, true}},
        {names::LevelLose, {levelLose, 0.8f, false, true}},
        {names::LevelLoseSound, {levelLoseSound, 0.7f, false, true}},
        {names::CountDown, {countDown, 0.7f, false, true}},
        {names::RaceCountDown, {raceCountDown, 0.8f, false, true}},
        {names::RaceMusic1, {raceMusic, 0.45f, true, true}},
        {names::EngineStart, {engineStart, 0.8f, false, true}},
        {names::MainMenuBg, {mainMenuMusic, 0.45f, true, true}},
        {names::MachineryBeepSound, {machineryBeep, 0.5f, true, true}},
        {names::CameraClick, {cameraClick, 0.9f, false, true}},
        {names::ThankyouMale, {thankYou, 1.0f, false, true}},
        {names::Taxi1, {taxiHorn, 0.8f, false, true}},
        {names::Notification1, {notification, 0.8f, false, true}},
        {names::SecurityAlarm, {securityAlarm, 0.6f, false, true}},
        {names::SportsEngineRev, {sportsRev, 0.8f, false, true}},
        {names::Upgraded, {upgraded, 0.8f, false, true}},
        {names::Police0, {[] { return policeLine(0); }, 1.0f}},
        {names::Police1, {[] { return policeLine(1); }, 1.0f}},
        {names::Police2, {[] { return policeLine(2); }, 1.0f}},
        {names::Police3, {[] { return policeLine(3); }, 1.0f}},
        {names::CarEngineLoop, {carEngineLoop, 1.0f, true}},
        {names::TruckEngineLoop, {truckEngineLoop, 1.0f, true}},
        {names::BrakeSqueal, {brakeSqueal, 0.6f}},
        {names::AirBrake, {airBrake, 0.7f}},
        {names::HydraulicLoop, {hydraulicLoop, 0.7f, true}},
        {names::HydraulicStop, {hydraulicStop, 0.7f}},
        {names::DoorOpen, {doorOpen, 0.8f}},
        {names::DoorClose, {doorClose, 0.9f}},
        {names::Crash1, {[] { return impact(1.0, 1, 1.0, 0); }, 1.0f}},
        {names::Crash2, {[] { return impact(1.2, 2, 0.6, 0); }, 1.0f}},
        {names::Crash3, {[] { return impact(1.4, 3, 0.8, 1); }, 1.0f}},
        {names::CarHorn, {[] { return horn(420, 524, 0.5); }, 0.7f, true}},
        {names::TruckHorn, {[] { return horn(220, 276, 0.5); }, 0.8f, true}},
        {names::SirenLoop, {sirenLoop, 0.6f, true}},
        {names::Nitro, {nitro, 0.8f}},
        {names::SkidLoop, {skidLoop, 0.6f, true}},
        {names::WindLoop, {windLoop, 0.5f, true}},
        {names::TurboBlowOff, {turboBlowOff, 0.6f}},
        {names::AmbienceCity, {ambienceCity, 0.5f, true}},
        {names::AmbienceCountry, {ambienceCountry, 0.5f, true}},
    };
    return r;
}

/// Every sound leaves here limited below full scale (the limiter has no memory, so loops stay seamless).
Buffer finish(Buffer b) {
    master(b, 0.89);
    // Steady, dense sounds (sirens, beepers) are held to the loudness of the rest.
    double r = rms(b);
    // This only ever turns a sound down, so it cannot undo the limit on peaks set above: an rms of
    // 0.5 is halved, and one of 0.2 is left alone.
    if (r > 0.25) gain(b, 0.25 / r);
    return b;
}

}  // namespace

std::vector<float> render(std::string_view name) {
    auto it = recipes().find(name);
    if (it == recipes().end()) return {};
    // Must be alive before the recipe runs, and lasts until the finished buffer is returned, so
    // notes made on the way stay cached for the whole sound.
    Rendering busy;
    return finish(it->second.make());
}

AudioClipPtr clip(std::string_view name) {
    static std::mutex m;
    static std::map<std::string, AudioClipPtr, std::less<>> made;
    std::lock_guard l(m);
    // The same name gives the same clip, so its users share one set of samples. An unknown name
    // returns null and is not stored.
    if (auto it = made.find(name); it != made.end()) return it->second;
    if (!recipes().count(name)) return nullptr;
    // Made when first played, so that a run pays only for the sounds it plays.
    auto c = AudioClip::fromSource(
        std::string(name), [n = std::string(name)] { return render(n); }, 1, kRate);
    return made.emplace(std::string(name), c).first->second;
}

std::future<void> prepare(std::string_view name) {
    // The clip is looked up on the calling thread, so `name` need not outlive the call; only the
    // rendering moves to the other thread. Keep the returned future: one from `std::async` waits
    // in its destructor, so dropping it would block until the sound is made. An unknown name gives
    // a future that finishes without work.
    return std::async(std::launch::async, [c = clip(name)] {
        if (c) c->samples();
    });
}

std::vector<std::string> allNames() {
    std::vector<std::string> out;
    for (auto& [n, r] : recipes()) out.push_back(n);
    return out;
}

bool loops(std::string_view name) {
    auto it = recipes().find(name);
    // An unknown name counts as not looping.
    return it != recipes().end() && it->second.loop;
}

std::vector<Sound> soundTable() {
    std::vector<Sound> out;
    for (auto& [n, r] : recipes()) {
        if (!r.inTable) continue;
        Sound s;
        s.name = n;
        // Fetching the clip does not render it, so filling the table stays cheap.
        s.clip = clip(n);
        s.volume = r.volume;
        s.pitch = 1;
        s.loop = r.loop;
        out.push_back(std::move(s));
    }
    return out;
}

std::vector<Sound> policeVoiceTable() {
    std::vector<Sound> out;
    // Listed by hand to fix the order from 0 to 3. Each name must have a recipe, since the lookup
    // below is used without a check.
    for (const char* n : {names::Police0, names::Police1, names::Police2, names::Police3}) {
        Sound s;
        s.name = n;
        s.clip = clip(n);
        s.volume = recipes().find(n)->second.volume;
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace hy::sounds
