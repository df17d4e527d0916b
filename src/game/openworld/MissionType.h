#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// Data on a job start trigger: the job kind (14 is the police job) and its level.
class MissionType : public hy::Component {
public:
    int MissionTypeNumber = 0;
    int LevelNumber = 0;
};
