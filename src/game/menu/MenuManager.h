#pragma once
#include <string>

#include "engine/scene/Component.h"

/// The main menu. Its mode flags outlive scene changes: the menu sets exactly one before it loads the
/// gameplay scene, and the gameplay hub, the level switcher and the mission scripts read them.
class MenuManager : public hy::Component {
public:
    static inline bool oilTanker = false;
    static inline bool cargoDelivery = false;
    static inline bool towTruck = false;
    static inline bool garbageTruck = false;
    static inline bool carTransporter = false;
    static inline bool openWorld = false;
    static inline bool DragRaceQuickMatch = false;
    static inline bool DragRaceCareer = false;
    static inline bool DragRaceMultiplayer = false;
    static inline bool OpenWorldMultiplayer = false;

    /// The menu music that switching modes fades out and stops.
    std::string previousMusic;
};
