#pragma once
#include <functional>
#include <string>

#include "kits/camera/VirtualCamera.h"

namespace hy::cam {

/// One axis of a camera rig, moved by an input value: it speeds up toward `maxSpeed` × input over
/// `accelTime` and slows over `decelTime`, and wraps or clamps at its range.
struct AxisState {
    float value = 0;
    float minValue = -180, maxValue = 180;
    bool wrap = true;
    /// Units per second at full input.
    float maxSpeed = 300;
    float accelTime = 0.1f, decelTime = 0.1f;
    /// Named input axis read each frame (see setInputSource); empty means only `inputValue` counts.
    std::string inputAxis;
    /// Input this frame, -1..1 for sticks or a drag delta; set by scripts when there is no named axis.
    float inputValue = 0;
    bool invert = false;

    void update(float dt);

private:
    float speed_ = 0;
};

/// Reads a named input axis for camera rigs. The game sets it (to the engine's input axes, or to a
/// touch pad); unset, named axes read 0.
void setInputSource(std::function<float(const std::string&)> source);
float readInput(const std::string& axisName);

/// An orbit rig around its follow target: three rings (top, middle, bottom) of a height and radius;
/// the X axis turns around the target in degrees, the Y axis (0 bottom, 0.5 middle, 1 top) slides
/// between the rings. It looks at `lookAt`, or at the follow target when that is empty.
class FreeLookCamera : public VirtualCamera {
public:
    struct Orbit {
        float height = 0;
        float radius = 0;
    };
    AxisState xAxis;
    AxisState yAxis;
    Orbit topRig{4.5f, 1.75f};
    Orbit middleRig{2.5f, 3.5f};
    Orbit bottomRig{0.4f, 1.8f};
    /// X is measured from the target's heading rather than from world +z.
    bool headingRelative = false;

    FreeLookCamera() {
        xAxis.inputAxis = "Mouse X";
        yAxis.inputAxis = "Mouse Y";
        yAxis.value = 0.5f;
        yAxis.minValue = 0;
        yAxis.maxValue = 1;
        yAxis.wrap = false;
        yAxis.maxSpeed = 2;
        yAxis.accelTime = yAxis.decelTime = 0.2f;
        positionDamping = {0, 0, 0};
    }

    /// The ring at an axis value (interpolated on a smooth spline between the three rings).
    Orbit orbitAt(float y) const;

protected:
    Vec3 desiredPosition(float dt) override;
    Quat desiredRotation(Vec3 from) override;
};

}  // namespace hy::cam
