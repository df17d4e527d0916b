#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace hy {
class Object;
}

/// Makes the stone pile: a second after it is switched on (and on each request) one stone of a random kind
/// at each position. Stones of earlier sets stay.
class SpawnStones : public hy::Component {
public:
    hy::List<hy::Ref<hy::Object>> positions;
    /// Stone templates, each with a rigid body and the tag "Stones".
    hy::List<hy::Ref<hy::Object>> stones;
    /// Asks for a fresh set; cleared when served.
    bool spawn = false;

    hy::Routine spawnRocks();
    void onEnable() override;
    void onUpdate() override;
};
