#pragma once
#include <string>

#include "engine/core/List.h"
#include "engine/scene/Component.h"

class LevelProgress;
namespace hy {
class ScrollRect;
}

/// One list of numbered levels: draws open and locked buttons from the preference store, marks the
/// newest open level, counts progress and scrolls to the frontier.
class levelSelection : public hy::Component {
public:
    static inline hy::Ref<levelSelection> instance;
    hy::List<hy::Ref<hy::Object>> unlockedLevels, lockedLevels;
    int rewardUnlockValue = 1;
    hy::Ref<hy::Object> SelectedLevelEffect;
    int levelsCompleted = 0;
    hy::Ref<LevelProgress> _levelProgress;
    hy::Ref<hy::ScrollRect> scrollbar;
    float scrollBarvalue = 0;

    /// The arrows beside the list: each shows while more of the list lies its way.
    hy::Ref<hy::Object> previousPage, nextPage;

    /// Scrolls the list most of a view's width back (-1) or on (+1).
    void scrollPage(int direction);
    void checkLevels();
    void DisplayButtons(int index);
    void scrollBarSet(int value);
    hy::Routine SetScrollBarValue(float startValue, float targetValue, float speed);

    /// The key family of this list by the menu's mode flags; "" when none applies.
    static std::string family();

    void onEnable() override;
    void onUpdate() override;

private:
    bool isOpen(int i) const;
    float barValue() const;
    void setBar(float v);
    hy::RoutineId paging_;
};

/// Registers the level-selection screen with the menu and carries the level buttons' operations.
class levelSelectionRef : public hy::Component {
public:
    hy::Ref<hy::Object> oilTankerLevels, CargoDeliveryLevels, TowTruckLevels, garbageTruckLevels, carTransporterLevels;
    hy::Ref<hy::Object> DragRaceSubModes;
    hy::Ref<hy::Object> DragRaceMPModeUnlockedPanel, DragRaceMPModelockedPanel;

    void OilTankerLevelselection(int n);
    void CargoDeliveryLevelselection(int n);
    void towTruckLevelselection(int n);
    void garbageTruckLevelselection(int n);
    void carTransporterLevelselection(int n);
    void ActivateModeSelectionScreen();
    void PositiveBtnClick();
    void NegativeBtnClick();

    void onStart() override;

private:
    void chosen(const char* key, int n);
};

/// A minimal list that only hides its buttons.
class LevelSelectionMenu : public hy::Component {
public:
    hy::List<hy::Ref<hy::Object>> lockedButtons, unlockedButtons;
    hy::Ref<hy::Object> SelectedLevelEffect;
    int selectedLevelnumber = 0;
    int rewardUnlockValue = 1;
    void applyButtonListeners() {}
    void onEnable() override;
};
