#pragma once
#include "content/levels/LevelKit.h"
#include "engine/core/Ref.h"
#include "engine/scene/Object.h"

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

/// A tower crane standing on its foundation at `at`: a lattice mast, the slewing unit with the operator's cab,
/// the jib along which the trolley runs (the crane's up-down object, moving out along the jib), the
/// counter-jib with its weights, and the hook on the trolley's rope. Its work camera looks down from beside
/// the cab at the hook.
MobileCraneController& towerCrane(Object& parent, levels::Pose at);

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

}  // namespace hy::content::equipment
