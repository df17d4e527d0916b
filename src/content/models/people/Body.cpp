/*
 * Holds the skeleton's names and parent links and produces the two stock bodies and looks. One
 * helper places the joints for a given height, and the man's and woman's plans call it before any
 * girths are replaced. Each look then wraps its plan in colours and styles, which the body mesh
 * code reads along with the joints.
 */
#include "content/models/people/Body.h"

namespace hy::people {

namespace {
constexpr const char* kNames[BoneCount] = {
    "Hips",          "Spine",         "Chest",       "Neck",         "Head",          "LeftShoulder",  "LeftUpperArm",
    "LeftLowerArm",  "LeftHand",      "LeftFingers", "LeftThumb",    "RightShoulder", "RightUpperArm", "RightLowerArm",
    "RightHand",     "RightFingers",  "RightThumb",  "LeftUpperLeg", "LeftLowerLeg",  "LeftFoot",      "LeftToes",
    "RightUpperLeg", "RightLowerLeg", "RightFoot",   "RightToes",
};
// Indexed by Bone like kNames, so all three lists must change together. Each parent comes before
// its children.
constexpr int kParents[BoneCount] = {
    -1,    Hips,          Spine,         Chest,         Neck,                  // trunk
    Chest, LeftShoulder,  LeftUpperArm,  LeftLowerArm,  LeftHand,  LeftHand,   // left arm
    Chest, RightShoulder, RightUpperArm, RightLowerArm, RightHand, RightHand,  // right arm
    Hips,  LeftUpperLeg,  LeftLowerLeg,  LeftFoot,      Hips,      RightUpperLeg, RightLowerLeg, RightFoot,  // legs
};

/// Joints for a body of height `h`, scaled from a 1.8 m man, then narrowed or widened.
BodyPlan plan(float h, float shoulderX, float hipX) {
    BodyPlan p;
    p.height = h;
    float k = h / 1.8f;
    // The x values arrive in final metres, while y and z are for a 1.8 m body. At 1.68 m, k is
    // 0.933, so the head's 1.60 becomes 1.49 but a shoulderX of 0.165 stays.
    auto J = [&](int b, float x, float y, float z) { p.joints[size_t(b)] = Vec3(x, y * k, z * k); };
    J(Hips, 0, 0.96f, 0);
    J(Spine, 0, 1.07f, -0.005f);
    J(Chest, 0, 1.25f, -0.01f);
    J(Neck, 0, 1.50f, -0.015f);
    J(Head, 0, 1.60f, 0.0f);
    for (int side : {-1, 1}) {
        // Adding 6 turns a left arm bone into its right twin, so the enum must list both sides in
        // the same order; legs do the same with 4.
        int o = side < 0 ? 0 : RightShoulder - LeftShoulder;
        float sx = float(side);
        J(LeftShoulder + o, sx * 0.035f * k, 1.43f, -0.01f);
        J(LeftUpperArm + o, sx * shoulderX, 1.445f, -0.015f);
        J(LeftLowerArm + o, sx * (shoulderX + 0.025f * k), 1.13f, -0.03f);
        J(LeftHand + o, sx * (shoulderX + 0.035f * k), 0.86f, 0.0f);
        J(LeftFingers + o, sx * (shoulderX + 0.038f * k), 0.76f, 0.01f);
        J(LeftThumb + o, sx * (shoulderX + 0.022f * k), 0.835f, 0.03f);
        int l = side < 0 ? 0 : RightUpperLeg - LeftUpperLeg;
        J(LeftUpperLeg + l, sx * hipX, 0.93f, 0);
        J(LeftLowerLeg + l, sx * hipX * 0.97f, 0.50f, 0.01f);
        J(LeftFoot + l, sx * hipX * 0.95f, 0.085f, -0.005f);
        J(LeftToes + l, sx * hipX * 0.95f, 0.03f, 0.145f);
    }
    p.footLength *= k;
    p.heelBack *= k;
    return p;
}
}  // namespace

const char* boneName(int bone) { return kNames[bone]; }
int boneParent(int bone) { return kParents[bone]; }

const std::string& bonePath(int bone) {
    // Filled once, on first use, so returned references stay valid. Paths grow upward from the
    // bone: Head, Neck/Head, Chest/Neck/Head, until Hips is reached.
    static std::array<std::string, BoneCount> paths = [] {
        std::array<std::string, BoneCount> out;
        for (int b = 0; b < BoneCount; ++b) {
            std::string p = kNames[b];
            for (int q = kParents[b]; q >= 0; q = kParents[q]) p = std::string(kNames[q]) + "/" + p;
            out[size_t(b)] = p;
        }
        return out;
    }();
    return paths[size_t(bone)];
}

float BodyPlan::thighLength() const { return glm::distance(joints[LeftUpperLeg], joints[LeftLowerLeg]); }
float BodyPlan::shinLength() const { return glm::distance(joints[LeftLowerLeg], joints[LeftFoot]); }
// Follows the bones through the knee, so it is slightly more than the straight distance from hip
// to ankle.
float BodyPlan::legLength() const { return thighLength() + shinLength(); }

BodyPlan manPlan() { return plan(1.8f, 0.19f, 0.095f); }

BodyPlan womanPlan() {
    // A height under 1.75 m also gives the body mesh its bolder lash line.
    BodyPlan p = plan(1.68f, 0.165f, 0.092f);
    p.hipWidth = 0.175f;
    p.waistWidth = 0.125f;
    p.chestWidth = 0.155f;
    p.shoulderWidth = 0.145f;
    p.chestDepth = 0.105f;
    p.bust = 0.03f;
    p.thigh = 0.083f;
    p.calf = 0.055f;
    p.upperArm = 0.042f;
    p.forearm = 0.036f;
    p.headScale = 1.03f;
    return p;
}

Look manLook() {
    Look l;
    l.plan = manPlan();
    return l;
}

Look womanLook() {
    Look l;
    l.plan = womanPlan();
    l.skin = Color::hex(0xEDC2A2);
    l.hair = Color::hex(0x8A4B26);
    l.eyes = Color::hex(0x4F7A4A);
    l.lips = Color::hex(0xC4525A);
    l.top = Color::hex(0xE0624E);
    l.shirt = Color::hex(0xE0624E);
    l.trousers = Color::hex(0x34507A);
    l.belt = Color::hex(0x2B2B30);
    l.shoes = Color::hex(0xF4F1EA);
    l.soles = Color::hex(0xC9463D);
    // Long hair also makes buildBodyMesh name the mesh PersonWoman.
    l.hairStyle = HairStyle::Long;
    l.topStyle = Top::TShirt;
    return l;
}

}  // namespace hy::people
