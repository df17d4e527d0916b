#pragma once
#include <memory>
#include <vector>

#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class MeshRenderer;
class Material;
class Texture;
}  // namespace hy

/// On a traffic vehicle: a random body colour, body texture or decal each time it is enabled.
class TrafficVehicleCustomizations : public hy::Component {
public:
    bool randomCustomizations = true;
    hy::List<hy::Ref<hy::MeshRenderer>> meshRenderer;
    /// For each renderer, the index of its body material.
    std::vector<int> materialNumber;
    /// Keep the scene colour unless it equals the colour the player chose for his own vehicle.
    bool RandomSelectColorUnlikePlayer = false;
    bool BodyColorCustomization = true;
    std::vector<hy::Color> BodyColors;
    int RandomColor = 0;
    std::shared_ptr<hy::Material> instancedmaterial;
    int playerSelectedColor = 0;
    /// Used only when `BodyColorCustomization` is false.
    bool BodyTextureCustomization = false;
    std::vector<std::shared_ptr<hy::Texture>> BodyTextures;
    int RandomTexture = 0;
    bool SetDecal = false;
    int decalNo = 0;

    void DoCustomizations();
    void DoSpecificCustomizations();

    void onEnable() override;

private:
    std::shared_ptr<hy::Material> bodyMaterial(int k);
};
