/*
 * Scans the sorted keys for the first segment reaching x and interpolates inside it.
 */
#include "kits/vehicle/Curve.h"

namespace hy::vehicle {

float Curve::evaluate(float x) const {
    if (keys.empty()) return 0;
    if (x <= keys.front().x) return keys.front().y;
    if (x >= keys.back().x) return keys.back().y;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (x <= keys[i].x) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            // Keys (0, 10) and (100, 30) at x = 25: t = 0.25, result 15.
            float t = b.x > a.x ? (x - a.x) / (b.x - a.x) : 1.f;
            return a.y + (b.y - a.y) * t;
        }
    }
    // A NaN x ends here, failing every comparison above.
    return keys.back().y;
}

}  // namespace hy::vehicle
