#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace hy {
class Object;
}

namespace Garbel {

/// The hairstyles of one hair slot.
struct scrObj_Hair {
    struct Hairstyle {
        hy::Ref<hy::Object> Mesh;  ///< template of the hair model; empty: no hair in this slot
        std::string Name;
        hy::TexturePtr ShadowMap;
        bool AddCopyPoseScript = false;
        hy::TexturePtr Icon;
    };
    std::vector<Hairstyle> Hairstyles;
    std::string ShadowMapProperty;
    std::string TintProperty;
};

}  // namespace Garbel
