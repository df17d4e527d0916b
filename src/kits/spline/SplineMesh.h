#pragma once
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "kits/spline/Spline.h"

namespace hy::spline {

/// A mesh made by sweeping a cross-section along a spline: roads, pipes, route arrows. Only the stretch
/// between the clip fractions (of the curve's length) is built. The mesh is in this object's local space
/// and goes to the object's MeshRenderer when it has one.
class SplineMesh : public Component {
public:
    /// The curve; empty for a spline on this object.
    Ref<Spline> spline;
    /// The cross-section: x metres to the right of the curve, y metres above it, scaled by the points'
    /// size. Drawn as a strip from each point to the next; `closedProfile` joins the last to the first.
    std::vector<Vec2> profile = flatStrip(1);
    bool closedProfile = false;
    /// Metres between cross-sections along the curve (shorter on tight bends is up to the sample rate).
    float spacing = 0.5f;
    /// Metres of curve that one repetition of the texture covers (v runs along the curve).
    float uvLength = 1;
    /// Vertex colours take the points' colours.
    bool usePointColors = true;

    double clipFrom() const { return clipFrom_; }
    double clipTo() const { return clipTo_; }
    /// Shows only the stretch between two fractions in [0, 1]; from >= to builds nothing.
    void setClipRange(double from, double to);
    /// Builds the mesh again now (also done when the spline or the clip range changes).
    void rebuild();
    const MeshPtr& mesh() const { return mesh_; }

    /// A flat strip `width` metres wide, facing up.
    static std::vector<Vec2> flatStrip(float width);
    /// A closed ring of `sides` sides (pipes), to be used with closedProfile.
    static std::vector<Vec2> tube(float radius, int sides = 10);

    void onEnable() override;
    void onLateUpdate() override;

private:
    Ref<Spline> curve() const;
    MeshPtr mesh_ = std::make_shared<Mesh>();
    double clipFrom_ = 0, clipTo_ = 1;
    uint64_t builtVersion_ = 0;
    bool dirty_ = true;
};

}  // namespace hy::spline
