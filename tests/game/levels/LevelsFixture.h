#pragma once
// A small gameplay scene for the level-flow tests: a hub with the panels the rules switch, a level
// switcher, and a level definition, built from plain engine objects.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/ScratchFolder.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Text.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelManager.h"
#include "game/menu/MenuManager.h"
#include "services/Analytics.h"

namespace levels_test {

using namespace hy;

inline void clearModes() {
    MenuManager::oilTanker = MenuManager::cargoDelivery = MenuManager::towTruck = MenuManager::garbageTruck =
        MenuManager::carTransporter = MenuManager::openWorld = MenuManager::DragRaceQuickMatch =
            MenuManager::DragRaceCareer = MenuManager::DragRaceMultiplayer = MenuManager::OpenWorldMultiplayer = false;
}

struct Levels : ::testing::Test {
    std::string dir;
    /// Scenes loaded by name in this test, in order.
    static inline std::vector<std::string> loaded;

    void SetUp() override {
        dir = testsupport::freshDataFolder("hy-levels");
        log::resetErrorCount();
        clearModes();
        loaded.clear();
        scenes::add("Empty", 0, [](SceneBuild&) {});
        for (const char* name : {"GamePlay", "MainMenu", "City", "TowTruck", "CargoDelivery", "OilTankerMode",
                                 "GarbageTruck", "CarTransporter", "OpenWorld", "DragRaceGamePlay"})
            scenes::add(name, 10, [n = std::string(name)](SceneBuild&) { loaded.push_back(n); });
        scenes::load("Empty");
        runtime::frame(0.02f);
    }
    void TearDown() override {
        runtime::shutdown();
        clearModes();
        std::filesystem::remove_all(dir);
    }
    static void seconds(float s) {
        for (float t = 0; t < s - 1e-4f; t += 0.02f) runtime::frame(0.02f);
    }
    /// Something entering a trigger: a collider on an object with this tag, with a body when asked.
    static Collider& visitor(const std::string& tag, bool body = false) {
        Object& o = Object::create("Visitor");
        o.tag = tag;
        if (body) o.add<Rigidbody>();
        return o.add<BoxCollider>();
    }
    /// A trigger zone that something drives into: a trigger box on an object named and tagged `tag`.
    static Collider& zone(const std::string& tag) {
        Object& o = Object::create(tag);
        o.tag = tag;
        return o.addWith<BoxCollider>([](BoxCollider& b) { b.isTrigger = true; });
    }
    static Ref<Object> panel(const std::string& name, bool on = false) {
        Object& o = Object::create(name);
        o.setActive(on);
        return o.ref();
    }
    static Ref<Text> text(const std::string& name) {
        Object& o = Object::create(name);
        return o.add<Text>();
    }

    /// A hub with its end screens, canvases and clock widgets; no mode flag is set while it starts.
    GameManager& makeHub() {
        Object& o = Object::create("GameManager");
        GameManager& gm = o.addWith<GameManager>([&](GameManager& g) {
            g.WinScreen = panel("WinScreen");
            g.LoseScreen = panel("LoseScreen");
            g.PauseScreen = panel("PauseScreen");
            g.MainCanvas = panel("MainCanvas", true);
            g.UICanvas = panel("UICanvas");
            g.LevelWon = panel("LevelWon");
            g.TimePanel = panel("TimePanel");
            g.ExtraTimePanel = panel("ExtraTimePanel");
            g.timeText = text("timeText");
            g.truckCamera = panel("truckCamera");
            g.charControls = panel("charControls");
            g.Minimap = panel("Minimap", true);
            g.MinimapSmallMask = panel("MinimapSmallMask", true);
        });
        runtime::frame(0.02f);
        return gm;
    }

    LevelManager& makeSwitcher(int levelNumber, int levelCount) {
        Object& o = Object::create("LevelManager");
        return o.addWith<LevelManager>([&](LevelManager& m) {
            m.Testing = true;
            m.levelNumber = levelNumber;
            for (int i = 0; i < levelCount; ++i) m.levels.push_back(panel("Level" + std::to_string(i + 1)));
        });
    }

    /// A mission level that starts on foot with `destinations` route points; the last is the ending.
    LevelData& makeLevel(int destinations, const std::function<void(LevelData&)>& more = {}) {
        Object& o = Object::create("Level");
        o.setActive(false);
        LevelData& l = o.addWith<LevelData>([&](LevelData& d) {
            d.truckSpawnPoint = panel("truckSpawnPoint");
            d.charSpawnPoint = panel("charSpawnPoint");
            for (int i = 0; i < destinations; ++i) d.DestinationLocations.push_back(panel("Dest" + std::to_string(i)));
            if (destinations > 0) d.EndingPoint = d.DestinationLocations.back();
            if (more) more(d);
        });
        o.setActive(true);
        return l;
    }
    /// A level of one destination against a clock of `seconds`.
    LevelData& timedLevel(int seconds) {
        return makeLevel(1, [&](LevelData& d) {
            d.timeAttack = true;
            d.timeSeconds = seconds;
        });
    }
};

}  // namespace levels_test
