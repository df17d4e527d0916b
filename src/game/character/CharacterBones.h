#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "game/character/FootOffset.h"

namespace hy {
class SkinnedMeshRenderer;
}

namespace Garbel {

/// Binds a clothing mesh made for another rig to the bones of the character it is placed on, by bone name,
/// once when the scene starts. Bones without a mapping, or whose mapped bone is missing, stay as they were.
class BoneMapper : public hy::Component {
public:
    hy::Ref<hy::SkinnedMeshRenderer> clothRenderer;
    hy::Ref<hy::SkinnedMeshRenderer> characterRenderer;
    std::vector<hy::Ref<hy::Object>> clothBones;
    std::vector<hy::Ref<hy::Object>> characterBones;
    /// Clothing bone name → character bone name.
    std::map<std::string, std::string> boneMapping = defaultMapping();

    static std::map<std::string, std::string> defaultMapping();
    void MapBones();
    void onStart() override { MapBones(); }
};

/// Rebinds every skinned mesh of `Clothing` to the character's bones by a name map; unmapped bones are left
/// unset.
class BoneRetargeting : public hy::Component {
public:
    hy::Ref<hy::Object> MainCharacter;
    hy::Ref<hy::Object> Clothing;
    std::map<std::string, std::string> boneMapping{{"ClothingBoneName1", "MainCharacterBoneName1"},
                                                   {"ClothingBoneName2", "MainCharacterBoneName2"}};

    static hy::Ref<hy::Object> FindChildByName(const std::string& name, hy::Object* parent);
    void onStart() override;
};

/// Lets an item keep its own skeleton and move it with the character: after every frame the character's
/// bone transforms are copied onto the item's bones of the same names.
class CopyPose : public hy::Component {
public:
    hy::Ref<hy::Object> sourceRoot;
    hy::Ref<hy::Object> targetRoot;
    std::vector<hy::Ref<hy::Object>> sourceBones;
    std::vector<hy::Ref<hy::Object>> targetBones;

    /// The topmost ancestor of `bone` that still lies below this component's object.
    hy::Ref<hy::Object> getRootBone(hy::Object* bone);
    /// Pairs the bones (done at the first frame).
    void pairBones();
    void onStart() override { pairBones(); }
    void onLateUpdate() override;
};

/// Applies the character's height and width to the bone it sits on, or counter-scales a bone below it.
/// The scale vector is that of a bone whose z axis points up the body (x and y across it); on our rigs, whose
/// bones point y up, the z part goes to y.
class ScaleCharacter : public hy::Component {
public:
    enum class mode { Scale = 0, CounterScale = 1 };

    hy::Vec3 TargetScale{1, 1, 1};
    float Height = 1;
    float Width = 1;
    float CounterScaleLerp = 0.5f;
    mode Mode = mode::Scale;

    /// A value of zero or less (or not a number) keeps the default of 1, as the counter-scale divides by it.
    void SetHeight(float x);
    void SetWidth(float x);
    /// The local scale the bone takes this frame, in the bone's own (z up) axes.
    hy::Vec3 scaleForMode() const;
    void onLateUpdate() override;

    static float sanitise(float x);
};

/// A foot bone that apparel can lift (heels) and turn; it holds the offset of the last item with one.
class TransformBone : public hy::Component {
public:
    enum class axis { X = 0, Y = 1, Z = 2 };
    enum class mode { Height = 0, FootRotation = 1, BallRotation = 2 };

    hy::Vec3 offset{0};
    axis Axis = axis::X;
    mode Mode = mode::Height;

    void SetOffset(const FootOffset& o);
    /// Adds the held offset to the animated pose: a move in metres for Height, a turn in degrees otherwise.
    void onLateUpdate() override;
};

/// Sets the mip-map bias of a list of textures when the scene starts.
class MipBiasAdjust : public hy::Component {
public:
    std::vector<float> MipBias;
    std::vector<hy::TexturePtr> Textures;
    void onStart() override;
};

/// The built-in clothes of a character model, hidden once a saved look is applied.
class DefaultCloth : public hy::Component {
public:
    hy::Ref<hy::Object> DefaultCloths;
};

}  // namespace Garbel
