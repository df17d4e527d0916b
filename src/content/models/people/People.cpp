/*
 * Puts a person together on a given root object: the bone objects first, then a "Body" child whose
 * skinned mesh refers to them, then the Animator. The look decides whether a body mesh kept for
 * reuse will serve or a new one is built, and its height alone does the same for the controller.
 * The shared meshes, controllers and templates sit in function statics, made at the first call and
 * kept.
 */
#include "content/models/people/People.h"

#include "content/models/people/BodyMesh.h"
#include "engine/animation/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace hy::people {

namespace {
MaterialPtr skinMaterial() {
    static MaterialPtr m = [] {
        // Cloth and skin take a soft sheen, not a shine.
        auto mat = Material::create("Person", ShaderKind::Lit);
        mat->setFloat("_Glossiness", 0.08f);
        return mat;
    }();
    return m;
}

// Height alone decides: 1.74 counts as a woman, 1.75 as a man. buildPerson uses it to choose the
// defaults it compares a look with.
bool isWoman(const Look& look) { return look.plan.height < 1.75f; }
}  // namespace

MeshPtr manMesh() {
    static MeshPtr m = buildBodyMesh(manLook());
    return m;
}
MeshPtr womanMesh() {
    static MeshPtr m = buildBodyMesh(womanLook());
    return m;
}
ControllerPtr manController() {
    static ControllerPtr c = makeController(manPlan());
    return c;
}
ControllerPtr womanController() {
    static ControllerPtr c = makeController(womanPlan());
    return c;
}

std::array<Object*, BoneCount> buildSkeleton(Object& root, const BodyPlan& plan) {
    std::array<Object*, BoneCount> bones{};
    for (int b = 0; b < BoneCount; ++b) {
        int par = boneParent(b);
        // Reads the parent from `bones`, so a bone's parent must have a lower number than the bone
        // itself; a negative parent means the root.
        Object& o = Object::create(boneName(b), par < 0 ? &root : bones[size_t(par)]);
        Vec3 at = plan.joints[size_t(b)];
        Vec3 parentAt = par < 0 ? Vec3(0) : plan.joints[size_t(par)];
        // Plan joints share one space, so the local offset is a difference: a parent at height 0.9
        // and a joint at 1.1 give 0.2.
        o.transform().setLocalPosition(at - parentAt);
        bones[size_t(b)] = &o;
    }
    return bones;
}

Animator& buildPerson(Object& root, const Look& look) {
    std::array<Object*, BoneCount> bones = buildSkeleton(root, look.plan);
    bool woman = isWoman(look);
    // An exact comparison: a plan only slightly taller than the default gets its own mesh and
    // controller.
    bool standard = woman ? look.plan.height == womanPlan().height : look.plan.height == manPlan().height;
    bool bare = look.hairStyle == HairStyle::None && !look.brows;
    MeshPtr mesh;
    if (standard && woman && look.hairStyle == womanLook().hairStyle && look.top == womanLook().top)
        mesh = womanMesh();
    else if (standard && !woman && look.hairStyle == manLook().hairStyle && look.top == manLook().top)
        mesh = manMesh();
    else if (standard && bare && look.top == (woman ? womanLook() : manLook()).top) {
        // The customisable bodies wear their hair and brows as parts.
        static MeshPtr bareMan, bareWoman;
        MeshPtr& m = woman ? bareWoman : bareMan;
        if (!m) m = buildBodyMesh(look);
        mesh = m;
    } else
        mesh = buildBodyMesh(look);
    Object& body = Object::create("Body", &root);
    // A bare body keeps its skin in sub-mesh 1, toned by that material's colour (the customiser's "Skin").
    const bool toned = mesh->subMeshCount() > 1;
    if (toned) body.tag = SkinTag;
    body.addWith<SkinnedMeshRenderer>([&](SkinnedMeshRenderer& r) {
        r.mesh = mesh;
        // Vertices name bones by their place in this list, so it must keep the order in which
        // buildSkeleton filled the array.
        for (Object* b : bones) r.bones.push_back(b->ref());
        r.rootBone = bones[Hips]->ref();
        if (toned) {
            // Made anew for each person, so that one skin can be recoloured alone, while
            // skinMaterial() is shared.
            auto tone = Material::create("Skin", ShaderKind::Lit);
            tone->setFloat("_Glossiness", 0.1f);
            tone->setColor("_Color", look.skin);
            r.setSharedMaterials({skinMaterial(), tone});
        } else {
            r.setSharedMaterial(skinMaterial());
        }
    });
    ControllerPtr ctrl = standard ? (woman ? womanController() : manController()) : makeController(look.plan);
    return root.addWith<Animator>([&](Animator& a) {
        a.controller = ctrl;
        a.avatar = personAvatar();
    });
}

Ref<Object> manTemplate() {
    static Ref<Object> t;
    if (!t) t = makeTemplate("Man", [](Object& o) { buildPerson(o, manLook()); });
    return t;
}

Ref<Object> womanTemplate() {
    static Ref<Object> t;
    if (!t) t = makeTemplate("Woman", [](Object& o) { buildPerson(o, womanLook()); });
    return t;
}

}  // namespace hy::people
