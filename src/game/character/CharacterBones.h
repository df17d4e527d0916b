#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/character/FootOffset.h"

namespace Garbel {

/// Scales a character's height and width. A value of zero or less keeps the default of 1.
class ScaleCharacter : public hy::Component {
public:
    float height = 1, width = 1;
    void SetHeight(float value);
    void SetWidth(float value);

private:
    void apply();
};

/// A foot bone that apparel can lift (heels) and turn.
class TransformBone : public hy::Component {
public:
    FootOffset offset;
    void SetOffset(const FootOffset& o);
    void onLateUpdate() override;

private:
    hy::Vec3 baseLocal_{0};
    bool haveBase_ = false;
};

/// Copies the body's pose onto an item that keeps its own skeleton, bone by bone, by name.
class CopyPose : public hy::Component {
public:
    hy::Ref<hy::Object> sourceRoot;
    void onLateUpdate() override;
};

/// The built-in clothes of a character model, hidden once apparel is put on.
class DefaultCloth : public hy::Component {
public:
    hy::Ref<hy::Object> DefaultCloths;
};

}  // namespace Garbel
