#pragma once
#include <string>

#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Collider;
}  // namespace hy

/// Shows one of its objects, chosen at random, at the first frame.
class RandomObjectSelector : public hy::Component {
public:
    hy::List<hy::Ref<hy::Object>> objects;
    void onStart() override;
};
