#pragma once
#include "engine/scene/Component.h"

namespace hy {

/// Muffles every audio source on its object (a cabin heard from inside, a dampened engine): frequencies
/// above `cutoffFrequency` are cut. Removing or disabling it lifts the filter from the next frame.
class AudioLowPassFilter : public Component {
public:
    float cutoffFrequency = 5000;  ///< Hz, 10 to 22000
    float lowpassResonanceQ = 1;   ///< kept for content; the mix applies a plain roll-off

    /// How much of the high frequencies the filter lets through, 0 to 1.
    float highFrequencyGain() const;
};

}  // namespace hy
