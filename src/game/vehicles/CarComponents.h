#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Transform;
class Object;
class AudioSource;
}  // namespace hy

/// The component set on every drivable vehicle: seats, kind flags and the horn (the fields the level
/// flow uses so far).
class CarComponents : public hy::Component {
public:
    /// The driver's seat; the character is parented here while seated.
    hy::Ref<hy::Object> sitPoint;
    hy::Ref<hy::Object> sitPointR;
    bool car = false;
    bool bus = false;
    bool truck = true;
    hy::Ref<hy::AudioSource> Horn;
};
