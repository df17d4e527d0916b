#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// The view while a car of a transport job is driven up a ramp or backed down it: on a transporter (or
/// the cargo plane), a camera that follows the car along the vehicle's own axis and stops at the mouth
/// of the deck, so that the car on the ramp and the vehicle it climbs both show. The chase camera would
/// be pulled in against a box's roof, or look down on the roof of a car that backs out.
class carTransporterRampView : public hy::Component {
public:
    /// The view's camera: shown while the player drives a car inside the zone, above the chase camera.
    hy::Ref<hy::Object> camera;
    /// Where a car is on the ramp, in this object's space: from the ground well behind the ramp's foot
    /// to the front of the deck.
    hy::Vec3 zoneMin{-5, -1, -22}, zoneMax{5, 8, 3};
    /// The camera's place from the car, in this object's space. It goes no further forward than `mouthZ`,
    /// and no higher than `ceiling` there (in this object's space), so that it looks in under a roof; the
    /// ceiling rises by `ceilingRise` for each metre further back, so that out on the ground the camera
    /// rides high over the car and the cars waiting behind it.
    hy::Vec3 offset{1.2f, 3.2f, -7.5f};
    float mouthZ = -8;
    float ceiling = 100;
    float ceilingRise = 0.5f;
    /// The point looked at, above the car's origin.
    float lookHeight = 0.8f;
    /// How fast the camera follows, per second.
    float followRate = 3;

    /// Shows the view's camera at `from`'s pose and field of view and keeps it there: the last car of an
    /// unload is parked and the level is won, when the driving camera is switched off.
    void holdView(const hy::Object& from);

    void onLateUpdate() override;
    void onDisable() override;

private:
    bool shown_ = false, held_ = false;
    hy::Vec3 at_{0}, look_{0};
};
