#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"

namespace hy::vehicle {

/// Every skid mark of the scene in one dynamic mesh: a ring of sections, each a quad joined to the
/// previous section of its strip. Cars find the first one in the scene. It draws the mesh itself, through a
/// renderer on its own object that casts and receives no shadows and is off while there is no mark.
class Skidmarks : public Component {
public:
    static constexpr int maxSections = 1024;
    static constexpr float markWidth = 0.3f;
    static constexpr float groundOffset = 0.02f;
    static constexpr float minDistance = 0.5f;  ///< metres between sections of a strip

    /// What the marks are drawn with, set before the component is created; none gives plain dark rubber.
    /// Vertex colours carry each section's intensity in their alpha and are white otherwise, so the
    /// material's colour is the marks' colour.
    MaterialPtr material;

    /// Lays a section at `position` continuing the strip ending at section `last` (-1 starts a strip).
    /// Returns the section that now ends the strip, or -1 for an intensity below 0.
    int addSkidMark(Vec3 position, Vec3 normal, float intensity, int last);
    void clear();
    /// The mesh holds the sections laid so far, four corners and six indices each, up to the whole ring.
    const MeshPtr& mesh() const { return mesh_; }
    const Ref<MeshRenderer>& renderer() const { return renderer_; }
    Vec3 sectionPosition(int i) const { return sections_[size_t(i)].pos; }
    int nextIndex() const { return next_; }

    /// Dark rubber: unlit, so that neither the sun nor the lamps light it up, and blended over the road.
    static MaterialPtr rubber();
    static Ref<Skidmarks> instance();

protected:
    void onCreate() override;
    void onDestroy() override;
    void onLateUpdate() override;

private:
    struct Section {
        Vec3 pos{0}, normal{0}, left{0}, right{0};
        float intensity = 0;
        int last = -1;
    };
    void writeQuad(int i);
    void fitBounds();
    std::vector<Section> sections_;
    int next_ = 0;
    bool dirty_ = false;
    bool refit_ = false;  ///< the box is fitted to the sections again at the end of the frame
    MeshPtr mesh_;
    Ref<MeshRenderer> renderer_;
};

}  // namespace hy::vehicle
