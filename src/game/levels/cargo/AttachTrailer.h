#pragma once
#include <memory>

#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Collider;
}  // namespace hy

/// On a hitch trigger (a truck's rear coupling, a tow arm's hook) and on the attach point of what is to
/// be hooked: decides what a hook-up does when the two meet.
class AttachTrailer : public hy::Component {
public:
    void onStart() override;
    void onTriggerEnter(hy::Collider& other) override;

private:
    void commonHookUp(hy::Object& other);
};
