#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/storage/Preferences.h"
#include "engine/storage/Storage.h"
#include "game/character/Garbel_SaveData.h"
#include "game/menu/MenuKeys.h"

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
    f.coins = prefs::getInt(MenuKeys::Coins, 0);
    f.damaged = prefs::startedAfresh();
    prefs::close();
    auto text = storage::readFile(Garbel_SaveData::filePath());
    if (!text) return f;
    auto doc = Garbel_SaveData::parse(*text);
    if (!doc) {
        f.damaged = true;
        return f;
    }
    if (auto* c = doc->find("SavedCharacter")) f.look = std::stoi(c->CharacterPrefab);
    return f;
}

/// Saves coins and look `from`, `from + 1`, ... as the game does (the preferences, then the look's file),
/// telling `out` of each once it is on the disk: 2n for coins n, 2n + 1 for look n. Never returns.
void tell(int out, int message) {
    if (write(out, &message, sizeof message) != sizeof message) _exit(1);
}

[[noreturn]] void saveForever(const std::string& dir, int from, int out) {
    storage::setDataFolder(dir);
    prefs::open();
    for (int i = from;; ++i) {
        prefs::setInt(MenuKeys::Coins, i);
        if (prefs::save()) tell(out, 2 * i);
        Garbel_SaveData d;
        Garbel_CharacterData c;
        c.CharacterName = "SavedCharacter";
        c.CharacterPrefab = std::to_string(i);
        c.HairNames = {"Short", ""};
        c.Blendshapes = {{"Smile", "", 0.5f, -1, ""}};
        d.put(c);
        if (storage::writeFile(Garbel_SaveData::filePath(), d.toJson(true)) == storage::WriteResult::Ok)
            tell(out, 2 * i + 1);
    }
}
}  // namespace

// The game killed at random moments while it saves: every next start has the last save or the one before
// it, of both the coins and the look, and never a damaged file.
TEST(KillWhileSaving, TheNextStartHasTheLastOrThePreviousSave) {
    char tmpl[] = "/tmp/hy-kill-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    std::mt19937 rng(20261229);
    Found last;  // what the previous start found
    last.coins = 0;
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
        usleep(useconds_t(std::uniform_int_distribution<int>(0, 15000)(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        // For each of the two: the last save known to be on the disk, and the one that may have been under way.
        int coins = last.coins, look = last.look, nextCoins = from, nextLook = from, m = 0;
        while (read(pipeFds[0], &m, sizeof m) == sizeof m) {
            if (m % 2 == 0) coins = m / 2, nextCoins = m / 2 + 1;
            if (m % 2 == 1) look = m / 2, nextLook = m / 2 + 1;
        }
        close(pipeFds[0]);

        const Found f = nextStart(dir);
        SCOPED_TRACE("round " + std::to_string(round));
        EXPECT_FALSE(f.damaged);
        EXPECT_TRUE(f.coins == coins || f.coins == nextCoins) << "coins " << f.coins << ", saved " << coins;
        EXPECT_TRUE(f.look == look || f.look == nextLook) << "look " << f.look << ", saved " << look;
        if (::testing::Test::HasFailure()) break;
        last = f;
    }
    for (auto& e : fs::directory_iterator(dir)) EXPECT_EQ(e.path().string().find(".damaged"), std::string::npos);
    fs::remove_all(dir);
}
