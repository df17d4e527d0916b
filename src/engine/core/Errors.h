#pragma once
#include <stdexcept>
#include <string>

namespace hy {

/// Thrown when an empty or stale reference is used.
struct NullReferenceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Thrown when a list is indexed out of range.
struct IndexError : std::out_of_range {
    using std::out_of_range::out_of_range;
};

/// Thrown by content when a scene or template refers to something that is not there.
struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace hy
