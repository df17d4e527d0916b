#pragma once
#include <memory>
#include <string>

#include "engine/core/List.h"
#include "engine/scene/Component.h"

namespace hy {
class Material;
class MeshRenderer;
}  // namespace hy
class truckStats;
class openWorldMultiplayerManager;

/// Finds, once in a gameplay scene, where a vehicle's body, window and back-body materials are used in its
/// meshes (renderer and slot index), so that exactly those slots can be recoloured or swapped: another
/// player's colours, the ghost look of online vehicles, the wrecked look of a busted one.
class GetMeshRenderersWithMaterial : public hy::Component {
public:
    std::string targetBodyName = "A", targetWindowName = "A", targetOtherBodyName = "A";
    hy::List<hy::Ref<hy::MeshRenderer>> meshRenderersWithBody;
    hy::List<int> indicesWithBody;
    hy::List<hy::Ref<hy::MeshRenderer>> meshRenderersWithOtherBody;
    hy::List<int> indicesWithOtherBody;
    hy::List<hy::Ref<hy::MeshRenderer>> meshRenderersWithWindows;
    hy::List<int> indicesWithWindows;
    bool nameEndsWithInstance = true;
    bool test = false, testreplacewithorg = false;
    hy::Ref<truckStats> _truckstats;
    hy::Ref<openWorldMultiplayerManager> _openWorldMultiplayerManager;

    void ReplaceBodyMaterial(const std::shared_ptr<hy::Material>& material);
    void ReplaceOtherBodyMaterial(const std::shared_ptr<hy::Material>& material);
    void ReplaceWindowMaterial(const std::shared_ptr<hy::Material>& material);
    void ApplyGhostCarMaterial(bool ghost);
    void MultiplayerBodyColorAssign(int bodyColorId, int DecalId);
    void MultiplayerWindowColorAssign(int windowColorId);
    static bool ContainsMaterial(const hy::Material* material, const std::string& name);

    void onEnable() override;
    void onUpdate() override;

private:
    void findSlots();
    bool searched_ = false;
};
