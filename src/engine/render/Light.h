#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"

namespace hy {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

/// A light. One directional light (the sun) lights everything and may cast shadows; point and spot
/// lights (lamps) light what lies within their range, the nearest few for each object. A directional
/// light shines along its object's +z.
class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color{1, 0.96f, 0.88f, 1};
    float intensity = 1;
    /// Reach of point and spot lights in metres.
    float range = 10;
    /// Full cone angle of a spot light in degrees.
    float spotAngle = 30;
    LightShadows shadows = LightShadows::None;
    /// 0 = shadows invisible, 1 = full.
    float shadowStrength = 0.8f;
    /// Layers lit: bit n for layer n.
    uint32_t cullingMask = 0xffffffffu;

    /// The sun: the render settings' sun when set and active, else the brightest active directional light.
    static Ref<Light> sun();
    static const std::vector<Light*>& all();

    void onEnable() override;
    void onDisable() override;
    ~Light() override;
};

}  // namespace hy
