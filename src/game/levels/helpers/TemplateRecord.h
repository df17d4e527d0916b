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

/// A record of one stored template: its number, its name and whether it includes its children.
class TemplateRecord : public hy::Component {
public:
    int templateNumber = 0;
    std::string templateName;
    bool includeChildren = false;
};
