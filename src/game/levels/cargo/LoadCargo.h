#pragma once
#include <memory>

#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Collider;
}  // namespace hy

/// Puts cargo models onto a trailer or truck bed when a loaded level starts.
class LoadCargo : public hy::Component {
public:
    /// Cargo slots; 0, 1 and 2 are used.
    hy::List<hy::Ref<hy::Object>> Pos;
    /// Default cargo templates: two or three items.
    hy::List<hy::Ref<hy::Object>> cargo;
    hy::Ref<hy::Object> targetforCamera;
    bool ChangeCameratoTrailer = true;

    void Delay();
    void onEnable() override;
};
