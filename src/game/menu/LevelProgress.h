#pragma once
#include "engine/scene/Component.h"

namespace hy {
class Text;
class Image;
}  // namespace hy

/// A bar and a percentage of completed levels.
class LevelProgress : public hy::Component {
public:
    hy::Ref<hy::Text> CompletedPerc;
    hy::Ref<hy::Image> progressImage;
    /// `total` must be positive; a total of 0 or less shows an empty bar.
    void findProgress(int open, int total);
};
