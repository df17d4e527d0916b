#pragma once
#include "engine/scene/Object.h"

namespace hy {

/// Clips its children to its rect, for drawing and for pointer hits. With `showMaskGraphic` off its own
/// Image is not drawn (it only shapes the clip). Rounded corners of the mask's Image clip the children too.
class Mask : public Component {
public:
    bool showMaskGraphic = true;
};

/// Clips its children to its rect (a plain rectangle), for drawing and for pointer hits.
class RectMask2D : public Component {
public:
    /// Inset (left, bottom, right, top) in canvas units.
    Vec4 padding{0};
};

}  // namespace hy
