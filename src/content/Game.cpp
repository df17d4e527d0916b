/*
 * Two entry points share one setup routine and differ in who drives the frames. runGame parses the
 * command line, starts the platform app, runs its loop until it returns and then closes the
 * preferences. startGame takes its settings from a struct, sets up without sound and returns with
 * the preferences still open, leaving frames to its caller. Both seed the random generator and
 * apply any data folder override before the shared setup, which reads that folder.
 */
#include "content/Game.h"

#include <cstdio>

#include "content/scenes/Scenes.h"
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/platform/App.h"
#include "engine/platform/Browser.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Options.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Ui.h"
#include "game/vehicles/RepairBar.h"
#include "services/Analytics.h"
#include "services/Consent.h"
#include "services/Settings.h"

namespace hy::content {

namespace {
/// What both a real run and a play-through set up before the first scene.
void setUpGame(bool withSound) {
    physics::install();
    animation::install();
    ui::install();
    audio::init(withSound ? audio::Output::Default : audio::Output::None);
    storage::setDataFolder(platform::dataDir());
    prefs::open();
    // Damaged settings don't stop the start: the player is only told where the old file went.
    if (prefs::startedAfresh())
        log::error("the settings file was damaged; it was kept as {} and the game starts afresh",
                   prefs::setAsidePath());
    services::loadSettings();
    // Needs the settings loaded just above, since contactsRemoteHost() is read once here to build
    // the consent object.
    services::installConsent(std::make_unique<services::BuiltInConsent>(services::settings().contactsRemoteHost()));
    services::resetConsentSettled();
    services::analytics::setFile(storage::dataPath("analytics.jsonl"));
    services::attribution::setFile(storage::dataPath("attribution.jsonl"));
    installVehicleReports();
    scenes::registerAll();
    // Comes last, so the first scene is requested only after the systems, settings and scene
    // registrations are in place.
    hy::scenes::load("Splash");
}
}  // namespace

int runGame(int argc, char** argv) {
    platform::Options options;
    int status = platform::parseOptions(argc, argv, options);
    // Zero or more ends the process with that status; a negative value means carry on.
    if (status >= 0) return status;
    log::setVerbose(options.verbose);
    if (!options.dataDir.empty()) platform::setDataDir(options.dataDir);
    platform::App app(platform::configFrom(options));
    // Failing here returns before setUpGame, so there are no open preferences to close.
    if (!app.start()) return 1;
    // The game's links (privacy, terms, the store page) open in the desktop's browser; play-throughs keep the
    // default, which only logs the address.
    application::setOpenUrlHandler([](const std::string& url) {
        if (!platform::openInBrowser(url)) log::warn("could not open the address {}", url);
    });
    // Seeded from the clock in whole seconds, so runs differ, whereas startGame repeats a given
    // seed.
    random::seed(uint64_t(time::calendarSeconds()));
    setUpGame(true);
    int result = app.run();
    prefs::close();
    return result;
}

bool startGame(const GameOptions& options) {
    random::seed(options.seed);
    screen::driver::setWindowSize(options.width, options.height);
    if (!options.dataDir.empty()) platform::setDataDir(options.dataDir);
    setUpGame(false);
    return true;
}

}  // namespace hy::content
