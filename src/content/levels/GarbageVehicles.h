#pragma once
#include "content/levels/LevelKit.h"
#include "content/models/Palette.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class CleaningStreetScript;

/// The garbage-truck mode's vehicles and street furniture, made with the modelling kit: the street sweeper,
/// the rear loader (whose body tips at the depot), the side loader, the wheelie bins they empty and the dirty
/// road tiles the sweeper cleans.
namespace hy::content::garbage {

/// The kinds, in the order of the mode's vehicle list.
enum class TruckKind { Sweeper = 1, RearLoader = 2, CraneLifter = 3, SideLoader = 4 };

/// The player's garbage truck of that kind: a rigid truck with its body and equipment, the equipment's part
/// controller (switched off until a work area switches it on) and the close-up cameras that watch the work.
Ref<Object> garbageTruckTemplate(TruckKind kind);

/// The tipping body's tipped angle and the back door's open angle.
float bodyTipped();
float doorOpen();

/// Where a lifter's fork tip is, in the truck's space, with the arm and the fork at these angles.
Vec3 forkTip(TruckKind kind, float arm, float fork);
/// The arm's angles: stowed (its up limit, the bin over the hopper), lowest, and where the fork meets a bin
/// standing at `binStand`.
struct ArmAngles {
    float stowed, lowest, meet;
};
ArmAngles armAngles(TruckKind kind);
/// Where a bin stands for the lifter, in the truck's space (the middle of its base).
Vec3 binStand(TruckKind kind);

/// Where a recycling bank stands beside the crane lifter, in the truck's space (the middle of its base).
Vec3 bankStand();

/// A wheelie bin tagged "Pallet": its children by index are the side lid (0), the body (1), the ground ring
/// hidden when it is taken (2), the glow shown when it is taken (3) and the lid (4); both lids open on the
/// animator boolean "open". Its box collider waits switched off for its work area.
Object& wheelieBin(Object& parent, const std::string& name, Vec3 at, float yaw, Color colour);

/// A bin spot for the level's list: child 0 is the hopper's trigger ("DropOff") and child 1 the bin's
/// ground marker ("next"), both switched off; `truck` is the pose the truck is put into.
Object& binSpot(Object& parent, const std::string& name, TruckKind kind, levels::Pose truck);

/// A recycling bank for the crane lifter, standing at `at`: a box with a rounded roof, bottle holes, and a
/// lifting knob on top, by which the crane's hook takes it. The object is the knob (a crane load); the bank
/// hangs under it. Its children "Contents" and "Flaps" carry the animator boolean "open": the floor flaps
/// swing open and the bottles drop out.
Object& recyclingBank(Object& parent, const std::string& name, levels::Pose at, Color colour);

/// A bank's place on the ground, where the crane sets it back once it has been emptied: a marked square
/// and its crane-slot trigger.
Object& bankSpot(Object& parent, const std::string& name, levels::Pose at);

/// Street clutter that waits for the rounds on the pavement: wheelie bins put out at the kerb, bin bags, a
/// builder's skip or a coned-off pile, by `variant` (0 to 3). `at` is a point at the kerb's edge with its yaw
/// along the street; the clutter stands on the pavement to its right, along its forward axis. Nothing in it
/// has a collider or a tag: it is scenery.
Object& kerbsideClutter(Object& parent, const std::string& name, levels::Pose at, int variant);

/// A stretch of dirty road (a litter-strewn stain) that the sweeper's brushes clean.
Object& dirtyTile(Object& parent, const std::string& name, Vec3 at, float yaw, Vec2 size, int seed);

/// A dirty street: once the sweeper has been over every tile and its work area is the level's destination,
/// the level moves on to the bay at the street's end.
class SweptStreet : public Component {
public:
    Ref<Object> area;
    List<Ref<CleaningStreetScript>> tiles;
    void onUpdate() override;

private:
    bool done_ = false;
};

/// Shows the tipping lifter's release button only once the body is tipped and the back door is open.
class DumpReady : public Component {
public:
    Ref<Object> releaseButton;
    float bodyUp = 0, doorUp = 0;
    void onUpdate() override;
};

}  // namespace hy::content::garbage
