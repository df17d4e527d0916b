#pragma once
#include "content/levels/LevelKit.h"
#include "content/models/Palette.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

/// The tow-truck mode's vehicles, made with the modelling kit: three tow trucks (the sliding-arm wrecker,
/// the crane truck with a flat bed, the swinging-arm wheel lift) and the broken-down cars they tow.
namespace hy::content::tow {

/// The three kinds, in the order of the mode's vehicle list.
enum class TruckKind { SlidingArm = 1, Crane = 2, SwingingArm = 3 };

/// The player's tow truck of that kind: a cab-over truck with its tow gear at the back, the arm's part
/// controller and the hook (a trigger that hooks a car's tow point), and the close-up camera that looks at
/// the hook while the arm is worked.
Ref<Object> towTruckTemplate(TruckKind kind);

/// Where a broken-down car's tow point must be, in the truck's space, when the tow area has put the truck
/// in place: the car stands that far behind it.
Vec3 towPointBehind(TruckKind kind);

/// A broken-down car at the kerb: hazard lamps blinking, a warning triangle behind it, its bonnet up. It is
/// held still until a hook takes its tow point (a trigger tagged "AttachTrailerPoint" under its front
/// bumper, marked by a ring), and then rolls on its rear wheels behind the truck as its trailer.
Object& brokenDownCar(Object& parent, const std::string& name, levels::Pose at, Color paint);

/// A broken-down car for the crane truck: hazard lamps blinking, a warning triangle behind it, and lifting
/// straps under its wheels up to a ring over its roof, from which the crane's hook lifts it. The object is
/// the ring (a crane load); the car hangs under it.
Object& liftableCar(Object& parent, const std::string& name, levels::Pose at, Color paint);

/// A marked place on the ground where the crane sets a car down, its slot trigger hidden with it.
Object& carSlot(Object& parent, const std::string& name, levels::Pose at);

/// The tow point of a broken-down car, in its own space.
Vec3 carTowPoint();

/// Keeps a tow truck's hitch on its hook: the car hooked there hangs from the hook wherever the arm takes
/// it, and the hook couples the car whose tow point it touches.
class TowHook : public Component {
public:
    /// The truck's car controller's root.
    Ref<Object> truck;
    void onTriggerEnter(Collider& other) override;
    void onFixedUpdate() override;

private:
    /// Sets the chase camera for towing or for the truck alone when that changes.
    void followTowing(bool towing);
    bool towing_ = false;
};

/// Blinks a car's hazard lamps.
class HazardBlink : public Component {
public:
    List<Ref<Object>> lamps;
    void onUpdate() override;

private:
    float t_ = 0;
};

}  // namespace hy::content::tow
