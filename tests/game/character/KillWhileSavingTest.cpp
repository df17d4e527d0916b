#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Storage.h"
#include "game/character/CharacterCustomization.h"
#include "game/character/CharacterKeys.h"
#include "game/character/Garbel_SaveData.h"
#include "game/character/characterCustomizationManager.h"
#include "game/menu/Wallet.h"

using namespace hy;
using namespace Garbel;
namespace fs = std::filesystem;

namespace {
/// What the next start finds: the coins and the number carried in the saved look's name.
struct Found {
    int coins = -1;
    int look = -1;
    bool damaged = false;
};

Found nextStart(const std::string& dir) {
    Found f;
    storage::setDataFolder(dir);
    prefs::open();
    f.coins = wallet::coins();
    f.damaged = prefs::startedAfresh();
    prefs::close();
    auto text = storage::readFile(Garbel_SaveData::filePath());
    if (!text) return f;
    auto doc = Garbel_SaveData::parse(*text);
    if (!doc) {
        f.damaged = true;
        return f;
    }
    if (auto* c = doc->find(CharacterRecords::Saved)) f.look = std::stoi(c->CharacterPrefab);
    return f;
}

/// Sent once the game is up and saving begins.
constexpr int kSaving = -1;
/// Sent as save `m` (2n for coins n, 2n + 1 for look n) begins, and taken back apart.
constexpr int begins(int m) { return -2 - m; }
constexpr bool isBegin(int message) { return message < kSaving; }

void tell(int out, int message) {
    if (write(out, &message, sizeof message) != sizeof message) _exit(1);
}

/// Saves coins and look `from`, `from + 1`, ... through the game's own calls: the wallet as the garage pays
/// from it, committed at the end of the frame, and the customiser's save of the driver, whose look carries
/// the number in its name. Tells `out` of each as it begins and once it is on the disk: 2n for coins n,
/// 2n + 1 for look n. Never returns.
[[noreturn]] void saveForever(const std::string& dir, int from, int out) {
    storage::setDataFolder(dir);
    prefs::open();
    scenes::add("Saving", 0, [](SceneBuild&) {});
    scenes::load("Saving");
    runtime::frame(0.02f);
    Object& managerObject = Object::create("Customiser");
    managerObject.setActive(false);
    auto& manager = managerObject.add<characterCustomizationManager>();
    Object& look = Object::create("Driver");
    auto& driver = look.add<CharacterCustomization>();
    driver.CharacterName = CharacterRecords::Saved;
    manager.maleCharacter = Ref<CharacterCustomization>(driver);
    managerObject.setActive(true);
    runtime::frame(0.02f);
    manager.customizer = Ref<CharacterCustomization>(driver);
    tell(out, kSaving);
    for (int i = from;; ++i) {
        tell(out, begins(2 * i));
        wallet::setCoins(i);
        runtime::frame(0.02f);
        if (prefs::canSave()) tell(out, 2 * i);
        look.name = std::to_string(i);
        tell(out, begins(2 * i + 1));
        manager.SaveCharacter();
        if (manager.lastSaveOk) tell(out, 2 * i + 1);
    }
}
}  // namespace

// The game killed at random moments while it saves: every next start has the last save or the one before
// it, of both the coins and the look, and never a damaged file. Most kills fall inside a save, between its
// start and its end on the disk.
TEST(KillWhileSaving, TheNextStartHasTheLastOrThePreviousSave) {
    char tmpl[] = "/tmp/hy-kill-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    std::mt19937 rng(20261229);
    Found last;  // what the previous start found
    last.coins = 0;
    int killedMidSave = 0, killedMidCoins = 0, killedMidLook = 0;
    for (int round = 0; round < 200; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        prefs::close();  // nothing open is shared with the saving process
        const int from = std::max(last.coins, last.look) + 1;
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(pipeFds[0]);
            saveForever(dir, from, pipeFds[1]);
        }
        close(pipeFds[1]);
        // The kill falls at a random moment once the game is up and saving.
        int m = 0;
        const bool saving = read(pipeFds[0], &m, sizeof m) == ssize_t(sizeof m) && m == kSaving;
        if (saving) usleep(useconds_t(std::uniform_int_distribution<int>(0, 15000)(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(saving) << "the saving process did not start";
        // For each of the two: the last save known to be on the disk, and the one that may have been under way.
        int coins = last.coins, look = last.look, nextCoins = from, nextLook = from;
        int under = -1;  // the save that had begun and not yet reached the disk when the kill fell
        while (read(pipeFds[0], &m, sizeof m) == sizeof m) {
            if (isBegin(m)) {
                under = begins(m);
                continue;
            }
            under = -1;
            if (m % 2 == 0) coins = m / 2, nextCoins = m / 2 + 1;
            if (m % 2 == 1) look = m / 2, nextLook = m / 2 + 1;
        }
        close(pipeFds[0]);
        if (under >= 0) {
            ++killedMidSave;
            ++(under % 2 == 0 ? killedMidCoins : killedMidLook);
        }

        const Found f = nextStart(dir);
        SCOPED_TRACE("round " + std::to_string(round));
        EXPECT_FALSE(f.damaged);
        EXPECT_TRUE(f.coins == coins || f.coins == nextCoins) << "coins " << f.coins << ", saved " << coins;
        EXPECT_TRUE(f.look == look || f.look == nextLook) << "look " << f.look << ", saved " << look;
        if (::testing::Test::HasFailure()) break;
        last = f;
    }
    EXPECT_GT(last.coins, 20) << "saves reached the disk between the kills";
    // The kills are at moments of saving, not in the gaps between saves, and fall inside saves of both kinds
    // (their shares follow how long each save takes, which varies a good deal from run to run).
    EXPECT_GE(killedMidSave, 100) << "of 200 kills, inside a save";
    EXPECT_GE(killedMidCoins, 1) << "inside a save of the coins";
    EXPECT_GE(killedMidLook, 1) << "inside a save of the look";
    std::printf("kills inside a save: %d of 200 (coins %d, look %d)\n", killedMidSave, killedMidCoins, killedMidLook);
    for (auto& e : fs::directory_iterator(dir)) EXPECT_EQ(e.path().string().find(".damaged"), std::string::npos);
    fs::remove_all(dir);
}
