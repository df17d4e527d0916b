#pragma once
#include <vector>

#include "content/levels/LevelKit.h"
#include "engine/core/Ref.h"
#include "engine/scene/Object.h"
#include "game/levels/FirstLevelTutorial.h"

class MobileCraneController;
class ExcavatorController;

/// The equipment of the equipment levels, made with the modelling kit and wired to its controllers: the
/// mobile crane on its outriggers, crane loads and the slots they are set down on.
namespace hy::content::equipment {

/// Tag of the crane hook's claw trigger, which lifts loads.
inline constexpr const char* kCraneHookTag = "craneHook";
/// Tag of a drop slot's trigger.
inline constexpr const char* kCraneSlotTag = "CraneSlot";

/// A mobile crane standing on its outriggers at `at`, its boom resting forward over the cab: carrier with
/// cab and axles, turntable with the operator's cab and counterweight, a boom of four telescopic sections,
/// the rope and a hook that swings on it. The crane's work camera (its trigger hub's child camera) looks
/// over the boom at the hook.
MobileCraneController& mobileCrane(Object& parent, levels::Pose at);

/// The mobile crane's pose (standing at `crane`) that puts its hook over `target`: telescopic sections,
/// boom angle and turntable angle, as the first crane level's help moves it.
FirstLevelTutorial::FiveFloats mobileCraneReach(levels::Pose crane, Vec3 target);

/// A crane to mount on a truck: a pedestal, the slewing column and a boom of four telescopic sections,
/// resting at 40 degrees, with the rope and the hook. Its work camera, which looks over the column at the
/// hook, is handed back in `workCamera`; the truck it is mounted on keeps its own trigger hub. With
/// `targetInView` above 0 the camera looks that far from the hook toward the hook's target (0 to 1).
MobileCraneController& truckCrane(Object& parent, const std::string& name, Ref<Object>* workCamera,
                                  float targetInView = 0);

/// A tower crane standing on its foundation at `at`: a lattice mast, the slewing unit with the operator's cab,
/// the jib along which the trolley runs (the crane's up-down object, moving out along the jib), the
/// counter-jib with its weights, and the hook on the trolley's rope. Its work camera looks down from beside
/// the cab at the hook. The jib stands `slew` degrees round from its rest along the crane's +z.
MobileCraneController& towerCrane(Object& parent, levels::Pose at, float slew = 0);
/// The tower crane's slewing unit turns about its own y, which its frame on the mast holds upright: its local
/// angles with the jib `slew` degrees round from its rest along the crane's +z (toward +x).
inline Vec3 towerJibAngles(float slew) { return {slew, -90, -90}; }

/// The tower crane's pose (standing at `crane`) that puts its hook over `target`, as the first tower crane
/// level's help moves it: the slewing unit's turn (x), no arm (y), and the trolley's run out along the jib (z).
Vec3 towerCraneReach(levels::Pose crane, Vec3 target);

/// An excavator parked at its work place `at`: tracks, the upper body with cab, engine and counterweight,
/// and the digging arm of boom, stick and bucket, each worked by its own part controller. Its work camera
/// looks over the cab's shoulder at the bucket.
ExcavatorController& excavator(Object& parent, levels::Pose at);

/// A stone for the excavator: a rough rock with a body, tagged "Stones"; `kind` picks its size and colour.
Ref<Object> stoneTemplate(int kind);

/// A stone pile at `at`: a mound of gravel with its trigger (the bucket's touch takes a scoop) and the
/// spawner that tips `stones` rocks onto it. Returns the pile's object.
Object& stonePile(Object& parent, levels::Pose at, int stones);

/// An open skip at `at` that counts the stones dropped into it.
Object& stoneSkip(Object& parent, levels::Pose at);

/// The sand job's props: a sand pile at `pile` that sinks a little with each scoop, the excavator's bucket
/// made to carry sand (its load and its dust), and a skip at `skip` whose sand rises with each load poured
/// in. Returns the skip.
Object& sandJob(Object& parent, ExcavatorController& excavator, levels::Pose pile, levels::Pose skip);

/// A load for the crane: a steel site container on four slings, hanging from its lifting ring (the
/// object's origin is the ring). Touching the hook's claw lifts it; touching a slot sets it down.
Object& craneLoad(Object& parent, const std::string& name, levels::Pose at, Color paint);

/// A marked slot on the ground where a crane load is set down.
Object& craneSlot(Object& parent, const std::string& name, levels::Pose at);

/// Tags of the forklift job's zones and pallet faces.
inline constexpr const char* kDropOffTag = "DropOff";
inline constexpr const char* kPositionAdjustTag = "FPosAdjust";
inline constexpr const char* kForkCameraTag = "ForkCamera";
inline constexpr const char* kPalletFaceTag = "Glow";

/// A loaded pallet standing at `at` (its origin at the middle of its underside, its forks' side facing
/// -z): a timber pallet with a wrapped load (`kind` 0: cartons, 1: sacks, 2: bricks). Its pocket trigger
/// lifts it onto forks that reach far enough in, a drop-off trigger sets it down; its marked front face
/// turns the forks green.
Object& pallet(Object& parent, const std::string& name, levels::Pose at, int kind);

/// Where a pallet is set down: the object stands where the pallet's origin goes (on the ground or on a
/// rack's beams) and carries the drop-off trigger, with a painted outline on the ground (or lit edges on a
/// beam).
Object& palletDrop(Object& parent, const std::string& name, levels::Pose at);

/// A steel pallet rack of `bays` bays side by side along x, its front toward -z, with a beam level at
/// `beam` metres; returns the pose of each bay's place on the beams (for `palletDrop`).
std::vector<levels::Pose> palletRack(Object& parent, levels::Pose at, int bays, float beam);

/// The work zones in front of a pallet or a drop, under `under`: the forklift lines up where it stands on
/// `stand` (the lane painted on the ground and a stop bar), the position-adjust trigger glides it square
/// into place, and, when `closeUp`, the fork-camera zone shows the forks until it lifts.
void forkWorkZone(Object& under, levels::Pose stand, bool closeUp);

/// Where the forklift stands to work a pallet or drop at `at`: square in front of it, its blade tips short
/// of the pallet by `gap` metres.
levels::Pose forkliftStand(levels::Pose at, float gap);

/// Something burning at `at` for the fire engine to put out: 0 a skip of rubbish, 1 a burnt-out car, 2 a
/// stack of pallets and crates. The object carries the fire (tag "Fire").
Object& burningProp(Object& parent, const std::string& name, levels::Pose at, int kind);

}  // namespace hy::content::equipment
