#pragma once
#include "game/vehicles/controllers/sets/ControlSetBase.h"

class BinLifter;

/// A bin lifter's buttons: arm and fork while held, and the attach and release buttons that the lifter shows
/// when the fork reaches a bin and the bin the hopper. Any release stops the lifter.
class BinLifterButtonSet : public ControlSetBase {
public:
    hy::Ref<hy::EventTrigger> Up1, Down1, Up2, Down2, attachBin, releaseTrash;
    void onStart() override;

protected:
    virtual BinLifter* lifter() const = 0;
    virtual void OnUp1Down(const hy::PointerEvent*);
    virtual void OnDown1Down(const hy::PointerEvent*);
    virtual void OnUp2Down(const hy::PointerEvent*);
    virtual void OnDown2Down(const hy::PointerEvent*);
    virtual void OnreleaseTrashDown(const hy::PointerEvent*);
    void OnattachBinDown(const hy::PointerEvent*);
    void stopOperating(const hy::PointerEvent*);

private:
    // Bound once; they call the virtual handlers.
    void up1(const hy::PointerEvent* e) { OnUp1Down(e); }
    void down1(const hy::PointerEvent* e) { OnDown1Down(e); }
    void up2(const hy::PointerEvent* e) { OnUp2Down(e); }
    void down2(const hy::PointerEvent* e) { OnDown2Down(e); }
    void release(const hy::PointerEvent* e) { OnreleaseTrashDown(e); }
    // Letting go of the attach and release buttons stops the lifter, as the other buttons' release does.
    void OnattachBinup(const hy::PointerEvent* e) { stopOperating(e); }
    void OnreleaseTrashUp(const hy::PointerEvent* e) { stopOperating(e); }
};

/// The rear lifter's set.
class AssignGarbageTruck2Controls : public BinLifterButtonSet {
public:
    static inline hy::Ref<AssignGarbageTruck2Controls> instance;
    void onEnable() override { instance = this; }

protected:
    BinLifter* lifter() const override;
};

/// The tipping lifter's set at the depot: the body up and down, the back door, and the release that empties
/// the truck and hides the set. Hiding it stops the lifter.
class AssignGarbageTruck2_dropControls : public BinLifterButtonSet {
public:
    static inline hy::Ref<AssignGarbageTruck2_dropControls> instance;
    void onEnable() override { instance = this; }
    void onDisable() override;

protected:
    BinLifter* lifter() const override;
    void OnUp1Down(const hy::PointerEvent*) override;
    void OnDown1Down(const hy::PointerEvent*) override;
    void OnUp2Down(const hy::PointerEvent*) override;
    void OnDown2Down(const hy::PointerEvent*) override;
    void OnreleaseTrashDown(const hy::PointerEvent*) override;
};

/// The side lifter's set.
class AssignGarbageTruck4Controls : public BinLifterButtonSet {
public:
    static inline hy::Ref<AssignGarbageTruck4Controls> instance;
    void onEnable() override { instance = this; }

protected:
    BinLifter* lifter() const override;
};
