#pragma once
#include <string>

#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Transform;
}  // namespace hy

/// The store's in-app review prompt.
class ShowReviewManager : public hy::Component {
public:
    static inline hy::Ref<ShowReviewManager> instance;
    void ShowReviewCard();
    void onEnable() override { instance = this; }
};
