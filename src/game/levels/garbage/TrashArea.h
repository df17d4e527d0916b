#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace hy {
class Object;
class Collider;
}  // namespace hy

class GarbageTruck1Controller;

/// A garbage level's work area: entered by the player's truck, it blanks the screen, puts the truck exactly
/// into `garbageTruckPos` and switches from driving to the special controls of the truck variant the area
/// names. Used once per enable. For the sweeper it also watches the arm: once it is down on the road, the
/// truck drives again, sweeping.
class TrashArea : public hy::Component {
public:
    static inline hy::Ref<TrashArea> instance;
    hy::Ref<hy::Object> garbageTruckPos;
    /// Kept for scene data.
    hy::Ref<hy::Object> pickupPoint;
    /// Shown for the sweeper.
    hy::Ref<hy::Object> objectstoShowatEnter;
    /// The truck variant: the first one set, in this order, decides.
    bool garbageTruck1 = true;
    bool garbageTruck2 = false;
    bool garbageTruck2_drop = false;
    bool garbageTruck3 = false;
    bool garbageTruck4 = false;
    bool cleanerpartmoving = false;
    /// When set, the navigator's target after positioning.
    hy::Ref<hy::Object> finalPoint;
    /// The bin of this area (lifters).
    hy::Ref<hy::Object> TrashBin;
    hy::Ref<GarbageTruck1Controller> gt1C;

    void onStart() override { instance = this; }
    void onTriggerStay(hy::Collider& other) override;
    void onUpdate() override;
    hy::Routine Delay();
    hy::Routine backtoNormal();
};

/// A garbage level's state: its bin spots in order and the index of the current one.
class TrashDestinationAssigner : public hy::Component {
public:
    static inline hy::Ref<TrashDestinationAssigner> instance;
    hy::List<hy::Ref<hy::Object>> trashBin;
    int trashCount = 0;
    void onEnable() override { instance = this; }
};

/// The hand hints of the tipping body at the depot: tip the body first, then open the back door.
class Gestures : public hy::Component {
public:
    struct buttonVlaues {
        hy::Ref<hy::Object> buttonName;
        int GestureEndAt = 0;
        hy::Ref<hy::Object> gesture;
    };
    static inline hy::Ref<Gestures> instance;
    hy::List<buttonVlaues> buttons;
    int gestureNumber = 0;
    void onEnable() override {
        instance = this;
        gestureNumber = 0;
    }
    void onUpdate() override;
};

class GarbageTruck2Controller;

/// Keeps the rear lifter of the player's truck at hand for the tipping hints.
class GT2Gestures : public hy::Component {
public:
    hy::List<hy::Ref<hy::Object>> Gestures;
    hy::Ref<GarbageTruck2Controller> GT2C;
    void onEnable() override;
};

/// Puts dumpsters onto the slots of the level's hydraulic garbage truck, in order, 0.2 s after it is enabled.
class dumpsterSpawnGarbageTruck : public hy::Component {
public:
    hy::List<hy::Ref<hy::Object>> cartobePlaced;
    void onEnable() override { start(Delay()); }
    hy::Routine Delay();
};
