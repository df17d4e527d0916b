#pragma once
#include <string>
#include <vector>

#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Camera;
class Object;
class Slider;
class Text;
}  // namespace hy

/// Sets its camera's far plane from the draw-distance level ("DD"): 1 → 150 m, 2 or 3 → 200 m, 4 → 280 m.
class cameraFar : public hy::Component {
public:
    hy::Ref<hy::Camera> cameraComponent;
    void onEnable() override;
};

/// A tester's slider for the cameras' far plane or the traffic density, live.
class CameraFarClipControl : public hy::Component {
public:
    /// The driving camera, the transition camera and the on-foot camera, found at the first frame.
    hy::List<hy::Ref<hy::Camera>> mainCamera;
    hy::Ref<hy::Text> farClipText;
    hy::Ref<hy::Slider> farClipSlider;
    float initialFarClip = 0;
    /// The slider sets the far plane.
    bool CameraFar = true;
    bool Resolution = false;
    /// The slider sets the traffic density.
    bool TrafficVehicles = false;
    bool pedestrian = false;

    void onStart() override;
    void OnSliderValueChanged(float value);
    void SetnewTrafficDensity(int value);
    void UpdateFarClipText(float value);
    void SetRenderScale(float value);
    void SetnewPedestrianDensity(int value);
};

/// Gives the cameras per-layer cull distances: small things drop out sooner than large ones.
class LayerCullDistanceManager : public hy::Component {
public:
    std::vector<std::string> smallObjectsLayer;
    float smallObjectsCullDistance = 10;
    std::vector<std::string> largeObjectsLayer;
    float largeObjectsCullDistance = 100;
    hy::List<hy::Ref<hy::Camera>> Cameras;

    void onEnable() override;
    void SetLayerCullDistance(const std::string& layerName, float cullDistance);
};

/// Shows the high-tier or the low-tier version of a piece of scenery by the graphics level.
class DvcTypeKit : public hy::Component {
public:
    hy::Ref<hy::Object> HighDvc;
    hy::Ref<hy::Object> LowDvc;
    void onEnable() override;
};

/// Drops trees below the highest graphics level and gates at the lowest, for the frame rate.
class FpsControl : public hy::Component {
public:
    hy::List<hy::Ref<hy::Object>> Trees;
    hy::List<hy::Ref<hy::Object>> Gates;
    void onStart() override;
};

/// Switches lens flares off at the two lowest graphics levels.
class FpsFlareControl : public hy::Component {
public:
    hy::List<hy::Ref<hy::Component>> Flares;
    void onStart() override;
};
