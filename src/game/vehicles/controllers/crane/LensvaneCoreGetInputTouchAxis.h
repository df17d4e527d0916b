#pragma once
#include "engine/scene/Component.h"

/// A marker of the crane kit's touch input; it carries no state.
class LensvaneCoreGetInputTouchAxis : public hy::Component {};
