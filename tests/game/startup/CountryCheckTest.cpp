/*
 * Checks the country lookup end to end against a small HTTP server on the loopback address. The
 * fixture points the country host at that server, shortens the request time-out and leaves consent
 * unsettled, so each test decides when the lookup may begin. A test sets the server's reply, adds
 * a CountrySpecificConditions object, runs frames in real time and then looks at the stored
 * country and at the number of requests the server counted.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Loopback.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/ScratchFolder.h"
#include "game/startup/CountryFetcher.h"
#include "game/startup/CountrySpecificConditions.h"
#include "game/startup/StartupKeys.h"
#include "services/Consent.h"
#include "services/Settings.h"

using namespace hy;
using testing_http::LoopbackServer;

namespace {
struct CountryCheck : ::testing::Test {
    LoopbackServer server;
    void SetUp() override {
        prefs::deleteAll();
        log::resetErrorCount();
        testsupport::loadEmptyScene();
        services::Settings s;
        s.countryHost = server.host();
        services::useSettings(s);
        // Consent is not required by this service, so settling it is all a test needs to do to let
        // the request go out.
        services::installConsent(std::make_unique<services::BuiltInConsent>(false));
        services::consent().requestInfoUpdate({}, {});
        services::resetConsentSettled();
        // The value is static, so TearDown() puts back 10. One second keeps the slow-server case
        // short.
        CountryFetcher::timeoutSeconds = 1;
    }
    void TearDown() override {
        runtime::shutdown();
        services::useSettings(services::Settings());
        services::resetConsentSettled();
        CountryFetcher::timeoutSeconds = 10;
    }
    /// Runs frames in real time until the check has had its answer, or `seconds` have passed.
    void runFor(double seconds) {
        // Wall-clock time is needed because the reply travels over a real socket from another
        // thread. The full time is used up, and the short sleep per frame leaves that thread room
        // to answer.
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            runtime::frame(0.02f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    void startCheck() {
        Object::create("Country").add<CountrySpecificConditions>();
        runtime::frame(0.02f);
    }
};
}  // namespace

TEST_F(CountryCheck, OnlyAReplyWithANameIsStored) {
    struct Case {
        const char* what;
        std::string reply;
        int delayMs;
        const char* stored;  ///< the name kept, or null when nothing is
        bool russia;
    };
    // Well-formed and with a valid name, but over 40000 bytes long, so its length is the one
    // reason to refuse it.
    const std::string huge = R"({"countryName":"Norway","pad":")" + std::string(40000, 'x') + "\"}";
    const Case cases[] = {
        {"a name, with other fields", LoopbackServer::ok(R"({"countryName":"Norway","countryCode":"NO"})"), 0, "Norway",
         false},
        {"russia in any case", LoopbackServer::ok(R"({"countryName":"Russian Federation"})"), 0, "Russian Federation",
         true},
        {"an empty name", LoopbackServer::ok(R"({"countryName":""})"), 0, nullptr, false},
        {"no name", LoopbackServer::ok(R"({"country":"Norway"})"), 0, nullptr, false},
        {"a malformed reply", LoopbackServer::ok("<html>oops"), 0, nullptr, false},
        {"a server error", LoopbackServer::ok(R"({"countryName":"Norway"})", 500), 0, nullptr, false},
        {"a reply too long", LoopbackServer::ok(huge), 0, nullptr, false},
        {"a silent server", "", 0, nullptr, false},
        {"a slow server", LoopbackServer::ok(R"({"countryName":"Norway"})"), 2500, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A name stored by the previous case would be mistaken for a result of this one.
        prefs::deleteAll();
        server.answer(c.reply, c.delayMs);
        int before = server.requests;
        services::markConsentSettled();
        startCheck();
        // The slow server answers after 2.5 s and the request gives up after 1 s, so 1.6 s ends
        // between the two. That case stands last because the server handles one connection at a
        // time and would keep a following request waiting.
        runFor(c.delayMs > 0 ? 1.6 : 0.6);
        // The server counts a request before it waits out its delay, so the slow case is counted
        // in time as well.
        EXPECT_EQ(server.requests, before + 1);
        if (c.stored) {
            EXPECT_EQ(CountrySpecificConditions::CountryName(), c.stored);
            EXPECT_EQ(CountrySpecificConditions::IsRussia(), c.russia);
        } else {
            EXPECT_FALSE(prefs::hasKey(StartupKeys::IsRussia)) << "the check runs again at the next start";
            EXPECT_EQ(CountrySpecificConditions::CountryName(), "UNKNOWN");
        }
        // Ending the runtime removes this round's check, so the next round can add a fresh one
        // that asks again.
        runtime::shutdown();
        scenes::load("Empty");
        runtime::frame(0.02f);
    }
    // The space after the path shows that nothing, such as a query, is appended to it.
    EXPECT_NE(server.lastRequest().find("GET /api/json/ "), std::string::npos) << server.lastRequest();
}

TEST_F(CountryCheck, NothingIsAskedBeforeConsentOrWithoutIt) {
    server.answer(LoopbackServer::ok(R"({"countryName":"Norway"})"));
    startCheck();
    runFor(0.4);
    EXPECT_EQ(server.requests, 0) << "consent has not settled";
    // Settled with consent required and not given: the service is never asked.
    services::installConsent(std::make_unique<services::BuiltInConsent>(true));
    services::consent().requestInfoUpdate({}, {});
    services::markConsentSettled();
    runFor(0.4);
    EXPECT_EQ(server.requests, 0);
    EXPECT_EQ(CountrySpecificConditions::CountryName(), "UNKNOWN");
}

TEST_F(CountryCheck, OnlySecureAddressesLeaveTheMachine) {
    services::Settings s;
    // Plain http is accepted for the loopback server in the other tests, so it is the combination
    // with a foreign host that is refused. The .invalid domain never resolves, so even a request
    // that slipped out would reach nobody.
    s.countryHost = "http://example.invalid";
    services::useSettings(s);
    services::markConsentSettled();
    startCheck();
    runFor(0.3);
    EXPECT_EQ(CountrySpecificConditions::CountryName(), "UNKNOWN");
    // The refusal has to be logged, because a lookup that merely failed would leave the same
    // "UNKNOWN".
    EXPECT_GE(log::errorCount(), 1);
}
