/*
 * Fits clothing to a character's skeleton and adjusts bones for body size and footwear. Clothing
 * follows the body in one of two ways: its mesh is bound to the character's own bones at start, or
 * it keeps its bones and has the pose copied to them in each late update. Bones are matched by
 * name, through a map or directly. Scaling and foot offsets are also written in the late update,
 * on top of the frame's pose.
 */
#include "game/character/CharacterBones.h"

#include <cmath>
#include <functional>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Object.h"
#include "game/character/CharacterCustomization.h"

using namespace hy;

namespace Garbel {

namespace {
// Looks on the object itself before its children; a null object gives an empty Ref.
Ref<SkinnedMeshRenderer> firstSkinnedMesh(Object* o) {
    if (!o) return {};
    if (auto m = o->get<SkinnedMeshRenderer>()) return m;
    return o->getInChildren<SkinnedMeshRenderer>(true);
}
}  // namespace

// ---- BoneMapper ----

std::map<std::string, std::string> BoneMapper::defaultMapping() {
    std::map<std::string, std::string> m{{"rig:Hips", "pelvis"},
                                         {"rig:Spine", "spine_01"},
                                         {"rig:Spine1", "spine_02"},
                                         {"rig:Spine2", "spine_03"},
                                         {"rig:Neck", "neck_01"},
                                         {"rig:Head", "head"},
                                         {"rig:LeftShoulder", "clavicle_l"},
                                         {"rig:LeftArm", "upperarm_l"},
                                         {"rig:LeftForeArm", "lowerarm_l"},
                                         {"rig:LeftHand", "hand_l"},
                                         {"rig:LeftUpLeg", "thigh_l"},
                                         {"rig:LeftLeg", "calf_l"},
                                         {"rig:LeftFoot", "foot_l"},
                                         {"rig:RightUpLeg", "thigh_r"},
                                         {"rig:RightLeg", "calf_r"},
                                         {"rig:RightFoot", "foot_r"},
                                         {"rig:RightShoulder", "clavicle_r"},
                                         {"rig:RightArm", "upperarm_r"},
                                         {"rig:RightForeArm", "lowerarm_r"},
                                         {"rig:RightHand", "hand_r"}};
    const std::pair<const char*, const char*> fingers[] = {
        {"Thumb", "thumb"}, {"Index", "index"}, {"Middle", "middle"}, {"Ring", "ring"}, {"Pinky", "pinky"}};
    // Adds three joints per finger and hand, so "rig:LeftHandThumb1" maps to "thumb_01_l" and
    // "rig:RightHandPinky3" to "pinky_03_r".
    for (auto [F, f] : fingers)
        for (int k = 1; k <= 3; ++k) {
            m[std::string("rig:LeftHand") + F + std::to_string(k)] = std::string(f) + "_0" + std::to_string(k) + "_l";
            m[std::string("rig:RightHand") + F + std::to_string(k)] = std::string(f) + "_0" + std::to_string(k) + "_r";
        }
    return m;
}

void BoneMapper::MapBones() {
    clothRenderer = firstSkinnedMesh(&object());
    Object* parent = object().parentPtr();
    characterRenderer = {};
    // The body mesh is expected directly on the parent's first child; deeper objects are not
    // searched. If either renderer is missing, the clothing keeps its bones.
    if (parent && parent->childCount() > 0)
        if (auto first = parent->child(0)) characterRenderer = first->get<SkinnedMeshRenderer>();
    if (!clothRenderer || !characterRenderer) return;
    clothBones = clothRenderer->bones;
    characterBones = characterRenderer->bones;
    std::unordered_map<std::string, Ref<Object>> byName;
    // emplace keeps the first bone when two share a name.
    for (auto& b : characterBones)
        if (b) byName.emplace(b->name, b);
    for (auto& bone : clothBones) {
        if (!bone) continue;
        auto m = boneMapping.find(bone->name);
        if (m == boneMapping.end()) {
            log::warn("No mapping found for cloth bone: {}", bone->name);
            continue;
        }
        auto c = byName.find(m->second);
        if (c == byName.end()) {
            log::warn("Character bone not found: {}", m->second);
            continue;
        }
        // Replaces the entry in place, because skin weights refer to bones by their position in
        // this list. The renderer gets the list back only after the loop.
        bone = c->second;
        log::debug("Assigned {}", bone->name);
    }
    clothRenderer->bones = clothBones;
}

// ---- BoneRetargeting ----

// The customiser's depth-first search.
Ref<Object> BoneRetargeting::FindChildByName(const std::string& name, Object* parent) {
    return CharacterCustomization::FindChildByName(name, parent);
}

void BoneRetargeting::onStart() {
    MainCharacter = object().parent();
    auto body = firstSkinnedMesh(MainCharacter.tryGet());
    Object* searchRoot = body && body->rootBone ? body->rootBone.get() : nullptr;
    if (!Clothing) return;
    for (auto& mesh : firstSkinnedMesh(Clothing.get()) ? Clothing->getAllInChildren<SkinnedMeshRenderer>(true)
                                                       : std::vector<Ref<SkinnedMeshRenderer>>{}) {
        // Starts as empty Refs of the same length, so a bone without a mapping ends up unset while
        // the others keep the index that the skin weights use.
        std::vector<Ref<Object>> bones(mesh->bones.size());
        for (size_t i = 0; i < mesh->bones.size(); ++i) {
            auto& b = mesh->bones[i];
            if (!b) continue;
            auto m = boneMapping.find(b->name);
            if (m != boneMapping.end()) bones[i] = FindChildByName(m->second, searchRoot);
        }
        mesh->bones = bones;
    }
}

// ---- CopyPose ----

Ref<Object> CopyPose::getRootBone(Object* bone) {
    while (bone && bone->parentPtr() && bone->parentPtr() != &object()) bone = bone->parentPtr();
    // A bone that is not below this object yields the top of its own hierarchy, and a null bone
    // yields an empty Ref.
    return bone ? bone->ref() : Ref<Object>();
}

void CopyPose::pairBones() {
    // Clearing first lets the pairing be run again without leaving old pairs behind.
    sourceBones.clear();
    targetBones.clear();
    auto body = firstSkinnedMesh(object().parentPtr());
    if (body && body->rootBone) sourceRoot = body->rootBone;
    auto own = firstSkinnedMesh(&object());
    if (own && own->rootBone) targetRoot = getRootBone(own->rootBone.get());
    if (!sourceRoot || !targetRoot) return;
    std::function<void(Object&)> walk = [&](Object& s) {
        // An inactive object is skipped together with everything below it.
        if (!s.activeSelf()) return;
        if (auto t = BoneRetargeting::FindChildByName(s.name, targetRoot.get())) {
            // Both lists grow together, so equal indices always form a pair; source bones without
            // a namesake are left out.
            sourceBones.push_back(s.ref());
            targetBones.push_back(t);
        }
        for (Object* c : s.children()) walk(*c);
    };
    walk(*sourceRoot);
}

void CopyPose::onLateUpdate() {
    // Local values are copied, so each target bone is placed relative to its own parent. Pairs
    // with a bone that no longer exists are passed over.
    for (size_t i = 0; i < sourceBones.size() && i < targetBones.size(); ++i) {
        auto& s = sourceBones[i];
        auto& t = targetBones[i];
        if (!s || !t) continue;
        t->transform().setLocalScale(s->transform().localScale());
        t->transform().setLocalPosition(s->transform().localPosition());
        t->transform().setLocalRotation(s->transform().localRotation());
    }
}

// ---- ScaleCharacter ----

float ScaleCharacter::sanitise(float x) { return std::isfinite(x) && x > 0 ? std::min(x, 10.f) : 1.f; }

void ScaleCharacter::SetHeight(float x) {
    Height = sanitise(x);
    // Width scales only the two axes across the body, and height scales all three: height 1.2 with
    // width 0.9 gives {1.08, 1.08, 1.2}. Both setters rebuild the vector from both values, so
    // their order does not matter.
    TargetScale = {Height * Width, Height * Width, Height};
}

void ScaleCharacter::SetWidth(float x) {
    Width = sanitise(x);
    TargetScale = {Width * Height, Width * Height, Height};
}

Vec3 ScaleCharacter::scaleForMode() const {
    if (Mode == mode::Scale) return TargetScale;
    Vec3 T = TargetScale;
    // TargetScale is a public field and may bypass the setters. Written as a negated test, this
    // also catches NaN, and returns a neutral scale before the divisions below.
    if (!(T.x > 0 && T.y > 0 && T.z > 0)) return Vec3(1);
    float l = std::clamp(CounterScaleLerp, 0.f, 1.f);
    // Blends from the full height at 0 to 1 at full counter-scaling: height 1.2 with a lerp of 0.5
    // gives 1.1.
    float m = T.z + (1 - T.z) * l;
    return {m / T.z, m / T.y, m / T.x};
}

void ScaleCharacter::onLateUpdate() {
    Vec3 s = scaleForMode();
    // Swaps y and z for rigs whose bones point y up: {1.08, 1.08, 1.2} is set as {1.08, 1.2,
    // 1.08}. The scale is replaced, not multiplied, so it does not build up over frames.
    transform().setLocalScale({s.x, s.z, s.y});
}

// ---- TransformBone ----

void TransformBone::SetOffset(const FootOffset& o) {
    float v = 0;
    switch (Mode) {
        case mode::Height:
            v = o.HeightOffset;
            break;
        case mode::FootRotation:
            v = o.FootRotation;
            break;
        case mode::BallRotation:
            v = o.BallRotation;
            break;
    }
    switch (Axis) {
        case axis::X:
            offset = {v, 0, 0};
            break;
        case axis::Y:
            offset = {0, v, 0};
            break;
        case axis::Z:
            offset = {0, 0, v};
            break;
    }
}

void TransformBone::onLateUpdate() {
    // The animator writes the pose each frame; the offset is added on top of it.
    if (offset == Vec3(0)) return;
    // Both branches start from the current local pose, so on a bone that nothing rewrites the
    // offset would add up every frame. The turn is multiplied on the right and therefore acts
    // about the bone's own axes.
    if (Mode == mode::Height)
        transform().setLocalPosition(transform().localPosition() + offset);
    else
        transform().setLocalRotation(transform().localRotation() * euler(offset));
}

// ---- MipBiasAdjust ----

void MipBiasAdjust::onStart() {
    // Bias and texture are paired by index; surplus entries in the longer list are ignored.
    for (size_t i = 0; i < MipBias.size() && i < Textures.size(); ++i)
        if (Textures[i]) Textures[i]->mipMapBias = MipBias[i];
}

}  // namespace Garbel
