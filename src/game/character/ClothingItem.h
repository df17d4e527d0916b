#pragma once
#include "engine/scene/Component.h"

namespace hy {
class Image;
}

/// A choice button of the customiser: its icon picture.
class ClothingItem : public hy::Component {
public:
    hy::Ref<hy::Image> Icon;
};
