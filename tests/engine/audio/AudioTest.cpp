/*
 * Plays generated tones through AudioSource components and measures the mixed signal instead of
 * listening to a device. Tests that need sound open the loopback output, change a source, listener
 * or global setting, and call listen(), which runs a frame and returns the level of each side and
 * a cycle count. Others open no output and check that playback time still advances with the
 * frames. Master volume and pause are global, so the fixture resets them before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

using namespace hy;

namespace {
AudioClipPtr sine(float hz, float seconds, int rate = 48000) {
    std::vector<float> s(size_t(seconds * float(rate)));
    // The tone has a peak of 0.5, whatever its frequency. Levels of different tones can therefore
    // be compared directly, as the low-pass test does.
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(2 * kPi * hz * float(i) / float(rate));
    return AudioClip::fromSamples("sine", std::move(s), 1, rate);
}

struct Levels {
    double left = 0, right = 0;
    int crossings = 0;  ///< upward zero crossings of the left channel
};
// Expects interleaved stereo, left sample first, and at least one pair, since the sums are divided
// by the number of pairs. The levels are root mean squares. A crossing counts only when the left
// channel goes from below zero to zero or above, so a sine adds one per cycle.
Levels measure(const std::vector<float>& mix) {
    Levels l;
    size_t n = mix.size() / 2;
    for (size_t i = 0; i < n; ++i) {
        l.left += double(mix[2 * i]) * mix[2 * i];
        l.right += double(mix[2 * i + 1]) * mix[2 * i + 1];
        if (i > 0 && mix[2 * i - 2] < 0 && mix[2 * i] >= 0) ++l.crossings;
    }
    l.left = std::sqrt(l.left / double(n));
    l.right = std::sqrt(l.right / double(n));
    return l;
}

struct AudioFixture : ::testing::Test {
    void SetUp() override {
        scenes::add("AudioTest", 0, [](SceneBuild&) {});
        scenes::load("AudioTest");
        runtime::frame(0.016f);
        audio::setMasterVolume(1);
        audio::setPaused(false);
    }
    void TearDown() override {
        runtime::shutdown();
        // Has to work with no output open as well: some tests never get one, and the last test has
        // already shut it down itself.
        audio::shutdown();
    }
    // Looping is the default so that a clip does not run out in tests that listen many times. A
    // blend of 0 is a plain 2D sound; 1 is fully placed in space and needs a position that means
    // something.
    AudioSource& source(Vec3 at, float blend, AudioClipPtr clip, bool loop = true, bool awake = true) {
        Object& o = Object::create("src");
        o.transform().setPosition(at);
        return o.addWith<AudioSource>([&](AudioSource& s) {
            s.clip = std::move(clip);
            s.spatialBlend = blend;
            s.loop = loop;
            s.playOnAwake = awake;
            s.minDistance = 1;
        });
    }
    /// Runs a frame so that the sources' settings reach the mix, then mixes a tenth of a second past the
    /// start so that the device's smoothing has settled.
    Levels listen() {
        runtime::frame(0.016f);
        audio::renderLoopback(2400);
        return measure(audio::renderLoopback(4800));
    }
};
}  // namespace

TEST_F(AudioFixture, SourceToTheRightIsLouderOnTheRight) {
    ASSERT_TRUE(audio::init(audio::Output::Loopback));
    Object& ear = Object::create("ear");
    ear.add<AudioListener>();
    AudioSource& s = source({4, 0, 0}, 1, sine(440, 2));

    Levels right = listen();
    EXPECT_GT(right.right, right.left * 2) << right.left << " " << right.right;

    s.transform().setPosition({-4, 0, 0});
    Levels left = listen();
    EXPECT_GT(left.left, left.right * 2) << left.left << " " << left.right;

    // Turned round, the listener hears the same source on its other side.
    ear.transform().setRotation(angleAxis(180, axis::up));
    Levels turned = listen();
    EXPECT_GT(turned.right, turned.left * 2);

    // Farther away is quieter; a 2D source plays evenly whatever its place.
    ear.transform().setRotation(identityQuat());
    // The listener faces its first direction again, so this can be compared with `left`. The
    // source is now 16 away instead of 4; a fall-off with 1/distance would give 0.25 of the level,
    // within the 0.4 allowed.
    s.transform().setPosition({-16, 0, 0});
    Levels far = listen();
    EXPECT_LT(far.left, left.left * 0.4);
    s.spatialBlend = 0;
    Levels flat = listen();
    EXPECT_NEAR(flat.left, flat.right, flat.left * 0.05);
}

TEST_F(AudioFixture, VolumePitchAndMasterVolumeApply) {
    ASSERT_TRUE(audio::init(audio::Output::Loopback));
    AudioSource& s = source({}, 0, sine(480, 2));
    Levels full = listen();
    ASSERT_GT(full.left, 0.05);
    // 480 Hz over 0.1 s.
    EXPECT_NEAR(full.crossings, 48, 2);

    s.volume = 0.5f;
    Levels half = listen();
    EXPECT_NEAR(half.left / full.left, 0.5, 0.05);

    // Each setting is put back before the next is tried, so that every ratio to `full` shows one
    // factor alone.
    s.volume = 1;
    audio::setMasterVolume(0.25f);
    Levels master = listen();
    EXPECT_NEAR(master.left / full.left, 0.25, 0.05);
    audio::setMasterVolume(1);

    // Double pitch plays the 480 Hz tone at 960 Hz, which gives 96 cycles in 0.1 s.
    s.pitch = 2;
    Levels high = listen();
    EXPECT_NEAR(high.crossings, 96, 3);

    s.mute = true;
    EXPECT_LT(listen().left, 1e-4);
    s.mute = false;
    audio::setPaused(true);
    EXPECT_LT(listen().left, 1e-4);
    // Pausing silences the mix but does not stop the source, so playback resumes without another
    // play().
    EXPECT_TRUE(s.isPlaying());
    audio::setPaused(false);
    EXPECT_GT(listen().left, 0.05);
}

TEST_F(AudioFixture, LowPassFilterMufflesHighSoundsOnItsObject) {
    ASSERT_TRUE(audio::init(audio::Output::Loopback));
    AudioSource& hiss = source({}, 0, sine(9000, 2));
    AudioSource& hum = source({}, 0, sine(150, 2));
    // Only one tone may sound at a time, as listen() measures the whole mix. The 9000 Hz tone lies
    // far above the 1000 Hz cutoff and the 150 Hz tone far below it.
    hum.mute = true;
    Levels open = listen();
    auto& lp = hiss.object().add<AudioLowPassFilter>();
    lp.cutoffFrequency = 1000;
    Levels muffled = listen();
    EXPECT_LT(muffled.left, open.left * 0.5) << open.left << " " << muffled.left;
    // Low sounds pass.
    hiss.mute = true;
    hum.mute = false;
    hum.object().add<AudioLowPassFilter>().cutoffFrequency = 1000;
    Levels low = listen();
    EXPECT_GT(low.left, open.left * 0.8);
    // Disabling the filter must take it out of the signal path: the level returns to that of the
    // unfiltered tone without removing the component.
    lp.setEnabled(false);
    hiss.mute = false;
    hum.mute = true;
    EXPECT_NEAR(listen().left, open.left, open.left * 0.1);
}

TEST_F(AudioFixture, WithoutADeviceSourcesStillPlayForTheirClipsLength) {
    // False means that no output was opened, which is the expected result here and not a failure
    // of the test.
    EXPECT_FALSE(audio::init(audio::Output::None));
    AudioSource& once = source({}, 0, sine(440, 1), false);
    AudioSource& fast = source({}, 0, sine(440, 1), false);
    fast.pitch = 2;
    AudioSource& looped = source({}, 1, sine(440, 1), true);
    AudioSource& quiet = source({}, 0, sine(440, 1), false, false);
    runtime::frame(0.016f);
    EXPECT_FALSE(quiet.isPlaying());
    EXPECT_TRUE(once.isPlaying() && fast.isPlaying() && looped.isPlaying());

    for (int i = 0; i < 30; ++i) runtime::frame(0.02f);  // 0.6 s
    EXPECT_TRUE(once.isPlaying());
    // The first frame counts too: 0.016 + 30 * 0.02 = 0.616. At pitch 2 the one-second clip lasts
    // only 0.5 s, so `fast` has already ended.
    EXPECT_NEAR(once.time(), 0.616f, 0.01f);
    EXPECT_FALSE(fast.isPlaying());

    // Another 0.5 s brings the total to 1.116 s, past the end of the one-second clip.
    for (int i = 0; i < 25; ++i) runtime::frame(0.02f);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_TRUE(looped.isPlaying());

    // Switching off stops; a playing source restarts from the beginning.
    looped.object().setActive(false);
    EXPECT_FALSE(looped.isPlaying());
    once.play();
    runtime::frame(0.1f);
    once.play();
    EXPECT_EQ(once.time(), 0.f);
}

TEST_F(AudioFixture, AClipFromASourceIsMadeOnceWhenFirstPlayedAndRoundsHalfAwayFromZero) {
    EXPECT_FALSE(audio::init(audio::Output::None));
    // Values at and beside the halfway points, out of range and not numbers.
    std::vector<float> samples = {0.f,   0.5f / 32767, -0.5f / 32767, 1.5f / 32767, -1.5f / 32767, 0.49999997f / 32767,
                                  0.25f, -0.25f,       0.999f,        -0.999f,      1.f,           -1.f,
                                  3.f,   -3.f,         NAN,           INFINITY};
    for (int i = 0; i < 4000; ++i) samples.push_back(std::sin(float(i) * 0.37f) * 1.1f);
    int made = 0;
    // The callback holds references to `samples` and `made`, so it may only run while this test
    // body is active. It has to run once, at the first play(); later reads of the sample count and
    // data use the stored result.
    auto lazy = AudioClip::fromSource("lazy", [&] {
        ++made;
        return samples;
    });
    AudioSource& s = source({}, 0, lazy, false, false);
    runtime::frame(0.016f);
    EXPECT_EQ(made, 0);
    s.play();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(made, 1);
    EXPECT_EQ(lazy->samples(), int(samples.size()));
    EXPECT_EQ(made, 1);
    auto eager = AudioClip::fromSamples("eager", samples);
    ASSERT_EQ(eager->pcm().size(), samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // The expected conversion: values that are not finite become 0, so infinity is silence and
        // not full scale. The rest are clamped to -1..1 and scaled, so 3 gives 32767 and -3 gives
        // -32767.
        float v = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.f, 1.f) : 0.f;
        EXPECT_EQ(eager->pcm()[i], int16_t(std::lround(v * 32767.f))) << i;
    }
    EXPECT_EQ(lazy->pcm(), eager->pcm());
}

TEST_F(AudioFixture, SourcesCarryOnWhenTheDeviceComesAndGoes) {
    EXPECT_FALSE(audio::init(audio::Output::None));
    AudioSource& s = source({}, 0, sine(480, 1), false);
    // Uses up 0.2 s of the one-second clip with no output. The listening below adds less than 0.2
    // s more, so the source is still within its clip at each check.
    runtime::frame(0.2f);
    ASSERT_TRUE(audio::init(audio::Output::Loopback));
    EXPECT_TRUE(s.isPlaying());
    EXPECT_GT(listen().left, 0.05);
    audio::shutdown();
    EXPECT_TRUE(s.isPlaying());
}
