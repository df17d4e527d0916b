#pragma once
#include "content/models/people/Body.h"
#include "content/models/people/Clips.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Object.h"

namespace hy {
class Animator;
}

namespace hy::people {

/// Tag of a bare body's mesh object, whose material 1 takes the skin tone in "_Color".
inline constexpr const char* SkinTag = "Skin";

/// Builds a person on `root`: the bone objects (Bone names, under "Hips"), a child "Body" with the
/// skinned mesh, and an Animator running the person controller with the person avatar. The root stands
/// on the soles and faces +z; the walker kit or the seat hand-over moves it.
Animator& buildPerson(Object& root, const Look& look);

/// Makes the bone objects of a plan under `root` (named by boneName, under "Hips"), in Bone order.
std::array<Object*, BoneCount> buildSkeleton(Object& root, const BodyPlan& plan);

/// The shared meshes and controllers of the two default characters (made once).
MeshPtr manMesh();
MeshPtr womanMesh();
ControllerPtr manController();
ControllerPtr womanController();

/// Templates of the two characters, named "Man" and "Woman".
Ref<Object> manTemplate();
Ref<Object> womanTemplate();

}  // namespace hy::people
