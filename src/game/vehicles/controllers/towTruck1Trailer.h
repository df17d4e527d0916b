#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Transform;
}  // namespace hy

/// On a car that tow truck 1 tows: names the car's body, whose animator takes "Up" and "Down".
class towTruck1Trailer : public hy::Component {
public:
    static inline hy::Ref<towTruck1Trailer> instance;
    hy::Ref<hy::Object> Body;
    void onStart() override { instance = this; }
};
