#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include "engine/physics/Physics.h"

namespace hy {
class Collider;
class Material;
class Renderer;
class Texture;
}  // namespace hy

/// Swaps the textures of shared materials while its object is enabled, and puts them back after.
class ChangeTexturesOnEnable : public hy::Component {
public:
    std::vector<std::shared_ptr<hy::Material>> OrgMaterial;
    std::vector<std::shared_ptr<hy::Texture>> NewTrackTexture;
    std::vector<std::shared_ptr<hy::Texture>> orgTrackTexture;
    std::vector<float> orgXTiling, orgYTiling;
    std::vector<hy::Color> orgColor;

    void onEnable() override;
    void onDisable() override;
    void onApplicationQuit() override { onDisable(); }
};

/// Steps texture offsets down every few seconds (signs and screens), back to zero on a saved value.
class MovingTextureWithInterval : public hy::Component {
public:
    std::vector<std::shared_ptr<hy::Material>> materials;
    float offsetSpeed = 0.5f;
    float changeInterval = 3;
    float VerticalOffset = -0.09f;
    std::vector<hy::Vec2> initialOffsets;
    float lastTextureOffset = 0;

    void ChangeOffset();
    void onEnable() override;
    void onDisable() override;
    void onApplicationQuit() override { onDisable(); }
};

/// Scrolls a renderer's texture with the game time while `scroll` is set (belts, water, screens).
class ScrollingTextures : public hy::Component {
public:
    float horizontalScrollSpeed = 0.25f, verticalScrollSpeed = 0.25f;
    bool scroll = true;
    void DoActivateTrigger() { scroll = !scroll; }
    void onLateUpdate() override;

protected:
    void scrollMaterial(int index);
};

/// As ScrollingTextures, on one of the renderer's materials.
class ScrollingTextures_Modified : public ScrollingTextures {
public:
    int matNumber = 0;
    void onLateUpdate() override;
};

/// As ScrollingTextures, stepped with the physics.
class textureMoving : public ScrollingTextures {
public:
    void onLateUpdate() override {}
    void onFixedUpdate() override { scrollMaterial(0); }
};

/// Wipes a dirty texture clean where the player touches it.
class TextureMasking : public hy::Component {
public:
    std::shared_ptr<hy::Texture> dirtyTexture, cleanTexture, maskTexture;
    std::shared_ptr<hy::Material> material;

    /// dirty + m × (clean − dirty) per pixel, m the mask's red clamped to [0, 1].
    static std::shared_ptr<hy::Texture> CombineTextures(const hy::Texture& dirty, const hy::Texture& clean,
                                                        const hy::Texture& mask);
    /// The mask pixel under texture coordinates (u, v), kept inside the mask at u or v = 1.
    static int maskIndex(float u, float v, int width, int height);

    void onStart() override;
    void onUpdate() override;
};

/// A texture cross-fade area: while the player stands in its trigger, its mesh's texture fades from its own
/// to `targetTexture` over `changeDuration` seconds, in `maxCallsPerSecond` steps; leaving shows its own at once.
class CStwo : public hy::Component {
public:
    std::shared_ptr<hy::Texture> targetTexture;
    float transitionTime = 2;
    hy::Ref<hy::Renderer> renderer;
    std::shared_ptr<hy::Texture> originalTexture;
    bool isInTrigger = false;
    float transitionTimer = 0;
    int maxCallsPerSecond = 10;
    float changeDuration = 5;
    float callTimer = 0;
    float textureChangeInterval = 0;

    /// start + t × (end − start) per pixel and channel, t clamped to [0, 1], at the start texture's size;
    /// an end texture of another size is read at the nearest pixel inside it.
    static std::shared_ptr<hy::Texture> LerpTexture(const hy::Texture& start, const hy::Texture& end, float t);

    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter(hy::Collider& other) override;
    void onTriggerExit(hy::Collider& other) override;
};

/// Highlights whatever a ray along its object's forward axis hits, and gives the last one back its own
/// material when the ray hits nothing.
class ViewVisibility : public hy::Component {
public:
    static inline hy::Ref<ViewVisibility> instance;

    uint32_t layerMask = hy::physics::AllLayers;
    std::shared_ptr<hy::Material> newMaterial;
    std::shared_ptr<hy::Material> originalMaterial;
    hy::RaycastHit lastHit;
    bool startRaycasting = false;

    void onStart() override;
    void onUpdate() override;
};
