#pragma once
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Ray.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"

namespace hy {

enum class CameraClear { Sky, SolidColor, DepthOnly, Nothing };

/// Draws the scene from its object's pose, looking along +z. Of several active cameras that draw to the
/// screen, only the one with the highest priority draws (the earliest enabled on a tie); cameras with a
/// target texture always draw into it. Screen points are pixels with the origin at the bottom left;
/// viewport points run 0..1; the z of either is the distance in metres in front of the camera.
class Camera : public Component {
public:
    /// Vertical field of view in degrees.
    float fieldOfView = 60;
    /// A width over height: on a screen narrower than it, the vertical angle opens so that the view is as wide as
    /// at this shape, showing more above and below rather than less at the sides; 0 keeps the vertical angle at
    /// every shape. A camera drawing into a texture keeps its angle.
    float keepWidthOf = 4.f / 3.f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    int priority = 0;
    bool orthographic = false;
    /// Half the view's height in metres, when orthographic.
    float orthographicSize = 5;
    /// The part of the screen or target drawn to: x, y, width, height as fractions.
    Vec4 viewport{0, 0, 1, 1};
    CameraClear clear = CameraClear::Sky;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    /// Layers drawn: bit n for layer n.
    uint32_t cullingMask = 0xffffffffu;
    /// Per layer, metres beyond which its renderers are not drawn; 0 leaves the far plane.
    std::array<float, 32> layerCullDistances{};
    /// Draws into this texture rather than the screen (see Texture::renderTarget).
    TexturePtr targetTexture;
    /// Follows the scalable render buffers' factors (quality::resizeBuffers); the render scale always applies.
    bool allowDynamicResolution = true;
    /// Draws at the full size of what it draws into whatever the graphics level's render scale, for a stage with
    /// little on it, such as the driver's, where a coarser picture would show; dynamic resolution still applies.
    bool fullSize = false;

    /// The main camera: the highest-priority active one tagged "MainCamera", else the one drawing to the screen.
    static Ref<Camera> main();
    /// Every active and enabled camera.
    static std::vector<Ref<Camera>> allCameras();

    /// Size of what the camera draws into, in pixels (the screen's render size or the target's).
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    /// The vertical angle in degrees drawn at a width over height of `aspect`: the field of view, opened on a
    /// screen narrower than keepWidthOf.
    float shownFieldOfView(float aspect) const;
    float shownFieldOfView() const { return shownFieldOfView(aspect()); }

    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;

    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 viewportToWorldPoint(Vec3 viewportPoint) const;
    Vec3 screenToViewportPoint(Vec3 screen) const;
    Vec3 viewportToScreenPoint(Vec3 viewportPoint) const;
    Ray screenPointToRay(Vec3 screen) const;
    Ray screenPointToRay(Vec2 screen) const { return screenPointToRay(Vec3(screen, 0)); }
    Ray viewportPointToRay(Vec3 viewportPoint) const;

    /// Draws now, into the target texture or the screen's frame buffer.
    void render();

    void onEnable() override;
    void onDisable() override;
    ~Camera() override;

    /// Draw order bookkeeping: when this camera was last enabled.
    uint64_t enableSerial() const { return enableSerial_; }

private:
    uint64_t enableSerial_ = 0;
};

}  // namespace hy
