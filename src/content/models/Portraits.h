#pragma once
#include <string>
#include <vector>

#include "content/models/vehicles/VehicleModel.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace hy::models {

/// One vehicle model placed in a portrait, in the portrait's own space.
struct PortraitPiece {
    VehicleModel model;
    Vec3 offset{0};
};

/// A tractor with a semi-trailer coupled behind it: the trailer's king pin on the tractor's hitch.
std::vector<PortraitPiece> coupled(VehicleModel tractor, VehicleModel trailer);

/// Draws pictures of vehicles for cards and buttons. Subjects added while a scene is built get their
/// textures at once (blank until drawn); on the studio's first frame each subject is built far from the
/// scene, framed from the front quarter and drawn into its texture on a clear background (its pixels are
/// read back, so that screens can show it), and then the studio removes itself. Without a drawing context the textures
/// stay blank.
class PortraitStudio : public Component {
public:
    int width = 488, height = 184;
    float yaw = 55;          ///< degrees: the heading round the subject that the camera looks from (0 = the front)
    float pitch = 14;        ///< degrees above the horizon
    float fieldOfView = 24;  ///< vertical, degrees
    float margin = 0.06f;    ///< fraction of the picture kept free at each edge
    Color background{0, 0, 0, 0};

    /// A texture that will hold the picture of these pieces.
    TexturePtr add(const std::string& name, std::vector<PortraitPiece> pieces);

    void onStart() override;

private:
    struct Subject {
        Ref<Object> root;
        Bounds bounds;
        TexturePtr target;
    };
    std::vector<Subject> subjects_;
};

}  // namespace hy::models
