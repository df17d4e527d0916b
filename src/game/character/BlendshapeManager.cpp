/*
 * Maps blend shape names to mesh indices: parseBlendshapes stores the names in mesh order, so a
 * name's position is its index. It has to run before setBlendshape can find anything.
 */
#include "game/character/BlendshapeManager.h"

#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Object.h"

namespace Garbel {

void BlendshapeManager::parseBlendshapes() {
    mesh = object().get<hy::SkinnedMeshRenderer>();
    if (!mesh || !mesh->mesh) return;
    for (auto& s : mesh->mesh->blendShapes) blendshapeNames.push_back(s.name);
}

void BlendshapeManager::setBlendshape(const std::string& name, float value) {
    for (size_t i = 0; i < blendshapeNames.size(); ++i)
        if (blendshapeNames[i] == name) {
            // A value of 0.25 becomes weight 25; nothing is clamped here.
            if (mesh) mesh->setBlendShapeWeight(int(i), value * 100.f);
            return;
        }
}

}  // namespace Garbel
