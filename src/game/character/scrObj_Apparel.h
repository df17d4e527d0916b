#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "game/character/FootOffset.h"

namespace hy {
class Object;
}

namespace Garbel {

/// How one material slot of an apparel item is tinted.
struct Garbel_Apparel_Material_Definition {
    hy::Color MainTint{1, 1, 1, 1};
    hy::Color TintR{1, 1, 1, 1};
    hy::Color TintG{1, 1, 1, 1};
    hy::Color TintB{1, 1, 1, 1};
    hy::TexturePtr Print;
};

/// One material variant of an apparel item.
struct Garbel_Apparel_Material_Collection {
    std::string Label;
    std::vector<Garbel_Apparel_Material_Definition> MaterialDefinitions;
    hy::TexturePtr Icon;
};

/// The apparel items of one apparel slot.
struct scrObj_Apparel {
    struct Apparel {
        hy::Ref<hy::Object> Mesh;  ///< template of the item's model; empty: nothing worn in this slot
        std::string Name;
        std::string DisplayName;
        bool AddCopyPoseScript = false;
        hy::TexturePtr Mask;
        Garbel::FootOffset FootOffset;
        std::vector<Garbel_Apparel_Material_Collection> Materials;
        hy::TexturePtr Icon;
    };
    std::vector<Apparel> Items;
    std::string MaskProperty;
    std::string Label;
};

}  // namespace Garbel
