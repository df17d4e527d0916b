#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class RectTransform;
}  // namespace hy

/// The full-map screen: opens the full map from the minimap button and, in the open world, builds a route
/// to a tapped icon, watches for arrival and offers to cancel the route.
class minimapOpen : public hy::Component {
public:
    /// The open world's job icons layer, the marker layer, the cancel-route button, a marker image that can
    /// serve as a route target, and the full map's other buttons.
    hy::Ref<hy::Object> openWorldIcons, minimpMark, Cancelroutebtn, image, OtherBtns;
    static inline hy::Ref<minimapOpen> instance;
    hy::Ref<hy::RectTransform> SafeArea;
    /// A route is being followed.
    bool startTracking = false;

    /// The minimap button: opens the full map.
    void OpenMinimap();
    void cancelRoute();
    void ShowOtherIcons();
    /// The older route to the marker image.
    void BuildRoute(hy::Ref<hy::Object> icon);
    void newBuildRoute(hy::Ref<hy::Object> icon);
    /// A tapped icon: route there and watch for arrival (only while no job runs).
    void NewRouteBuild(hy::Ref<hy::Object> icon);
    void EndTrackingRepeating();
    void StartInvokeTrack();
    /// Places the marker image in the safe area's top-right corner.
    void Delay();

    void onEnable() override;
    void onDisable() override;
};
