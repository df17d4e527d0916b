#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace hy::people {

/// The bones of a person, in the order of the skinned mesh's bind poses.
enum Bone : int {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    LeftShoulder,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    LeftFingers,
    LeftThumb,
    RightShoulder,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    RightFingers,
    RightThumb,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    LeftToes,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    RightToes,
    BoneCount
};

/// Object name of each bone.
const char* boneName(int bone);
/// Path of child names from the person's root object to the bone ("Hips/Spine/Chest").
const std::string& bonePath(int bone);
int boneParent(int bone);

/// Proportions of a body in metres, standing with the soles at y = 0, facing +z. Bones keep identity
/// rest rotations, so every bone's axes are the body's: clips turn them about x (swing forward and back),
/// z (out to the side) and y (twist).
struct BodyPlan {
    float height = 1.8f;
    std::array<Vec3, BoneCount> joints{};  ///< rest position of each bone, in body space

    // Girth of the mesh (half-widths).
    float hipWidth = 0.17f, waistWidth = 0.15f, chestWidth = 0.18f, shoulderWidth = 0.17f;
    float chestDepth = 0.12f, bust = 0;  ///< bust: extra forward depth at the chest
    float thigh = 0.085f, calf = 0.06f, upperArm = 0.05f, forearm = 0.043f;
    float headScale = 1.07f;
    float footLength = 0.27f;  ///< heel to toe
    float heelBack = 0.06f;    ///< heel behind the ankle

    float legLength() const;  ///< hip joint to ankle
    float thighLength() const;
    float shinLength() const;
    float ankleHeight() const { return joints[LeftFoot].y; }
};

BodyPlan manPlan();
BodyPlan womanPlan();

/// The hair baked into a body mesh; None leaves the scalp bare for hair worn as a separate part.
enum class HairStyle { Short, Long, None };
enum class Top { Jacket, TShirt };

/// Colours and cut of one person's look.
struct Look {
    BodyPlan plan;
    Color skin = Color::hex(0xE0AC88);
    Color hair = Color::hex(0x3B2618);
    Color eyes = Color::hex(0x3E5A78);
    Color lips = Color::hex(0xB5655A);
    Color shirt = Color::hex(0xF2F0EA);
    Color top = Color::hex(0x2F5D8A);  ///< jacket or t-shirt
    Color trousers = Color::hex(0x3A3F4A);
    Color belt = Color::hex(0x4A3525);
    Color shoes = Color::hex(0x5A3A28);
    Color soles = Color::hex(0xE8E2D6);
    HairStyle hairStyle = HairStyle::Short;
    Top topStyle = Top::Jacket;
    /// Brows in the body mesh; off when they are worn as a separate part.
    bool brows = true;
};

/// The player's two characters: a man of 1.8 m and a woman of 1.68 m.
Look manLook();
Look womanLook();

}  // namespace hy::people
