#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/scene/Routine.h"
#include "game/vehicles/controllers/PartMotion.h"

namespace hy {
class Object;
class Renderer;
class Collider;
}  // namespace hy

/// Shared by the two bin lifters: an arm (`movingPart`) and a fork at its end (`grabbingPart`), each turning
/// about its local x toward a limit while its button is held. The lifter sits on the fork's trigger: touching a
/// street bin ("Pallet") offers the attach button, reaching the hopper ("DropOff") the release button, and the
/// bin's ground marker ("next") ends the bin: it is left there, the hub moves on, the arm and fork rise by
/// themselves and the lifter switches itself off. It takes steps only while it is enabled, and a bin only ends
/// once it has been taken onto the fork.
class BinLifter : public PartController {
public:
    hy::Ref<hy::Object> movingPart;
    hy::Ref<hy::Object> grabbingPart;
    float xlimitup = 150;
    float xlimitdown = -5;
    float grabxlimitup = 150;
    float grabxlimitdown = -5;
    float upDownRate = 1;  ///< degrees per second, arm and fork
    bool moveup = false;
    bool moveDown = false;
    bool grabmoveup = false;
    bool grabmoveDown = false;
    hy::Ref<hy::Renderer> movingpartMat1;
    hy::Ref<hy::Renderer> movingpartMat2;
    hy::MaterialPtr MovingmaterialToBeChangeWith;
    hy::MaterialPtr tempMaterialMoving;
    /// The bin now at the fork.
    hy::Ref<hy::Object> trashBin;

    void partMoveup();
    void partMoveDown();
    void grabbingpartMoveup();
    void grabbingpartMoveDown();
    void AttachTrashBin();
    void releaseTrash();
    void onEnable() override;
    void onTriggerEnter(hy::Collider& other) override;
    hy::Routine ActivateButtons();
    hy::Routine Reset();

protected:
    BinLifter();
    /// Sets the arm and the fork to their up limits and clears the arm flags (the first frame).
    void startPose();
    /// Turns the arm and the fork for their set flags (every frame).
    void moveArmAndFork(float step);
    /// The set's buttons, or none when the set is missing.
    struct Buttons {
        hy::Ref<hy::Object> up1, down1, up2, down2, attachBin, releaseTrash;
    };
    virtual Buttons buttons() const = 0;
    /// Whether the set and the level state must exist before the lifter touches them (lifter 2 tests).
    virtual bool testsFirst() const = 0;
    /// What releasing a bin opens besides its lid: lifter 4 also the bin's side lid and the truck's lid.
    virtual void openLids() {}
    /// The bin was left at its marker: lifter 2 hides it a second later.
    virtual void binLeft() {}

private:
    /// Counts the lifter's switchings on, so that a reset never switches off a lifter the next bin's area has
    /// just switched on.
    int cycle_ = 0;
};

/// The rear bin lifter; its tipping variant also tips the truck body and opens the back door to empty the
/// load at the depot, and wins the level 4 s later.
class GarbageTruck2Controller : public BinLifter {
public:
    static inline hy::Ref<GarbageTruck2Controller> instance;
    hy::Ref<hy::Object> backbody;
    hy::Ref<hy::Object> backdoor;
    float bodyuplimit = 150;
    float bodydownlimit = -5;
    float backdooruplimit = 150;
    float backdoordownlimit = -5;
    float bodyupDownRate = 1;
    float backDoorUpDown = 1;
    bool bodymoveup = false;
    bool bodymoveDown = false;
    bool doormoveup = false;
    bool doormoveDown = false;
    hy::Ref<hy::Renderer> bodypartMat;
    /// The back door's highlight object (renderer and animator) and the load that falls out at the depot.
    hy::Ref<hy::Object> backDoor;
    hy::Ref<hy::Object> TrashBack;

    GarbageTruck2Controller();
    void BackBodyup();
    void BackBodyDown();
    void BackDoorup();
    void BackDoordown();
    void releaseTrash_drop();
    void CheckGestures() {}
    void Delay();
    void onStart() override;
    void onUpdate() override;

protected:
    Buttons buttons() const override;
    bool testsFirst() const override { return true; }
    void binLeft() override;
};
