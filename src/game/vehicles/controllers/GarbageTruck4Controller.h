#pragma once
#include "game/vehicles/controllers/GarbageTruck2Controller.h"

/// The side bin lifter: the rear lifter's arm and fork at the truck's right side, with no drop-off parts; the
/// truck's own lid opens as a bin is emptied.
class GarbageTruck4Controller : public BinLifter {
public:
    static inline hy::Ref<GarbageTruck4Controller> instance;
    void onStart() override;
    void onUpdate() override;

protected:
    Buttons buttons() const override;
    bool testsFirst() const override { return false; }
    void openLids() override;
};
