#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace hy::vehicle {

/// Every skid mark of the scene in one dynamic mesh: a ring of sections, each a quad joined to the
/// previous section of its strip. Cars find the first one in the scene.
class Skidmarks : public Component {
public:
    static constexpr int maxSections = 1024;
    static constexpr float markWidth = 0.3f;
    static constexpr float groundOffset = 0.02f;
    static constexpr float minDistance = 0.5f;  ///< metres between sections of a strip

    /// Lays a section at `position` continuing the strip ending at section `last` (-1 starts a strip).
    /// Returns the section that now ends the strip, or -1 for an intensity below 0.
    int addSkidMark(Vec3 position, Vec3 normal, float intensity, int last);
    void clear();
    const MeshPtr& mesh() const { return mesh_; }
    Vec3 sectionPosition(int i) const { return sections_[size_t(i)].pos; }
    int nextIndex() const { return next_; }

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
    std::vector<Section> sections_;
    int next_ = 0;
    bool dirty_ = false;
    MeshPtr mesh_;
};

}  // namespace hy::vehicle
