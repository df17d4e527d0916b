/*
 * Tests the start-up path from the device check through the splash, consent and intro clip to the
 * choice of the first scene. Each test sets the device, preferences or save file first, then
 * creates the component, because its decisions are made in its first frames. Results are read from
 * the preferences, from which objects are active and from the active scene's name. Frames advance
 * game time by hand, so waits of several seconds cost little real time.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/scene/Application.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/scene/VideoPlayer.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/ScratchFolder.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Text.h"
#include "game/character/Garbel_SaveData.h"
#include "game/startup/ConsentManager.h"
#include "game/startup/CountrySpecificConditions.h"
#include "game/startup/DeviceChecker.h"
#include "game/startup/LowDevicesCheck.h"
#include "game/startup/SplashScript.h"
#include "game/startup/StartupKeys.h"
#include "game/startup/onEndVideo.h"
#include "services/Consent.h"

using namespace hy;
namespace K = StartupKeys;

namespace {
void fixDevice(int mb) {
    // Starts from the detected device so that the memory size is the one thing changed. The fixed
    // values stay in force until device::unfix().
    auto i = device::detect();
    i.memoryMB = mb;
    device::fix(i);
}
struct Startup : testsupport::ScratchSceneTest {
    void SetUp() override {
        // Scenes with nothing in them are enough here, since the tests only look at the name of
        // the scene that was loaded.
        scenes::add("characterSelection", 2, [](SceneBuild&) {});
        scenes::add("MainMenu", 1, [](SceneBuild&) {});
        startIn("hy-startup");
    }
    void TearDown() override {
        // The base class takes its scene down first, and then the device, logging and language
        // settings are put back, as they outlive a scene.
        ScratchSceneTest::TearDown();
        device::unfix();
        log::setEnabled(true);
        ui::setLanguage("en");
    }
    static void seconds(float s) {
        for (float t = 0; t < s; t += 0.02f) runtime::frame(0.02f);
    }
    SplashScript& makeSplash() {
        Object& o = Object::create("Splash");
        return o.add<SplashScript>();
    }
};
}  // namespace

TEST_F(Startup, MemorySizeDecidesTheLowDeviceFlags) {
    struct Case {
        int mb, low;
    };
    // The limit is inclusive: 1024 MB still counts as low, and 1025 MB no longer does.
    for (Case c : {Case{1024, 1}, Case{1025, 0}, Case{8192, 0}}) {
        fixDevice(c.mb);
        auto& s = makeSplash();
        runtime::frame(0.02f);
        EXPECT_EQ(prefs::getInt(K::LowerDvc), c.low) << c.mb;
        EXPECT_EQ(prefs::getInt(K::QuorRaDB), c.low) << c.mb;
        // This value and the next are the same for each memory size, unlike the two flags above.
        EXPECT_EQ(prefs::getInt(K::OWMPRewardCounter), 2);
        EXPECT_EQ(prefs::getInt(K::FromSplash), 0);
        Object::create("HeavyExtras").add<LowDevicesCheck>();
        runtime::frame(0.02f);
        // Looked up anew by name, because on a low-memory device the object has been destroyed and
        // a reference to it would be invalid.
        Ref<Object> extras = Object::find("HeavyExtras");
        EXPECT_EQ(bool(extras), c.low == 0) << c.mb << ": a low-memory device drops what is marked";
        // Removed before the next case, whose lookup by name could otherwise find this one.
        if (extras) Object::destroy(extras.get());
        Object::destroy(s.objectRef());
        runtime::frame(0.02f);
    }
}

TEST_F(Startup, ChineseDeviceHonoursEitherLanguageChoice) {
    {
        auto i = device::detect();
        i.language = device::Language::ChineseSimplified;
        device::fix(i);
    }
    makeSplash();
    runtime::frame(0.02f);
    // Nothing was picked yet, so the index comes from the device's language.
    EXPECT_EQ(prefs::getInt(K::LanguageSet), 2);
    prefs::setInt(K::LanguageSet, 3);
    // The stored index counts as a choice only together with this flag. Without it the device's
    // language would set the index to 2 again.
    prefs::setInt(K::AppLanguageSetAgain, 1);  // what the menu's picker writes
    makeSplash();
    runtime::frame(0.02f);
    EXPECT_EQ(prefs::getInt(K::LanguageSet), 3);
}

TEST_F(Startup, TextsAreShapedForTheKeptLanguageFromTheStart) {
    // stored is the language index in the preferences and picked is the flag that the player chose
    // it. In the first row nothing was picked and the device decides. In the third, the picked
    // index 5 wins over a Chinese device. In the last, index 99 matches no language and the texts
    // fall back to English.
    struct Case {
        const char* what;
        device::Language device;
        int stored, picked;
        const char* shaping;
    } cases[] = {
        {"a Chinese device's first start", device::Language::ChineseSimplified, 0, 0, "zh-Hans"},
        {"Arabic picked before", device::Language::Other, 1, 1, "ar"},
        {"Hindi picked on a Chinese device", device::Language::ChineseTraditional, 5, 1, "hi"},
        {"a stored index out of range", device::Language::Other, 99, 1, "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prefs::deleteAll();
        // Clears the previous case's language, so a splash that sets nothing cannot pass on what
        // was left over.
        ui::setLanguage("en");
        auto i = device::detect();
        i.language = c.device;
        device::fix(i);
        prefs::setInt(K::LanguageSet, c.stored);
        prefs::setInt(K::AppLanguageSetAgain, c.picked);
        auto& s = makeSplash();
        runtime::frame(0.02f);
        EXPECT_EQ(ui::language(), c.shaping);
        Object::destroy(s.objectRef());
        runtime::frame(0.02f);
    }
}

TEST_F(Startup, FirstRunKeepsASaveFileThatHoldsCharactersAside) {
    std::string path = SplashScript::savePath();
    // A save holding one character while the preferences say that none was ever chosen, as after
    // the preferences were lost.
    Garbel::Garbel_SaveData d;
    d.put(Garbel::Garbel_CharacterData{"SavedCharacter"});
    ASSERT_EQ(storage::writeFile(path, d.toJson()), storage::WriteResult::Ok);
    makeSplash();
    runtime::frame(0.02f);
    auto now = Garbel::Garbel_SaveData::parse(*storage::readFile(path));
    ASSERT_TRUE(now);
    // The start has replaced the file with a readable but empty save.
    EXPECT_TRUE(now->SavedCharacters.empty());
    // The comparison with 0 tests for a prefix, so the name of the kept copy may end in anything.
    bool aside = false;
    for (auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().find("Garbelkit.json.damaged") == 0) aside = true;
    EXPECT_TRUE(aside) << "the old characters were kept";
    // After a character was saved the file is left alone.
    prefs::setInt(K::FirstTimeCharacterSelection, 1);
    // The same file as before, so the flag set above is the one difference between the two starts.
    ASSERT_EQ(storage::writeFile(path, d.toJson()), storage::WriteResult::Ok);
    makeSplash();
    runtime::frame(0.02f);
    EXPECT_EQ(Garbel::Garbel_SaveData::parse(*storage::readFile(path))->SavedCharacters.size(), 1u);
}

TEST_F(Startup, DeviceTierAndApiLevel) {
    // The level is the number after the dash. A text without a dash, or with nothing after it,
    // gives 0.
    EXPECT_EQ(DeviceChecker::parseApiLevel("Android OS 10 / API-29 (QKQ1)"), 29);
    EXPECT_EQ(DeviceChecker::parseApiLevel("Linux 6.1"), 0);
    EXPECT_EQ(DeviceChecker::parseApiLevel("x-"), 0);
    // The memory sizes sit on the edges of the tiers: 2048 MB still belongs to the lowest one, and
    // 2049 MB begins the next.
    EXPECT_EQ(DeviceChecker::tierFor(2048).PServicesDB, -1);
    EXPECT_EQ(DeviceChecker::tierFor(2049).GL, 0);
    EXPECT_EQ(DeviceChecker::tierFor(4096).GL, 2);
    EXPECT_EQ(DeviceChecker::tierFor(6000).DVC, 4);
    // The graphics level by memory and renderer: a software renderer starts at the lowest level, the rest of
    // the row still follows the memory.
    struct Case {
        int mb;
        const char* renderer;
        int gl;
    } cases[] = {
        {6000, "OpenGL ES 3.2 Mesa 23.2.1 on AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.7)", 3},
        {6000, "OpenGL ES 3.2 Mesa 23.2.1 on llvmpipe (LLVM 15.0.7, 256 bits)", 0},
        {4096, "OpenGL ES 3.1 on Softpipe", 0},
        {4096, "OpenGL ES 3.0 on Mesa X11 swrast", 0},
        {4096, "no context", 2},
        {2049, "llvmpipe", 0},
    };
    for (const Case& c : cases) {
        auto t = DeviceChecker::tierFor(c.mb, c.renderer);
        EXPECT_EQ(t.GL, c.gl) << c.mb << " MB, " << c.renderer;
        // Compared with the result for memory alone, so a renderer that changed more than the
        // graphics level would be noticed.
        EXPECT_EQ(t.TD, DeviceChecker::tierFor(c.mb).TD) << c.renderer;
        EXPECT_EQ(t.DVC, DeviceChecker::tierFor(c.mb).DVC) << c.renderer;
    }

    {
        auto i = device::detect();
        i.memoryMB = 4096;
        i.processorType = "ARMv8 Cortex-A53";
        device::fix(i);
    }
    Object& o = Object::create("Device");
    Object& splashObj = Object::create("SplashHolder");
    splashObj.setActive(false);
    auto& dc = o.add<DeviceChecker>();
    dc.SplashScripts = splashObj.ref();
    // The checker holds the splash back for a while before switching it on, and 2.2 s is enough to
    // get past that.
    seconds(2.2f);
    EXPECT_TRUE(splashObj.activeSelf());
    // The recommendation stays at the 2 that 4096 MB gives. Only the level in use is lowered for
    // the processor, from 2 to 1.
    EXPECT_EQ(prefs::getInt(K::RecommendedGL), 2);
    EXPECT_EQ(prefs::getInt(K::GL), 1) << "a weak processor steps the level down";
    EXPECT_EQ(prefs::getInt(K::TD), 1);
}

TEST_F(Startup, SilentConsentServiceCountsAsAnErrorAndTheIntroPlaysOnce) {
    // Drops the completion callback without calling it, so the consent manager can go on only by
    // its own time-out.
    struct Silent : services::BuiltInConsent {
        Silent() : BuiltInConsent(false) {}
        void requestInfoUpdate(const services::ConsentRequest&, Done) override {}
    };
    services::installConsent(std::make_unique<Silent>());
    auto& s = makeSplash();
    Object& company = Object::create("CompanyIcon");
    company.setActive(false);
    auto& clip = company.add<VideoPlayer>();
    clip.length = 1;
    s.CompanyIcon = company.ref();
    Object& c = Object::create("Consent");
    c.setActive(false);
    auto& cm = c.add<ConsentManager>();
    cm._SplashScript = Ref<SplashScript>(s);
    c.setActive(true);
    // After 4 s the manager must still be waiting, and by 5.5 s it must have given up. The
    // time-out may move only within that span without breaking this test.
    seconds(4.f);
    EXPECT_FALSE(company.activeSelf());
    seconds(1.5f);
    EXPECT_TRUE(company.activeSelf()) << "the start-up went on after the time-out";
    // Switched off by hand, so that a second start of the intro would show.
    company.setActive(false);
    s.ContinueBtn();  // a late second call
    EXPECT_FALSE(company.activeSelf()) << "the intro is not replayed";
    services::installConsent(std::make_unique<services::BuiltInConsent>(false));
}

TEST_F(Startup, AFailedClipCountsAsEnded) {
    Object& first = Object::create("Clip1");
    Object& second = Object::create("Clip2");
    second.setActive(false);
    auto& v = first.add<VideoPlayer>();
    // A clip that cannot play would never reach its end, and without special treatment the
    // start-up would stop at it.
    v.failed = true;
    auto& e = first.add<onEndVideo>();
    e.video = Ref<VideoPlayer>(v);
    e.nextVideo = second.ref();
    seconds(0.1f);
    EXPECT_TRUE(second.activeSelf());
    // The finished clip's object is switched off as the next one comes on, so the two are not
    // active together.
    EXPECT_FALSE(first.activeSelf());
}

TEST_F(Startup, ContinueWithoutInternetAndSceneChoice) {
    auto& s = makeSplash();
    Object& cont = Object::create("Continue");
    cont.setActive(false);
    s.ClicktoContinue = cont.ref();
    application::setInternetReachable(false);
    s.ShowAppopenAd();
    // Offline there is no ad to wait for, so the button to go on has to appear by itself after a
    // short wait.
    seconds(2.1f);
    EXPECT_TRUE(cont.activeSelf());
    application::setInternetReachable(true);
    s.MenuLoad();
    seconds(0.2f);
    ASSERT_TRUE(scenes::active());
    // The preferences hold no sign of a saved character, so the player is sent to choose one and
    // not to the menu.
    EXPECT_EQ(scenes::active()->name, "characterSelection");
}

TEST_F(Startup, AfterTheVideoTheSavedCharacterDecidesTheSceneAndALoadingPictureIsDrawnAtRandom) {
    auto& s = makeSplash();
    // Drawing from an empty list has no valid index, so this call has to return without picking.
    s.selectLoadingScreen();  // no pictures: nothing happens
    std::vector<Ref<Object>> pictures;
    for (int i = 0; i < 3; ++i) {
        Object& o = Object::create("Loading" + std::to_string(i));
        o.setActive(false);
        pictures.push_back(o.ref());
        s.loadingScreen.push_back(o.ref());
    }
    std::vector<int> drawn(3);
    for (int n = 0; n < 60; ++n) {
        // Each draw starts with the pictures hidden, or the count below would include those of
        // earlier draws.
        for (auto& p : pictures) p->setActive(false);
        s.selectLoadingScreen();
        int on = 0;
        for (int i = 0; i < 3; ++i)
            if (pictures[size_t(i)]->activeSelf()) {
                ++drawn[size_t(i)];
                ++on;
            }
        ASSERT_EQ(on, 1) << "exactly one picture each time";
    }
    // With 60 draws over 3 pictures about 20 fall on each. Asking for more than 5 makes a chance
    // failure very unlikely, yet a picture that never comes up is still caught.
    for (int i = 0; i < 3; ++i) EXPECT_GT(drawn[size_t(i)], 5) << "every picture comes up: " << i;

    // A time scale left at 0 would freeze whatever comes next, so ending the indicator has to set
    // it back to 1.
    time::setTimeScale(0);
    s.StopActivityIndicator();
    EXPECT_EQ(time::timeScale(), 1.f);

    prefs::setInt(StartupKeys::FirstTimeCharacterSelection, 1);
    s.LoadMenuAfterVideo();
    seconds(0.2f);
    ASSERT_TRUE(scenes::active());
    EXPECT_EQ(scenes::active()->name, "MainMenu") << "a saved character goes straight to the menu";
}

TEST_F(Startup, CountryIsStoredOnceAndOnlyFromAName) {
    auto& check = Object::create("Country").add<CountrySpecificConditions>();
    runtime::frame(0.02f);
    EXPECT_EQ(CountrySpecificConditions::CountryName(), "UNKNOWN");
    // An empty optional stands for a request that failed. Nothing may be stored then, since a
    // stored key would keep the check from asking again.
    check.OnCountryFetch(std::nullopt);
    EXPECT_FALSE(prefs::hasKey(K::IsRussia)) << "a failed request leaves the check for the next start";
    struct Case {
        const char* name;
        bool russia;
    };
    // Both spellings contain "russia" once letter case is ignored. Norway comes last to show that
    // the flag is also cleared again by a later name.
    for (const Case& k : {Case{"RUSSIA", true}, Case{"Russian Federation", true}, Case{"Norway", false}}) {
        check.OnCountryFetch(std::string(k.name));
        EXPECT_EQ(CountrySpecificConditions::CountryName(), k.name);
        EXPECT_EQ(CountrySpecificConditions::IsRussia(), k.russia) << k.name;
    }
    Object& second = Object::create("Country2");
    second.add<CountrySpecificConditions>();
    // Taken before the frames run, because the object may be gone after them and only a Ref can be
    // asked about that.
    Ref<Object> secondRef = second.ref();
    runtime::frame(0.02f);
    runtime::frame(0.02f);
    EXPECT_FALSE(secondRef) << "a second check removes itself";
    // The first check must stay the shared instance, so the second may not overwrite it before it
    // goes.
    EXPECT_EQ(CountrySpecificConditions::Instance.get(), &check);
}
