#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace hy {

/// The bones of a humanoid that inverse kinematics and look-at need.
enum class HumanBone {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    Count
};

/// The ends that limb inverse kinematics can pull.
enum class IKGoal { LeftHand, RightHand, LeftFoot, RightFoot };

/// Maps humanoid bones to transform paths under the animated object, so that one animator can
/// drive any model built to the same names. Shared between animators of the same skeleton.
struct Avatar {
    std::string name;
    std::array<std::string, size_t(HumanBone::Count)> paths{};
    /// The head bone's local axis that faces forward, for look-at.
    Vec3 headForward = axis::forward;

    std::string& operator[](HumanBone b) { return paths[size_t(b)]; }
    const std::string& operator[](HumanBone b) const { return paths[size_t(b)]; }
    bool valid() const {
        for (auto& p : paths)
            if (p.empty()) return false;
        return true;
    }
};

using AvatarPtr = std::shared_ptr<const Avatar>;

}  // namespace hy
