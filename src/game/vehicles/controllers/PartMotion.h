#pragma once
// How the special vehicles' equipment moves: a held button sets a motion flag, every frame the part turns
// or slides toward the limit of that direction at its rate, the moving part is highlighted, release stops
// it and puts the normal materials back, and a reached limit fires the controller's next step once.
// Every part controller (cargo-plane ramp, transporter decks, sweeper arm, bin lifters, tow arms) uses this.
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace hy {
class Transform;
class Renderer;
}  // namespace hy

namespace PartMotion {

enum class Axis { X = 0, Y = 1, Z = 2 };

/// How close a part must be to its limit to be at it: degrees for turning parts, local units for sliding ones.
inline constexpr float kLimitTolerance = 0.01f;

/// Whether an angle read back from a rotation is at `limit`: within 0.01 degree, modulo 360, so that a
/// limit of -5 is met at 355 and a part that landed a hair beside its limit still counts.
bool atAngleLimit(float angle, float limit);
/// Whether a sliding part's coordinate is within 0.01 local units of its limit.
bool atSlideLimit(float position, float limit);

/// The part's local Euler angles, each in [0, 360). A part turned about x past 90 degrees is read with x
/// beyond 90 and the other two near 0 (not folded into x < 90 with 180 on y and z), so that a part that
/// turns about x alone reads back the angle it was turned to.
hy::Vec3 localAngles(const hy::Transform& part);
float localAngle(const hy::Transform& part, Axis axis);

/// What the other two axes of a turn step's target are.
enum class OtherAxes {
    Keep,  ///< the part's current angles
    Zero,  ///< 0 (the garbage trucks' parts)
};

struct TurnOutcome {
    /// The limit test, made before the turn: the part started this step at its limit.
    bool atLimit = false;
    /// This step's turn was the last one: the remaining angle on the axis (the [0, 360) angle minus the
    /// limit, as a magnitude, not modulo 360) was no more than the step. For a negative limit that holds
    /// only when the angle and the limit both lie within one step of 0, so a negative limit fires only the
    /// limit step.
    bool lastTurn = false;
};

/// One turn step: `part` turns toward the rotation with `limit` on `axis` (and the other two axes as
/// `other` says) by at most `step` degrees along the shortest arc, landing exactly on it when the rest
/// is no more than `step`.
TurnOutcome turnToward(hy::Transform& part, Axis axis, float limit, float step, OtherAxes other = OtherAxes::Keep);
/// The same with the other two axes taken from `others` (the flat bed takes them from its bed).
TurnOutcome turnToward(hy::Transform& part, Axis axis, float limit, float step, const hy::Transform& others);

/// One slide step: the part's local position moves toward (its x, `yLimit`, `zLimit`) by at most `step`;
/// the move is skipped while its z is already at `zLimit`. Returns the limit test on z, made before the move.
bool slideToward(hy::Transform& part, float yLimit, float zLimit, float step);

/// A limit step that may fire once: true when `atLimit` and `flag` is still set; the flag is cleared
/// unless `keepFlag`.
bool fireOnce(bool& flag, bool atLimit, bool keepFlag = false);

/// Step sizes for a rate: by the frame time, or by the fixed physics step.
float frameStep(float rate);
float physicsStep(float rate);

/// Shows `highlightMat` on `target`: the highlight first takes the main texture of the object's current
/// material, then becomes its material. When `normal` is given and empty, the current material is kept
/// there first, so that release always has a material to put back. Missing objects are skipped.
void highlight(const hy::Ref<hy::Renderer>& target, const hy::MaterialPtr& highlightMat,
               hy::MaterialPtr* normal = nullptr);
void highlight(const hy::List<hy::Ref<hy::Renderer>>& targets, const hy::MaterialPtr& highlightMat,
               hy::MaterialPtr* normal = nullptr);
/// Puts `normal` back on `target` (on each of `targets`) when both are there.
void restore(const hy::Ref<hy::Renderer>& target, const hy::MaterialPtr& normal);
void restore(const hy::List<hy::Ref<hy::Renderer>>& targets, const hy::MaterialPtr& normal);

/// The objects a moving part shows its highlight on (one renderer, or a list of them), the highlight
/// material, and where the normal material is kept for release to put back.
struct Highlight {
    const hy::Ref<hy::Renderer>* one = nullptr;
    const hy::List<hy::Ref<hy::Renderer>>* many = nullptr;
    hy::MaterialPtr material;
    hy::MaterialPtr* normal = nullptr;
};

/// One frame's turn of a part toward a limit, as a controller's motion step describes it.
struct Turn {
    hy::Transform* part = nullptr;
    Axis axis = Axis::X;
    float limit = 0;
    /// Degrees this frame (the rate times the frame or physics step).
    float step = 0;
    /// The other two axes of the target: as `other` says, or those of `others` when it is set.
    OtherAxes other = OtherAxes::Keep;
    const hy::Transform* others = nullptr;
    /// The once-only flag of the limit step; without one the limit step fires at every reached limit.
    bool* once = nullptr;
    Highlight highlight;
    /// The cargo-plane ramp shows its highlight before the limit test rather than after it.
    bool highlightFirst = false;
};

}  // namespace PartMotion

/// Base of the part controllers: a controller names its motion flags and its highlighted objects with
/// their stored normal materials once, in its constructor, and `Stopoperating` clears every flag and puts
/// every stored material back. Being disabled stops the controller too, unless it says otherwise.
class PartController : public hy::Component {
public:
    /// Stops every part where it is and takes the highlight off.
    virtual void Stopoperating();
    void onDisable() override;

protected:
    /// The motion step shared by every controller's named step operations: (the highlight first, if the
    /// turn says so,) the limit test and the turn; a reached limit runs `onLimit` (once through the turn's
    /// once-only flag, if it has one); then the highlight, while any motion flag is still set (a limit
    /// step that stopped the controller leaves the normal materials on). Returns the limit test and
    /// whether this was the part's last turn, for the controller's final step.
    PartMotion::TurnOutcome turnStep(const PartMotion::Turn& turn, const std::function<void()>& onLimit = {});
    /// The same for a sliding part: toward (its x, `yLimit`, `zLimit`) by at most `step`; `onLimit` runs
    /// while its z is at `zLimit`, then the highlight shows.
    bool slideStep(hy::Transform& part, float yLimit, float zLimit, float step, const PartMotion::Highlight& highlight,
                   const std::function<void()>& onLimit = {});

    /// The controller's motion flags, in the order of its fields.
    void motionFlags(std::initializer_list<bool*> flags);
    /// An object that shows a highlight and the normal material that release puts back on it.
    void restores(hy::Ref<hy::Renderer>& target, hy::MaterialPtr& normal);
    void restores(hy::List<hy::Ref<hy::Renderer>>& targets, hy::MaterialPtr& normal);
    /// Whether being disabled runs `Stopoperating` (true for all but the flat bed and tow arm 3).
    bool stopWhenDisabled = true;

    /// Whether any motion flag is set.
    bool moving() const;
    /// Sets a part moving one way: `way` on and `opposite` off.
    static void moveOneWay(bool& way, bool& opposite) {
        way = true;
        opposite = false;
    }

private:
    struct Slot {
        hy::Ref<hy::Renderer>* one = nullptr;
        hy::List<hy::Ref<hy::Renderer>>* many = nullptr;
        hy::MaterialPtr* normal = nullptr;
    };
    std::vector<bool*> flags_;
    std::vector<Slot> slots_;
};
