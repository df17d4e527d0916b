#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace hy {
class SkinnedMeshRenderer;
}

namespace Garbel {

/// Sets a skinned mesh's blend shapes by name, with weights 0..1 (the mesh takes 0..100).
class BlendshapeManager : public hy::Component {
public:
    std::vector<std::string> blendshapeNames;
    hy::Ref<hy::SkinnedMeshRenderer> mesh;

    void parseBlendshapes();
    void setBlendshape(const std::string& name, float value);
};

}  // namespace Garbel
