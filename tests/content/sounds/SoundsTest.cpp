#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "content/sounds/Sounds.h"
#include "content/sounds/Synth.h"

using namespace hy;
using namespace hy::sounds;

// Every sound is made, is audible, stays below full scale, and loops without a click. With
// HY_SOUND_DUMP=<folder> the sounds are also written there as WAV files for listening.
TEST(Sounds, EverySoundIsAudibleNeverClipsAndLoopsSeamlessly) {
    const char* dump = std::getenv("HY_SOUND_DUMP");
    for (const std::string& name : allNames()) {
        SCOPED_TRACE(name);
        std::vector<float> s = render(name);
        ASSERT_GT(s.size(), synth::samples(0.05));
        double p = synth::peak(s);
        EXPECT_LE(p, 0.9);
        EXPECT_GT(p, 0.25);  // brought up to a common level
        EXPECT_GT(synth::rms(s), 0.02);
        for (float v : s) ASSERT_TRUE(std::isfinite(v));
        if (loops(name)) {
            // The step from the last sample to the first is no bigger than the sound's usual steps.
            double typical = 0;
            for (size_t i = 1; i < s.size(); ++i) typical = std::max(typical, double(std::fabs(s[i] - s[i - 1])));
            EXPECT_LE(std::fabs(s.front() - s.back()), typical * 1.01);
        } else {
            // One-shots end in silence.
            EXPECT_LT(std::fabs(s.back()), 0.02);
        }
        if (dump) synth::writeWav(std::string(dump) + "/" + name + ".wav", s);
    }
}

TEST(Sounds, TheSoundPlayersTableHoldsEveryNameTheGamePlays) {
    const char* played[] = {"Positivebtn",  "NegativeBtn",    "unlockbtn",          "Acheivement",      "Coins",
                            "CollectCoins", "CollectCoin",    "SmallWin",           "destinationSound", "LevelComplete",
                            "LevelLose",    "LevelLoseSound", "CountDown",          "RaceCountDown",    "RaceMusic1",
                            "EngineStart",  "MainMenuBg",     "MachineryBeepSound", "CameraClick",      "ThankyouMale",
                            "Taxi1",        "Notification1",  "SecurityAlarm",      "SportsEngineRev",  "Upgraded"};
    auto table = soundTable();
    EXPECT_EQ(table.size(), std::size(played));
    for (const char* n : played) {
        auto it = std::find_if(table.begin(), table.end(), [&](const Sound& s) { return s.name == n; });
        ASSERT_NE(it, table.end()) << n;
        ASSERT_TRUE(it->clip) << n;
        EXPECT_GT(it->clip->length(), 0.05f) << n;
        EXPECT_GT(it->volume, 0.f);
    }
    auto music = std::find_if(table.begin(), table.end(), [](const Sound& s) { return s.name == "MainMenuBg"; });
    EXPECT_TRUE(music->loop);
    // Clips are made once and shared.
    EXPECT_EQ(clip(names::Positivebtn), clip(names::Positivebtn));
    EXPECT_EQ(clip("no such sound"), nullptr);
    auto police = policeVoiceTable();
    ASSERT_EQ(police.size(), 4u);
    EXPECT_EQ(police[0].name, "Police0");
}

TEST(Synth, LimiterRoundsPeaksOffWithoutClipping) {
    synth::Buffer loud = synth::tone(synth::Wave::Saw, 0.5, 220);
    synth::gain(loud, 4);
    synth::master(loud, 0.89);
    EXPECT_LE(synth::peak(loud), 0.89 + 1e-6);
    EXPECT_GT(synth::peak(loud), 0.85);
    // A loop cross-fade keeps the level and removes the jump at the seam.
    synth::Buffer noise = synth::whiteNoise(1.2);
    synth::Buffer loop = synth::seamlessLoop(noise, 0.2);
    EXPECT_EQ(loop.size(), synth::samples(1.0));
    EXPECT_NEAR(synth::rms(loop), synth::rms(noise), 0.05);
}
