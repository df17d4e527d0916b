#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cctype>
#include <set>
#include <string>

#include "content/levels/CargoLevels.h"
#include "content/levels/GarbageLevels.h"
#include "content/levels/TankerLevels.h"
#include "content/levels/TowLevels.h"
#include "content/levels/TransporterLevels.h"
#include "content/screens/EquipmentHud.h"
#include "content/screens/GameplayHud.h"
#include "content/screens/Persistent.h"
#include "content/screens/TransporterHud.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelData.h"
#include "game/menu/language/Translations.h"

using namespace hy;
using Translations = hy::testing::PhysicsFixture;

namespace {
/// Words to translate: more than a gear letter or a key cap ("D", "II", "E").
bool hasWords(const std::string& s) {
    int letters = 0;
    for (unsigned char c : s)
        if (std::isalpha(c)) ++letters;
    return letters > 2;
}
}  // namespace

// What the gameplay scenes put on screen: every level's text, the loading screen's hints and the HUD's
// texts are in the translation files of all 13 languages.
TEST_F(Translations, EveryLevelTextHintAndHudTextIsInEveryLanguage) {
    Object& hubObj = Object::create("Hub");
    auto& hub = hubObj.addWith<GameManager>([](GameManager& g) { g.setEnabled(false); });
    content::buildGameplayHud(hub, hubObj);
    content::buildEquipmentHud(hub);
    content::buildTransporterHud(hub);
    content::makePersistentObjects();
    for (auto build :
         {content::levels::buildCargoDelivery, content::levels::buildOilTankerMode, content::levels::buildTowTruckMode,
          content::levels::buildCarTransporterMode, content::levels::buildGarbageTruckMode})
        build(Object::create("Mode"));
    runtime::frame(0.02f);

    std::set<std::string> texts;
    for (auto& l : Object::findAllOfType<LevelData>(true)) texts.insert(l->LevelDescription);
    // The frame-rate read-out is a fixed format, the same in every language.
    for (auto& t : Object::findAllOfType<Text>(true))
        if (t->object().parent()->name != "FrameRate") texts.insert(t->text);
    std::vector<std::string> missing;
    for (const auto& t : texts) {
        if (!hasWords(t) || t == "HAULYARD") continue;  // the game's name is the same in every language
        std::string key = t, value;
        if (!i18n::find(0, t) && !i18n::matchPattern(t, key, value)) {
            missing.push_back(t);
            continue;
        }
        for (int l = 1; l < i18n::languageCount; ++l)
            if (!i18n::find(l, key)) missing.push_back(fmt::format("{} ({})", t, i18n::codes[size_t(l)]));
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " texts lack translations:\n"
                                 << fmt::format("{}", fmt::join(missing, "\n"));
}
