#include "game/character/CharacterBones.h"

#include <functional>

#include "engine/scene/Object.h"

namespace Garbel {

void ScaleCharacter::SetHeight(float value) {
    height = value > 0 && value < 100 ? value : 1;
    apply();
}

void ScaleCharacter::SetWidth(float value) {
    width = value > 0 && value < 100 ? value : 1;
    apply();
}

void ScaleCharacter::apply() { transform().setLocalScale({width, height, width}); }

void TransformBone::SetOffset(const FootOffset& o) {
    if (o.HeightOffset < 0) return;
    offset = o;
}

void TransformBone::onLateUpdate() {
    // The animator writes the pose each frame; the lift is added on top of it.
    if (offset.HeightOffset <= 0) return;
    hy::Vec3 p = transform().localPosition();
    transform().setLocalPosition(p + hy::Vec3(0, offset.HeightOffset * 0.01f, 0));
}

void CopyPose::onLateUpdate() {
    if (!sourceRoot) return;
    std::function<void(hy::Object&)> walk = [&](hy::Object& mine) {
        if (auto theirs = sourceRoot->findDeep(mine.name))
            mine.transform().setLocalRotation(theirs->transform().localRotation());
        for (hy::Object* c : mine.children()) walk(*c);
    };
    walk(object());
}

}  // namespace Garbel
