#pragma once
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace hy::vehicle {

/// A piecewise-linear curve through (x, y) keys sorted by x; flat beyond the ends.
struct Curve {
    struct Key {
        float x = 0;
        float y = 0;
    };
    std::vector<Key> keys;

    Curve() = default;
    Curve(std::initializer_list<Key> k) : keys(k) {}
    /// The value at x (0 for an empty curve).
    float evaluate(float x) const;
};

}  // namespace hy::vehicle
