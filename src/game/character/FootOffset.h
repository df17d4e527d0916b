#pragma once

namespace Garbel {

/// How an apparel item lifts and turns the feet (heels, boots). A negative HeightOffset means the item has
/// no foot offset and changes no bone.
struct FootOffset {
    float HeightOffset = -1;
    float FootRotation = 0;
    float BallRotation = 0;
};

}  // namespace Garbel
