/*
 * Tests the services around the start-up: settings parsing, the attribution log, remote values,
 * the consent form and the review card. Most tests put a Settings value in place, add the game
 * component that uses it to an empty scene, run frames and read the result from the preferences or
 * a file. Settings, consent, remote values and the fixed device are global, so they must be set
 * before the component starts, and the fixture puts them back afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/ScratchFolder.h"
#include "engine/storage/Storage.h"
#include "game/startup/ConsentForm.h"
#include "game/startup/ConsentManager.h"
#include "game/startup/MyLumetraScript.h"
#include "game/startup/QuorraInitial.h"
#include "game/startup/ShowReviewManager.h"
#include "game/startup/SplashScript.h"
#include "game/startup/StartupKeys.h"
#include "services/Analytics.h"
#include "services/Consent.h"
#include "services/JsonLines.h"
#include "services/Review.h"
#include "services/Settings.h"

using namespace hy;
namespace K = StartupKeys;

namespace {
struct Services : ::testing::Test {
    void SetUp() override {
        prefs::deleteAll();
        log::resetErrorCount();
        testsupport::loadEmptyScene();
    }
    void TearDown() override {
        runtime::shutdown();
        // From here on, process-wide state is put back. It would survive the scene and change what
        // later tests see.
        device::unfix();
        services::useSettings(services::Settings());
        services::installConsent(std::make_unique<services::BuiltInConsent>(false));
        services::resetConsentSettled();
        services::analytics::resetRemoteConfig();
        // The review test's presenter refers to variables local to that test, so it must not stay
        // installed.
        services::review::setPresenter({});
        log::setEnabled(true);
    }
    static void seconds(float s) {
        for (float t = 0; t < s; t += 0.02f) runtime::frame(0.02f);
    }
};
}  // namespace

TEST_F(Services, SettingsReadEveryHostAndKeyAndRejectWhatIsMalformed) {
    auto none = services::Settings::parse("{}");
    EXPECT_FALSE(none.contactsRemoteHost()) << "by default nothing leaves the machine";
    EXPECT_FALSE(none.offline);
    std::string problem;
    auto full = services::Settings::parse(R"({
        "offline": true,
        "ads": {"mediation": {"host": "m.example", "sdkKey": "K1", "rewardedUnit": "u1"},
                "primary": {"host": "", "appId": "A", "rewardedUnit": "u2"}},
        "analytics": {"host": "", "key": "K2"},
        "attribution": {"devKey": "K3", "appId": "app"},
        "country": {"host": "geo.example"}, "review": {"address": "https://store.example/haulyard"},
        "site": {"address": "https://haulyard.example"}, "remoteConfig": {"ads_in_main_menu": 0}})",
                                          &problem);
    // An empty text means the settings were accepted. The malformed inputs below have to fill it.
    EXPECT_EQ(problem, "");
    EXPECT_TRUE(full.offline);
    EXPECT_EQ(full.ads.mediationSdkKey, "K1");
    EXPECT_EQ(full.ads.primaryRewardedUnit, "u2");
    EXPECT_EQ(full.attribution.devKey, "K3");
    EXPECT_EQ(full.countryHost, "geo.example");
    // The value 0 has to survive as a real entry, distinct from a key that is absent.
    EXPECT_EQ(full.remoteConfig.at("ads_in_main_menu"), 0);
    EXPECT_TRUE(full.contactsRemoteHost());
    // These are a cut-off text, a top level that is no object, and values of the wrong type at
    // different depths. A wrong type is reported and not converted.
    for (const char* bad : {"{\"offline\": ", "[1, 2]", R"({"offline": "yes"})", R"({"country": "geo.example"})",
                            R"({"country": {"host": 5}})", R"({"remoteConfig": {"ad_openworld_timedelay": "soon"}})"}) {
        services::Settings::parse(bad, &problem);
        EXPECT_NE(problem, "") << bad;
    }
    // A malformed file keeps every service on the machine.
    auto dir = std::filesystem::temp_directory_path() / ("hy-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    storage::setDataFolder(dir.string());
    // The host alone would be valid, but offline is a number and not a boolean. The whole file has
    // to be dropped, since keeping the good half would allow contact with the host.
    std::ofstream(dir / "services.json") << R"({"country": {"host": "geo.example"}, "offline": 1})";
    services::loadSettings();
    EXPECT_FALSE(services::settings().contactsRemoteHost());
    std::filesystem::remove_all(dir);
}

TEST_F(Services, JsonLinesStayBelowTheirSizeAndNeverHoldAKey) {
    auto dir = std::filesystem::temp_directory_path() / ("hy-lines-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string path = (dir / "attribution.jsonl").string();
    // The limit of 600 bytes is small enough for the 40 events below to overflow it, which forces
    // the move to the ".old" file.
    services::attribution::setFile(path, 600);
    services::Settings s;
    s.attribution.devKey = "SECRET-DEV-KEY";
    services::useSettings(s);
    Object::create("Attribution").add<MyLumetraScript>();
    seconds(0.3f);
    ASSERT_TRUE(MyLumetraScript::Instance().LumetraInit_Sent);
    auto text = [&](const std::string& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // The log says that a key is set without holding the key itself.
    EXPECT_NE(text(path).find("\"devKeySet\":true"), std::string::npos);
    for (int i = 0; i < 40; ++i) MyLumetraScript::Instance().trackZandorRevenue(1500, "EUR");
    EXPECT_LE(std::filesystem::file_size(path), 600u);
    EXPECT_TRUE(std::filesystem::exists(path + ".old"));
    // Both files are searched, because the line written at the start may have moved to the old one
    // by now.
    EXPECT_EQ((text(path) + text(path + ".old")).find("SECRET-DEV-KEY"), std::string::npos);
    // The amount is given in millionths of the currency unit: 1500 / 1000000 = 0.0015.
    EXPECT_NE(text(path).find("0.0015"), std::string::npos);
    std::ifstream in(path);
    // Parsing without exceptions turns a broken line into a value that is no object, so a line cut
    // at the size limit would fail here.
    for (std::string line; std::getline(in, line);)
        EXPECT_TRUE(nlohmann::json::parse(line, nullptr, false).is_object());
    // The log is directed away from the folder before the folder is deleted.
    services::attribution::setFile("");
    std::filesystem::remove_all(dir);
}

TEST_F(Services, RemoteValuesComeFromTheSettingsOnlyOnBigDevices) {
    struct Case {
        int mb;
        bool remote;
        int quorra, ads, delay;
    };
    // The 2048 MB device keeps the defaults 1, 1 and 180 although remote values exist. The 4096 MB
    // device takes 0 and 60 from the settings. The last case follows that one without clearing the
    // preferences, so it also shows that the defaults are written over the earlier remote values.
    for (Case c : {Case{2048, true, 1, 1, 180}, Case{4096, true, 0, 0, 60}, Case{4096, false, 0, 1, 180}}) {
        auto i = device::detect();
        i.memoryMB = c.mb;
        device::fix(i);
        services::Settings s;
        if (c.remote) {
            s.hasRemoteConfig = true;
            s.remoteConfig = {{"ads_in_main_menu", 0}, {"ad_openworld_timedelay", 60}};
        }
        services::useSettings(s);
        // Drops what the previous case fetched, which would otherwise reach a case that has no
        // remote values.
        services::analytics::resetRemoteConfig();
        Object::create("Analytics").add<QuorraInitial>();
        seconds(0.1f);
        EXPECT_EQ(prefs::getInt(K::QuorRaDB), c.quorra) << c.mb;
        EXPECT_EQ(prefs::getInt(K::ads_in_main_menu), c.ads) << c.mb;
        EXPECT_EQ(prefs::getInt(K::ad_openworld_timedelay), c.delay) << c.mb;
    }
}

TEST_F(Services, TheFetchAndItsEndCanBeRunAgainAndTheFieldsCanBeStoredByHand) {
    auto i = device::detect();
    i.memoryMB = 4096;
    device::fix(i);
    services::Settings s;
    s.hasRemoteConfig = true;
    s.remoteConfig = {{"ads_in_main_menu", 0}, {"ad_openworld_timedelay", 60}};
    services::useSettings(s);
    services::analytics::resetRemoteConfig();
    auto& q = Object::create("Analytics").add<QuorraInitial>();
    seconds(0.1f);
    ASSERT_EQ(prefs::getInt(K::ad_openworld_timedelay), 60);

    // Both values differ from the defaults and from the fetched ones, so each later check shows
    // which source was stored last.
    q.adsinMainMenu = 1;
    q.openWorldTimeDelay = 240;
    q.SetValues();
    EXPECT_EQ(prefs::getInt(K::ads_in_main_menu), 1);
    EXPECT_EQ(prefs::getInt(K::ad_openworld_timedelay), 240);
    q.FetchComplete(false);  // a fetch that did not complete changes nothing
    seconds(0.1f);
    EXPECT_EQ(prefs::getInt(K::ad_openworld_timedelay), 240);
    // The test calls the end of the fetch itself. The fetched 0 and 60 have to replace the 1 and
    // 240 stored by hand.
    q.FetchComplete(true);
    seconds(0.1f);
    EXPECT_EQ(prefs::getInt(K::ads_in_main_menu), 0);
    EXPECT_EQ(prefs::getInt(K::ad_openworld_timedelay), 60) << "the fetched values are stored";
    q.SetValues();
    q.FetchDataAsync();
    seconds(0.1f);
    EXPECT_EQ(prefs::getInt(K::ad_openworld_timedelay), 60) << "a fetch asked for again ends the same way";
}

TEST_F(Services, TheConsentFormShowsOnlyForARemoteHostAndItsAnswerIsKept) {
    services::Settings s;
    // A configured host makes the settings count as contacting a remote service, and that is what
    // calls for the form.
    s.countryHost = "geo.example";
    services::useSettings(s);
    // Plays one whole start with new objects and returns whether the form came up. The answer is
    // used only if it did.
    auto run = [&](bool answer) {
        // The service is new in each run, so an answer that is still known must have come from the
        // preferences.
        services::installConsent(std::make_unique<services::BuiltInConsent>(true));
        services::resetConsentSettled();
        auto& splash = Object::create("Splash").add<SplashScript>();
        Object& company = Object::create("CompanyIcon");
        company.setActive(false);
        splash.CompanyIcon = company.ref();
        Object& formObj = Object::create("Form");
        Object& panel = Object::create("Panel");
        panel.setActive(false);
        auto& form = formObj.add<ConsentForm>();
        form.Panel = panel.ref();
        Object& c = Object::create("Consent");
        c.setActive(false);
        auto& cm = c.add<ConsentManager>();
        cm._SplashScript = Ref<SplashScript>(splash);
        // The manager becomes active only after its splash script is set, because it begins its
        // work on activation.
        c.setActive(true);
        seconds(0.2f);
        bool shown = panel.activeSelf();
        if (shown) answer ? form.Allow() : form.Decline();
        seconds(0.2f);
        // The company icon is switched on when the splash goes on, and this must happen whether
        // consent was given, refused or remembered.
        EXPECT_TRUE(company.activeSelf()) << "the start goes on";
        return shown;
    };
    EXPECT_TRUE(run(false));
    // A refusal is stored as 2, so it can be told apart from a missing answer, which reads as 0.
    EXPECT_EQ(prefs::getInt(K::ConsentAnswer), 2);
    EXPECT_FALSE(services::remoteContactAllowed());
    // The argument true would allow contact if the form appeared. Contact staying refused shows
    // that the old answer won.
    EXPECT_FALSE(run(true)) << "a remembered answer is not asked again";
    EXPECT_FALSE(services::remoteContactAllowed());
    prefs::deleteKey(K::ConsentAnswer);
    EXPECT_TRUE(run(true));
    EXPECT_TRUE(services::remoteContactAllowed());
}

TEST_F(Services, TheReviewCardOpensTheStorePageOnceAndAMissingPageCountsAsRated) {
    std::string shownFor;
    std::function<void()> close;
    // Keeps the address and the closing callback, so the test can see what would be shown and
    // close the card itself.
    services::review::setPresenter([&](const std::string& address, std::function<void()> done) {
        shownFor = address;
        close = std::move(done);
    });
    Object::create("Review").add<ShowReviewManager>();
    runtime::frame(0.02f);
    ASSERT_TRUE(ShowReviewManager::_instance);
    ShowReviewManager::_instance->ShowReviewCard();
    seconds(0.1f);
    // The presenter was not called at all, and the game counts as rated so that it need not ask
    // again.
    EXPECT_EQ(shownFor, "") << "no store page is set";
    EXPECT_EQ(prefs::getInt(K::GameRated), 1);

    services::Settings s;
    s.reviewAddress = "https://store.example/haulyard";
    services::useSettings(s);
    // Without this, the 1 stored by the first request would hide what the second one does.
    prefs::deleteKey(K::GameRated);
    ShowReviewManager::_instance->ShowReviewCard();
    seconds(0.1f);
    EXPECT_EQ(shownFor, s.reviewAddress);
    ASSERT_TRUE(close);
    close();
    seconds(0.1f);
    // The key was deleted above, so 0 means that neither showing nor closing the card wrote it.
    EXPECT_EQ(prefs::getInt(K::GameRated), 0) << "a shown card leaves the rating to the level flow";
}
