#pragma once
#include "engine/scene/Component.h"

namespace hy {
class Image;
}

/// A choice button of the customiser: its icon picture, and a mark shown while the character wears its item.
class ClothingItem : public hy::Component {
public:
    hy::Ref<hy::Image> Icon;
    hy::Ref<hy::Object> Worn;
};
