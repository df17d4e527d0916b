#pragma once

namespace Garbel {

/// How an apparel item lifts and turns the feet (heels, boots). A negative HeightOffset changes no bone.
struct FootOffset {
    float HeightOffset = -1;
    float FootRotation = 0;
    float HighHeelOffset = 0;
};

}  // namespace Garbel
