// The sound player: named records, sources made on first play, one player for the whole run.
#include "LevelsFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/levels/AudioManager.h"
#include "game/levels/AudioSources.h"

namespace levels_test {
namespace {

// Builds a record around 4800 samples of constant 0.1, so each test needs only a name, a volume
// and a loop flag. The volume is stored on the record and reaches a source only when the player
// makes one from it.
Sound record(const std::string& name, float volume, bool loop = false) {
    Sound s;
    s.name = name;
    s.clip = AudioClip::fromSamples(name, std::vector<float>(4800, 0.1f));
    s.volume = volume;
    s.loop = loop;
    return s;
}

// Walks one player through its life in order: the source count must be read before the first play,
// and the volume change after it, because the source that carries the volume does not exist until
// then.
TEST_F(Levels, TheSoundPlayerPlaysByNameAndKeepsAVolumeChange) {
    Object& o = Object::create("Sounds");
    AudioManager& player = o.addWith<AudioManager>([](AudioManager& a) {
        // Two records share a name on purpose. Their volumes, 0.5 and 0.8, tell which one was
        // played.
        a.sounds.push_back(record("SmallWin", 0.5f));
        a.sounds.push_back(record("SmallWin", 0.8f));
        a.sounds.push_back(record("MachineryBeepSound", 1, true));
    });
    EXPECT_EQ(AudioManager::instance.get(), &player);
    EXPECT_EQ(o.getAll<AudioSource>().size(), 0u) << "no source before the first play";

    player.Volume(0.1f, "SmallWin");
    player.Play("SmallWin");
    // An unknown name must neither fail nor add a source, so the count below stays at one.
    player.Play("NoSuchSound");
    ASSERT_EQ(o.getAll<AudioSource>().size(), 1u);
    EXPECT_FLOAT_EQ(player.sounds[1].source->volume, 0.8f)
        << "the later record of a name wins; volume before play does nothing";
    player.Volume(0.3f, "SmallWin");
    // Playing again must reuse the source as it stands. Copying the record's volume afresh would
    // put 0.8 back over the 0.3.
    player.Play("SmallWin");
    EXPECT_FLOAT_EQ(player.sounds[1].source->volume, 0.3f) << "a volume change lasts across plays";

    player.Play("MachineryBeepSound");
    EXPECT_TRUE(player.sounds[2].source->isPlaying());
    player.Stop("MachineryBeepSound");
    EXPECT_FALSE(player.sounds[2].source->isPlaying());

    Object& copy = Object::create("SoundsAgain");
    copy.add<AudioManager>();
    // The reference is taken while the copy still exists. The copy is marked for destruction at
    // once but goes only with the next frame, after which the reference reads as empty.
    Ref<Object> copyRef = copy.ref();
    EXPECT_TRUE(copy.destroyPending());
    runtime::frame(0.02f);
    EXPECT_EQ(AudioManager::instance.get(), &player) << "a second player destroys itself";
    EXPECT_FALSE(copyRef) << "and is gone at the end of the frame";
}

// The opposite rule to the shared player's: for a repeated name the first record answers here, so
// 0.2 lands on record 0 and record 1 keeps its 0.9.
TEST_F(Levels, AnObjectsOwnSoundsUseTheFirstRecordOfAName) {
    Object& o = Object::create("Suspect");
    AudioSources& voices = o.addWith<AudioSources>([](AudioSources& a) {
        a.sounds.push_back(record("Police0", 0.4f));
        a.sounds.push_back(record("Police0", 0.9f));
    });
    EXPECT_EQ(o.getAll<AudioSource>().size(), 2u) << "every source is made when the object is created";
    voices.Volume(0.2f, "Police0");
    EXPECT_FLOAT_EQ(voices.sounds[0].source->volume, 0.2f);
    EXPECT_FLOAT_EQ(voices.sounds[1].source->volume, 0.9f);
}

TEST_F(Levels, AnObjectsOwnSoundsPlayAndStopByNameAndTheLevelsSmallWinGoesThroughTheHub) {
    Object& o = Object::create("Suspect");
    AudioSources& voices = o.addWith<AudioSources>([](AudioSources& a) {
        a.sounds.push_back(record("Police0", 0.4f, true));
        a.sounds.push_back(record("Police1", 0.4f, true));
    });
    voices.Play("Police1");
    voices.Play("NoSuchSound");
    EXPECT_FALSE(voices.sounds[0].source->isPlaying());
    EXPECT_TRUE(voices.sounds[1].source->isPlaying());
    voices.Stop("Police1");
    EXPECT_FALSE(voices.sounds[1].source->isPlaying());

    LevelData& level = makeLevel(1);
    level.smallWinSound();  // no hub: nothing happens
    Object& so = Object::create("Sounds");
    AudioManager& player = so.addWith<AudioManager>([](AudioManager& a) { a.sounds.push_back(record("SmallWin", 1)); });
    // The hub is made only now, so the same call that did nothing above reaches both the sound and
    // the mark.
    GameManager& gm = makeHub();
    gm.smallWinUI = panel("smallWinUI");
    level.smallWinSound();
    ASSERT_TRUE(player.sounds[0].source);
    EXPECT_TRUE(player.sounds[0].source->isPlaying());
    EXPECT_TRUE(gm.smallWinUI->activeSelf()) << "the small-win mark shows with it";
    // Covers the whole test: neither the unknown name nor the call without a hub may log an error.
    EXPECT_EQ(log::errorCount(), 0);
}

}  // namespace
}  // namespace levels_test
