// Whatever the services do, the start ends in the main menu and says what went wrong.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "../game/startup/Loopback.h"
#include "content/Game.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Selectable.h"
#include "game/startup/AdsCallerManager.h"
#include "game/startup/ConsentManager.h"
#include "game/startup/CountryFetcher.h"
#include "game/startup/StartupKeys.h"
#include "services/Consent.h"
#include "services/Rewarded.h"
#include "services/Settings.h"

using namespace hy;
using testing_http::LoopbackServer;

namespace {
/// The start's time-outs here, in real seconds: shorter than the game's own 5 s, so that the table runs
/// quickly; the slow services answer well inside them or well past them.
constexpr float kConsentTimeout = 1.5f, kAdsTimeout = 1.5f;
// The real time a start may take to reach the menu; the sanitizers slow every frame several times over.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
constexpr int kMenuWithinSeconds = 120;
#else
constexpr int kMenuWithinSeconds = 30;
#endif

/// A consent service that misbehaves in one way.
struct BadConsent : services::BuiltInConsent {
    // Slow and SlowerThanTheTimeOut differ only in which side of kConsentTimeout their answer
    // falls, so one is expected to settle normally and the other to log the same time-out line as
    // Silent.
    enum class Way { Silent, Slow, Erroring, Twice, OtherThread, SlowerThanTheTimeOut };
    Way way;
    explicit BadConsent(Way w) : BuiltInConsent(false), way(w) {}
    void requestInfoUpdate(const services::ConsentRequest& r, Done done) override {
        // The request and the callback are captured by value because the slow ways run this on a
        // detached thread, after the call that passed `r` by reference has returned.
        auto answer = [this, r, done] { BuiltInConsent::requestInfoUpdate(r, done); };
        switch (way) {
            case Way::Silent:
                break;
            case Way::Slow:
                std::thread([answer] {
                    // Half the time-out, 1.5 * 0.5 = 0.75 s, so the answer arrives in time and the
                    // case expects the ordinary "consent settled" line.
                    std::this_thread::sleep_for(std::chrono::duration<float>(kConsentTimeout * 0.5f));
                    answer();
                }).detach();
                break;
            case Way::SlowerThanTheTimeOut:
                std::thread([answer] {
                    // 1.5 + 1.5 = 3 s, which is 1.5 s after the start has given up waiting. The
                    // case still expects the time-out line.
                    std::this_thread::sleep_for(std::chrono::duration<float>(kConsentTimeout + 1.5f));
                    answer();
                }).detach();
                break;
            case Way::Erroring:
                // Reports the error on the caller's own thread, before this call returns. The
                // erroring case looks for part of this text in the reports, so the two must change
                // together.
                done("the consent service is unavailable");
                break;
            case Way::Twice:
                answer();
                answer();
                break;
            case Way::OtherThread:
                // Joining at once keeps the order of a plain call: only the thread that asks the
                // built-in service differs, not the moment this returns.
                std::thread(answer).join();
                break;
        }
    }
};

/// A rewarded source that never answers.
struct SilentSource : services::RewardedSource {
    // Makes no report to the listener, neither success nor failure, so the start can only get past
    // the ads by its own time-out.
    void initialise() override {}
    void load(const std::string&) override {}
    bool isReady(const std::string&) const override { return false; }
    void show(const std::string&) override {}
};

/// A rewarded source that starts in one wrong way, and otherwise works as the built-in one.
struct BadSource : services::BuiltInRewarded {
    enum class Way { Erroring, Twice, OtherThread };
    Way way;
    explicit BadSource(Way w) : BuiltInRewarded("Built-in"), way(w) {}
    void initialise() override {
        // The callback is taken from the listener so that the erroring way can report failure
        // without running the built-in start. It is tested before the call because it may be
        // empty.
        auto started = listener_.initialised;
        switch (way) {
            case Way::Erroring:
                if (started) started(false);
                break;
            case Way::Twice:
                BuiltInRewarded::initialise();
                BuiltInRewarded::initialise();
                break;
            case Way::OtherThread:
                std::thread([this] { BuiltInRewarded::initialise(); }).join();
                break;
        }
    }
};

// One row of the table. `before` runs when the data directory exists but the game has not started;
// `afterStart` runs between a successful start and the first frame. Either may be empty and is
// then skipped. `logLine` is matched as a substring, so it must be a part of the report that does
// not vary.
struct Case {
    const char* what;
    std::function<void(const std::string& dataDir)> before;  ///< before the game starts
    std::function<void()> afterStart;                        ///< once it has started
    const char* logLine;                                     ///< a part of the line that says what happened
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name for a failing
// parameter instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

// Created on first use and shared by the country cases of one process. The table reaches it only
// inside `before`, so merely listing the tests does not create the server.
LoopbackServer& server() {
    static LoopbackServer s;
    return s;
}

/// The table of failures: each case its own test, so that they run side by side.
std::vector<Case> failures() {
    // The row holds just the chosen way; the service itself is made when the hook runs. A
    // std::function must be copyable, so it could not hold the unique_ptr.
    auto consent = [](BadConsent::Way w) { return [w] { services::installConsent(std::make_unique<BadConsent>(w)); }; };
    auto countryReply = [](std::string reply, int delayMs) {
        return [reply, delayMs](const std::string& dir) {
            // Sets the reply first, then writes a services.json whose country host is this server.
            // The temporary stream closes at the end of its statement, so the file is complete
            // before the game starts.
            server().answer(reply, delayMs);
            std::ofstream(dir + "/services.json") << R"({"country": {"host": ")" + server().host() + R"("}})";
        };
    };
    // Each country row uses this as its `afterStart` step, so the stored answer is in place before
    // the first frame.
    auto rememberConsent = [] { prefs::setInt(StartupKeys::ConsentAnswer, 1); };
    return {
        {"consent: silent", {}, consent(BadConsent::Way::Silent), "consent service did not answer in"},
        {"consent: slower than the time-out",
         {},
         consent(BadConsent::Way::SlowerThanTheTimeOut),
         "consent service did not answer in"},
        {"consent: slow", {}, consent(BadConsent::Way::Slow), "consent settled"},
        {"consent: erroring", {}, consent(BadConsent::Way::Erroring), "consent service is unavailable"},
        {"consent: answering twice", {}, consent(BadConsent::Way::Twice), "late or repeated answer"},
        {"consent: answering on another thread", {}, consent(BadConsent::Way::OtherThread), "consent settled"},
        {"country: malformed reply", countryReply(LoopbackServer::ok("{countryName: Norway"), 0), rememberConsent,
         "holds no country name"},
        {"country: silent", countryReply("", 0), rememberConsent, "country check: Error"},
        {"country: slow", countryReply(LoopbackServer::ok(R"({"countryName":"Norway"})"), 3000),
         [rememberConsent] {
             // The reply is held back for 3000 ms and the limit set here is 1.5 s, so the fetch
             // gives up about halfway. The limit is static and outlives the case, which is why the
             // test body sets it again at its end.
             rememberConsent();
             CountryFetcher::timeoutSeconds = 1.5;
         },
         "timed out"},
        {"country: erroring", countryReply(LoopbackServer::ok("busy", 503), 0), rememberConsent, "HTTP status 503"},
        {"country: empty country name", countryReply(LoopbackServer::ok(R"({"countryName":""})"), 0), rememberConsent,
         "holds no country name"},
        {"ads: erroring sources",
         {},
         [] {
             services::installRewardedSources(std::make_unique<BadSource>(BadSource::Way::Erroring),
                                              std::make_unique<BadSource>(BadSource::Way::Erroring));
         },
         "the primary ad network did not start"},
        {"ads: answering twice",
         {},
         [] {
             services::installRewardedSources(std::make_unique<BadSource>(BadSource::Way::Twice),
                                              std::make_unique<BadSource>(BadSource::Way::Twice));
         },
         "repeated start report"},
        {"ads: answering on another thread",
         {},
         [] {
             services::installRewardedSources(std::make_unique<BadSource>(BadSource::Way::OtherThread),
                                              std::make_unique<BadSource>(BadSource::Way::OtherThread));
         },
         "the ad services started"},
        {"ads: silent sources",
         {},
         [] { services::installRewardedSources(std::make_unique<SilentSource>(), std::make_unique<SilentSource>()); },
         "ad services did not start in"},
        {"settings: malformed services.json",
         [](const std::string& dir) { std::ofstream(dir + "/services.json") << R"({"offline": "maybe", "ads": [)"; },
         {},
         "services.json cannot be used"},
    };
}

// Holds no state of its own and only carries the row; set-up and clean-up are in the test body.
class ServiceFailures : public testing::TestWithParam<Case> {};
}  // namespace

// Starts the game with one row's failure in place, runs frames until the main menu is the active
// scene, then keeps running them until the expected line turns up in the reports. Both waits are
// bounded by the wall clock, so a hang becomes a failed expectation and not an endless test.
TEST_P(ServiceFailures, TheStartEndsInTheMainMenuWithALineThatSaysWhy) {
    const Case& c = GetParam();
    // These limits are static and shared with whatever else runs in this process, so the old
    // values are kept and put back at the end.
    const float consentTimeout = ConsentManager::answerTimeout, adsTimeout = AdsCallerManager::startTimeout;
    ConsentManager::answerTimeout = kConsentTimeout;
    AdsCallerManager::startTimeout = kAdsTimeout;
    {
        // The process id keeps cases that run in parallel processes out of each other's data.
        // Cases within one process share the name, so the directory is emptied first.
        auto dir = std::filesystem::temp_directory_path() / ("hy-failures-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        if (c.before) c.before(dir.string());
        content::GameOptions o;
        o.dataDir = dir.string();
        ASSERT_TRUE(content::startGame(o));
        prefs::setInt(StartupKeys::FirstTimeCharacterSelection, 1);
        if (c.afterStart) c.afterStart();
        // Frames run in real time, so that the services' threads answer as they would in play.
        auto last = std::chrono::steady_clock::now();
        // Passes the real time since the previous frame, so the game's time-outs run at the same
        // pace as the services' sleeping threads. `last` is taken before the frame's own work, so
        // a frame that works for 40 ms is followed by a step of about 50 ms, the 10 ms sleep
        // included.
        auto frame = [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            auto now = std::chrono::steady_clock::now();
            runtime::frame(std::chrono::duration<float>(now - last).count());
            last = now;
        };
        bool inMenu = false;
        auto until = last + std::chrono::seconds(kMenuWithinSeconds);
        while (!inMenu && std::chrono::steady_clock::now() < until) {
            frame();
            // The button may not exist yet or may be hidden, so both are checked. It is clicked on
            // every frame it is showing, until the scene changes.
            if (auto b = Object::find("ClicktoContinue"); b && b->activeInHierarchy())
                if (auto btn = b->get<Button>()) btn->onClick.invoke();
            inMenu = scenes::active() && scenes::active()->name == "MainMenu";
        }
        // An expectation and not an assertion, so that the clean-up below still runs when the menu
        // was not reached.
        EXPECT_TRUE(inMenu) << "the start did not reach the main menu";
        auto said = [&] {
            for (auto& line : services::recentReports())
                if (line.find(c.logLine) != std::string::npos) return true;
            return false;
        };
        // Some services are late to fail: the line may come once the menu is up.
        for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
             !said() && std::chrono::steady_clock::now() < end;)
            frame();
        EXPECT_TRUE(said()) << "no line says: " << c.logLine;
        // The game is shut down before the reports are cleared, so lines written while it closes
        // do not reach the next case, and before its data directory is deleted.
        runtime::shutdown();
        services::clearReports();
        CountryFetcher::timeoutSeconds = 10;
        // Puts a working pair back, so that a misbehaving source from an ads row is not left for
        // the next case in this process.
        services::installRewardedSources(std::make_unique<services::BuiltInRewarded>("Built-in"),
                                         std::make_unique<services::BuiltInRewarded>("Built-in"));
        std::filesystem::remove_all(dir);
    }
    ConsentManager::answerTimeout = consentTimeout;
    AdsCallerManager::startTimeout = adsTimeout;
}

// GoogleTest accepts only unique names made of letters, digits and underscores here. Two rows that
// differ merely in punctuation or spacing would therefore clash.
INSTANTIATE_TEST_SUITE_P(Table, ServiceFailures, testing::ValuesIn(failures()),
                         [](const testing::TestParamInfo<Case>& info) {
                             // "consent: answering twice" -> ConsentAnsweringTwice
                             std::string name;
                             bool upper = true;
                             for (char ch : std::string(info.param.what)) {
                                 // std::isalnum and std::toupper are undefined for negative
                                 // values, which a plain char may hold.
                                 const auto u = static_cast<unsigned char>(ch);
                                 if (!std::isalnum(u)) {
                                     // Any run of other characters is dropped and capitalises what
                                     // follows: "settings: malformed services.json" gives
                                     // SettingsMalformedServicesJson.
                                     upper = true;
                                     continue;
                                 }
                                 name += upper ? char(std::toupper(u)) : ch;
                                 upper = false;
                             }
                             return name;
                         });
