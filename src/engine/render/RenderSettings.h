#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace hy {

class Light;

/// The look of the world: sky, sky light and haze. One set for all scenes; scenes change it when built.
struct RenderSettings {
    // Sky gradient from the zenith down to the horizon, and below the horizon.
    Color skyTop = Color::hex(0x4f8fd8);
    Color skyHorizon = Color::hex(0xcfe2ee);
    Color skyGround = Color::hex(0xa9b7ba);
    /// 0 = clear, 1 = overcast.
    float cloudCover = 0.35f;
    Color cloudColor = Color::hex(0xffffff);
    /// How fast the clouds drift, in sky units a second.
    float cloudSpeed = 0.004f;

    // Sky light: hemispheric ambient from above, the horizon and below.
    Color ambientSky = Color::hex(0x7890b0);
    Color ambientEquator = Color::hex(0x7d8790);
    Color ambientGround = Color::hex(0x5a554b);
    float ambientIntensity = 1;

    /// Haze toward the far plane in the horizon's colour.
    bool fog = true;
    /// Haze colour; the horizon colour when fogUsesHorizon.
    Color fogColor = Color::hex(0xcfe2ee);
    bool fogUsesHorizon = true;
    /// Haze starts at fogStart metres and is full at fogEnd; each camera caps fogEnd at its far plane,
    /// so that nothing is seen to end.
    float fogStart = 40;
    float fogEnd = 330;

    /// The sun; when empty, the brightest directional light.
    Ref<Light> sun;

    Color effectiveFogColor() const { return fogUsesHorizon ? skyHorizon : fogColor; }
};

RenderSettings& renderSettings();

}  // namespace hy
