#pragma once
#include "engine/core/List.h"
#include "engine/scene/Component.h"

namespace hy {
class Behaviour;
class Component;
class Image;
class Text;
class ParticleSystem;
class Object;
}  // namespace hy

/// Lightens a scene on a low-end device: decorative animations and garage scenery go off, and only button
/// graphics catch touches.
class smallDeviceExceptions : public hy::Component {
public:
    /// Animated UI particle images and shine effects: enabled or disabled.
    hy::List<hy::Ref<hy::Component>> uiParticleEffects, uiShineEffects;
    /// The tweening library's visual managers and animations: listed, not switched.
    hy::List<hy::Ref<hy::Component>> tweenVisualManagers, tweenAnimations;
    hy::List<hy::Ref<hy::ParticleSystem>> _particleSystems;
    hy::List<hy::Ref<hy::Object>> GarageEnv;
    hy::List<hy::Ref<hy::Image>> Images;
    hy::List<hy::Ref<hy::Text>> Text;
    /// The highest graphics level that counts as a low-end device.
    int LowEndDevice = 2;

    /// Low-end: "LowerDvc" is 1 or "GL" is at most `LowEndDevice`.
    bool lowEnd() const;
    void onStart() override;
};

/// Gives each target a one-step level of detail: drawn while it covers `lod0ScreenRelativeSize` of the screen
/// height, culled below.
class LODGenerator : public hy::Component {
public:
    hy::List<hy::Ref<hy::Object>> targetObjects;
    float lod0ScreenRelativeSize = 0.6f;

    void onEnable() override;
    void onDisable() override;
};
