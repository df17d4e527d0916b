/*
 * Turns stored level flags into a scrollable list of open and locked tiles, and passes level
 * choices on to the menu. Enabling the list opens level 0 of each family, then checkLevels redraws
 * the tiles of the current mode, and DisplayButtons leaves rewardUnlockValue at the newest open
 * level, from which scrollBarSet computes its target. That order matters, since scrolling first
 * would use an old value. Scrolling runs as a routine over several frames, while onUpdate keeps
 * the arrows in step with the position. levelSelectionRef stores a chosen level and tells
 * MenuManager about it.
 */
#include "game/menu/levelSelection.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Ui.h"
#include "game/levels/AudioManager.h"
#include "game/menu/LevelProgress.h"
#include "game/menu/MenuKeys.h"
#include "game/menu/MenuManager.h"

using namespace hy;
namespace K = MenuKeys;

namespace {
// Ignores null references and skips setActive when the state already matches, so onUpdate can call
// it each frame.
void show(const Ref<Object>& o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}
const char* const kFamilies[] = {K::CargoDeliveryModeLevel, K::GarbageTruckModeLevel, K::CarTransporterModeLevel,
                                 K::TowTruckModeLevel,      K::OilTankerModeLevel,    K::DragRaceQuickMatchLevel,
                                 K::DragRaceCareerLevel};
std::string levelKey(const std::string& family, int i) { return family + std::to_string(i) + K::Unlocked; }
std::string doneKey(const std::string& family, int i) { return family + std::to_string(i) + K::Completed; }
}  // namespace

// The first set flag wins, in this order. The quick-match family has no branch here, though
// onEnable still opens its level 0.
std::string levelSelection::family() {
    if (MenuManager::cargoDelivery) return K::CargoDeliveryModeLevel;
    if (MenuManager::garbageTruck) return K::GarbageTruckModeLevel;
    if (MenuManager::carTransporter) return K::CarTransporterModeLevel;
    if (MenuManager::towTruck) return K::TowTruckModeLevel;
    if (MenuManager::oilTanker) return K::OilTankerModeLevel;
    if (MenuManager::DragRaceCareer) return K::DragRaceCareerLevel;
    return {};
}

// The empty check keeps a list without a mode from reading a key made of only the index and
// suffix.
bool levelSelection::isOpen(int i) const {
    std::string f = family();
    return !f.empty() && prefs::getInt(levelKey(f, i)) == 1;
}

void levelSelection::onEnable() {
    instance = Ref<levelSelection>(this);
    for (const char* f : kFamilies) prefs::setInt(levelKey(f, 0), 1);
    checkLevels();
    std::string f = family();
    if (f.empty()) return;
    // Gives -1 for an empty list, which the next test rejects before a key is built from it.
    int last = unlockedLevels.count() - 1;
    if (last >= 0 && prefs::getInt(levelKey(f, last)) == 1) {
        show(SelectedLevelEffect, false);
        if (f == K::CargoDeliveryModeLevel || f == K::DragRaceCareerLevel) log::info("All Complete");
    } else {
        scrollBarSet(0);
    }
}

void levelSelection::checkLevels() {
    levelsCompleted = 0;
    std::string f = family();
    // Tiles come in pairs, one open and one locked look per level; the shorter list bounds the
    // loop so that both can be indexed.
    int n = std::min(unlockedLevels.count(), lockedLevels.count());
    for (int i = 0; i < n; ++i) {
        // Without a mode no tile changes, yet progress is still reported below, as zero.
        if (f.empty()) continue;
        // Progress is what the player has won, not what is open: every mission level is open from the start.
        if (prefs::getInt(doneKey(f, i)) == 1) ++levelsCompleted;
        if (isOpen(i)) {
            DisplayButtons(i);
        } else {
            show(lockedLevels[size_t(i)], true);
            show(unlockedLevels[size_t(i)], false);
        }
    }
    if (_levelProgress) _levelProgress->findProgress(levelsCompleted, unlockedLevels.count());
}

// Relies on checkLevels calling it in ascending order: each open level before the last takes over
// rewardUnlockValue and the effect, so the highest one keeps them. With levels 0 to 3 of 10 open,
// the value ends at 4.
void levelSelection::DisplayButtons(int i) {
    auto open = unlockedLevels[size_t(i)];
    show(open, true);
    // Child 4 exists only when the tile has at least five children. It is switched on here and off
    // again below for all but the last tile.
    auto fifth = open && open->childCount() > 4 ? open->child(4) : Ref<Object>();
    show(fifth, true);
    show(lockedLevels[size_t(i)], false);
    int last = unlockedLevels.count() - 1;
    if (i != last) {
        rewardUnlockValue = i + 1;
        show(fifth, false);
        if (SelectedLevelEffect && open) {
            SelectedLevelEffect->setActive(true);
            SelectedLevelEffect->setParent(open, false);
            if (auto r = SelectedLevelEffect->get<RectTransform>()) {
                // The effect moves from tile to tile, so its offset, size and scale are reset
                // after each change of parent.
                r->anchoredPosition = {0, 0};
                r->sizeDelta = {0, 0};
            }
            SelectedLevelEffect->transform().setLocalScale(Vec3(1));
        }
    } else {
        log::info("All Complete");
        show(SelectedLevelEffect, false);
    }
}

float levelSelection::barValue() const { return scrollbar ? scrollbar->horizontalNormalizedPosition() : 0.f; }
void levelSelection::setBar(float v) {
    if (scrollbar) scrollbar->setHorizontalNormalizedPosition(v);
}

// 0 jumps to the left end and then glides to the newest open level; 1 glides from the current
// position. Other values only log.
void levelSelection::scrollBarSet(int value) {
    log::info("Scrolling");
    if (value == 0) {
        setBar(0);
        if (rewardUnlockValue >= 2) {
            // Each level past the first counts 0.05 of the scroll range: a rewardUnlockValue of 5
            // gives 0.2, reached in about 0.8 seconds at 0.25 per second.
            scrollBarvalue = float(rewardUnlockValue - 1) * 0.05f;
            start(SetScrollBarValue(0, scrollBarvalue, 0.25f));
        }
    } else if (value == 1) {
        if (rewardUnlockValue < 2) {
            setBar(0);
        } else {
            scrollBarvalue = float(rewardUnlockValue - 1) * 0.05f;
            start(SetScrollBarValue(barValue(), scrollBarvalue, 0.25f));
        }
    }
}

void levelSelection::scrollPage(int direction) {
    if (!scrollbar || !scrollbar->content) return;
    const float view = ui::rectOf(scrollbar->object()).screenRect().width;
    const float hidden = scrollbar->content->currentScreenRect().width - view;
    // Content no wider than the view has nothing to scroll, and the division below needs a
    // positive width.
    if (hidden <= 0) return;
    // Most of a view, so that the tile cut at the edge comes whole into sight and stays in sight.
    const float target = std::clamp(barValue() + float(direction) * view * 0.8f / hidden, 0.f, 1.f);
    // Two paging routines at once would both write the bar, so a new press replaces the running
    // one.
    if (paging_) stopRoutine(paging_);
    // The speed caps a page turn at about 0.3 seconds. With a view of 1000 and content of 3000, a
    // step is 800 / 2000 = 0.4 and the speed 1.33; short remainders move at 0.5.
    paging_ = start(SetScrollBarValue(barValue(), target, std::max(0.5f, std::fabs(target - barValue()) / 0.3f)));
}

void levelSelection::onUpdate() {
    if (!scrollbar || !scrollbar->content) return;
    const bool scrolls =
        scrollbar->content->currentScreenRect().width > ui::rectOf(scrollbar->object()).screenRect().width + 1;
    const float at = barValue();
    show(previousPage, scrolls && at > 0.005f);
    show(nextPage, scrolls && at < 0.995f);
}

Routine levelSelection::SetScrollBarValue(float startValue, float targetValue, float speed) {
    setBar(startValue);
    float v = startValue;
    while (std::fabs(v - targetValue) > 0.01f) {
        v = moveTowards(v, targetValue, speed * time::deltaTime());
        setBar(v);
        co_await nextFrame();
    }
    setBar(targetValue);
}

// Copies its references over the menu's without a null check, so an unset one here clears the
// menu's.
void levelSelectionRef::onStart() {
    auto m = MenuManager::instance;
    if (!m) return;
    m->LevelSelection = objectRef();
    log::info("LevelSelection {}", object().name);
    m->oilTankerLevels = oilTankerLevels;
    m->CargoDeliveryLevels = CargoDeliveryLevels;
    m->TowTruckLevels = TowTruckLevels;
    m->garbageTruckLevels = garbageTruckLevels;
    m->carTransporterLevels = carTransporterLevels;
    m->DragRaceSubModes = DragRaceSubModes;
}

// Stores the number under the bare family key, apart from the per-level keys. The preference and
// SelectedLevel are both set before LoadModeSpecificGarage runs; without a menu the choice is
// still stored.
void levelSelectionRef::chosen(const char* key, int n) {
    prefs::setInt(key, n);
    if (auto m = MenuManager::instance) {
        m->SelectedLevel = n;
        m->LoadModeSpecificGarage();
    }
    PositiveBtnClick();
}

void levelSelectionRef::OilTankerLevelselection(int n) { chosen(K::OilTankerModeLevel, n); }
void levelSelectionRef::CargoDeliveryLevelselection(int n) { chosen(K::CargoDeliveryModeLevel, n); }
void levelSelectionRef::towTruckLevelselection(int n) { chosen(K::TowTruckModeLevel, n); }
void levelSelectionRef::garbageTruckLevelselection(int n) { chosen(K::GarbageTruckModeLevel, n); }
void levelSelectionRef::carTransporterLevelselection(int n) { chosen(K::CarTransporterModeLevel, n); }

void levelSelectionRef::ActivateModeSelectionScreen() {
    if (auto m = MenuManager::instance) show(m->ModeSelection, true);
}

void levelSelectionRef::PositiveBtnClick() {
    if (auto a = AudioManager::instance) a->Play(MenuSounds::Positivebtn);
}
void levelSelectionRef::NegativeBtnClick() {
    if (auto a = AudioManager::instance) a->Play(MenuSounds::NegativeBtn);
}

void LevelSelectionMenu::onEnable() {
    for (auto& b : lockedButtons) show(b, false);
    for (auto& b : unlockedButtons) show(b, false);
}
