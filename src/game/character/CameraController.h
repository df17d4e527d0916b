#pragma once
#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventSystem.h"

namespace hy {
class Camera;
}

namespace Garbel {

/// The pointer's cursor picture and hot spot. Phones draw no cursor, so the picture is only kept here for a
/// platform that shows one.
struct Cursor {
    static inline hy::TexturePtr texture;
    static inline hy::Vec2 hotSpot{0};
    static void set(hy::TexturePtr t, hy::Vec2 spot) {
        texture = std::move(t);
        hotSpot = spot;
    }
};

/// On the customiser camera's pivot, with the main camera as its child: the right mouse button orbits,
/// the middle one pans, the wheel zooms towards the pointer and F restores the starting view; the camera
/// eases towards its targets every frame.
class CameraController : public hy::Component {
public:
    static inline hy::Ref<CameraController> instance;

    float ZoomMin = -0.6f;
    float ZoomMax = -3.1f;
    float ZoomPanScale = 0.5f;
    hy::Ref<hy::Camera> _camera;
    hy::Ref<hy::Object> cameraRoot;
    float zoomTarget = 1;
    hy::Vec3 mouseOldPos{0};
    hy::Vec3 mouseDelta{0};
    hy::Vec3 cameraRotationTarget{0};
    hy::Vec3 cameraRotationDefault{0};
    float rotateSpeed = 5;
    bool dragging = false;
    hy::Vec3 cameraOffset{0};
    hy::Vec3 cameraOffsetDefault{0};
    float panSpeed = 3;
    bool panning = false;
    hy::TexturePtr cursorTexture;
    hy::Vec2 hotSpot{0};

    void setDefaultCursor();
    void setCursor(hy::TexturePtr texture);
    void onStart() override;
    void onUpdate() override;
};

/// Swaps the pointer's cursor while the pointer is over its UI element. An element switched off under the
/// pointer gives the controller's cursor back, as if the pointer had left.
class SetCursor : public hy::Component, public hy::PointerHandler {
public:
    hy::TexturePtr cursorTexture;
    void onPointerEnter(const hy::PointerEvent&) override;
    void onPointerExit(const hy::PointerEvent&) override;
    void onDisable() override;

private:
    bool shown_ = false;  ///< this element's cursor is the one shown
};

}  // namespace Garbel

/// A turntable: a horizontal swipe or mouse drag turns the model about its own vertical axis.
class CharacterRotation : public hy::Component {
public:
    hy::Ref<hy::Object> character;
    /// Degrees per pixel per second.
    float rotationSpeed = 5;
    hy::Vec2 startTouchPosition{0};
    hy::Vec2 currentTouchPosition{0};
    bool isSwiping = false;

    void onUpdate() override;
    /// Turns the model for a swipe step from the start position to `to`.
    void swipeTo(hy::Vec2 to);
};
