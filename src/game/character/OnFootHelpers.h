#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/EventSystem.h"

namespace hy {
class Animator;
class Collider;
}  // namespace hy

/// A named value that the on-screen camera area writes and the on-foot camera reads.
struct VirtualAxis {
    std::string name;
    float value = 0;
    /// Makes the axis readable by name; a second axis of the same name takes its place.
    static void registerAxis(VirtualAxis& a);
    static void unregisterAxis(VirtualAxis& a);
    /// The value of a registered axis, 0 for an unknown name.
    static float read(const std::string& name);
};

/// Turns drags on an on-screen area into the axes "Camera X" and "Camera Y" that the on-foot camera reads.
class CharacterCameraScript : public hy::Component, public hy::PointerHandler {
public:
    VirtualAxis HorizontalAxis{"Camera X"};
    VirtualAxis VerticalAxis{"Camera Y"};
    /// Pixels of drag per axis unit.
    float sensitivity = 5;
    float horizontalAxisValue = 0;
    /// Drag events so far: a reader that applies the axes once per event tells a resting finger from one
    /// that moves by the same amount again.
    int dragEvents = 0;

    void onEnable() override;
    void onDisable() override;
    bool wantsPress() const override { return true; }
    bool wantsDrag() const override { return true; }
    void onDrag(const hy::PointerEvent& e) override;
    void onEndDrag(const hy::PointerEvent& e) override;
};

/// On a vehicle's entry zone: shows the get-in button while the on-foot character stands in it.
class GetinCharacter : public hy::Component {
public:
    void onTriggerEnter(hy::Collider& other) override;
    void onTriggerExit(hy::Collider& other) override;
};

/// Pins the character's hands, feet and gaze to target objects in the animator's inverse-kinematics pass.
class IKControl : public hy::Component {
public:
    static inline hy::Ref<IKControl> instance;

    hy::Ref<hy::Animator> animator;
    bool ikActive = false;
    hy::Ref<hy::Object> rightHandObj, rightfootObj, LefttHandObj, leftfootObj;
    hy::Ref<hy::Object> lookObj;

    void onStart() override { instance = hy::Ref<IKControl>(this); }
    void onEnable() override;
    void OnAnimatorIK();
};

/// In the main menu: shows the saved gender's model.
class SelectCharacter : public hy::Component {
public:
    hy::Ref<hy::Object> MaleCharacter, FeMaleCharacter;

    void onEnable() override;
    void ChangeCharacterLayer();
    /// Puts every descendant of `transform` (not itself) on the layer "Character".
    static void Delay(hy::Object* transform);
};

/// Creates the saved gender's model under an animated object, whose animator then drives it.
class SpawnSelectedCharacter : public hy::Component {
public:
    bool maleGender = false;
    hy::Ref<hy::Object> modelTemplate;
    /// 0 follows the saved gender; 1 forces the male model, 2 the female one.
    int testingvalue = 0;

    void onStart() override;
};

/// Reports trigger contacts of the character to the log.
class characterScript : public hy::Component {
public:
    void onTriggerEnter(hy::Collider&) override;
    void onTriggerExit(hy::Collider&) override;
};
