#pragma once
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Object.h"

namespace hy {

/// Base of everything that draws on an object: a list of materials, one a sub-mesh, and shadow switches.
/// Only active and enabled renderers draw.
class Renderer : public Component {
public:
    bool castShadows = true;
    bool receiveShadows = true;
    /// Within one render queue, lower orders draw first (transparent things).
    int sortingOrder = 0;
    /// Promises that this renderer never moves and its mesh never changes while enabled (buildings, roads,
    /// parked cars): its shadow is drawn into a cached map that is redrawn only when the camera has moved
    /// far or the set of still things has changed. Moving things must leave it false.
    bool isStatic = false;

    /// The shared materials, one for each sub-mesh.
    const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
    void setSharedMaterials(std::vector<MaterialPtr> m);
    MaterialPtr sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }
    void setSharedMaterial(MaterialPtr m);

    /// This renderer's own copies of its materials, made on first use and named after the shared material
    /// with " (Instance)" appended, so that changing them changes no other object.
    const std::vector<MaterialPtr>& materials();
    MaterialPtr material();
    /// Sets this renderer's own list as given: materials() returns these, no further copies are made.
    void setOwnMaterials(std::vector<MaterialPtr> m) {
        materials_ = std::move(m);
        instanced_ = true;
    }
    void setMaterial(MaterialPtr m) { setSharedMaterial(std::move(m)); }

    /// The box around what this renderer draws, in world space.
    Bounds bounds() const;
    /// The same in the object's own space.
    virtual Bounds localBounds() const = 0;
    /// True when a camera drew it in the last frame.
    bool isVisible() const { return shown_ != 0 && shown_ == drawnFrame(); }

    // Drawing bookkeeping.
    void setLodHidden(bool hidden) { lodHidden_ = hidden; }
    bool lodHidden() const { return lodHidden_; }
    /// Marks it drawn, or not, in the frame being drawn.
    void setVisibleFlag(bool v) { shown_ = v ? drawnFrame() : 0; }
    /// Starts a frame's drawing, in which nothing has been drawn yet: the flags of the last one lapse
    /// together, with no walk over every renderer.
    static void beginDrawnFrame() { ++drawnFrame(); }

    void onEnable() override;
    void onDisable() override;
    ~Renderer() override;

    /// Every active and enabled renderer, in the order they were enabled.
    static const std::vector<Renderer*>& all();

private:
    std::vector<MaterialPtr> materials_;
    bool instanced_ = false;
    bool lodHidden_ = false;
    /// The drawn frame in which a camera last drew it, 0 for none.
    uint64_t shown_ = 0;
    static uint64_t& drawnFrame() {
        static uint64_t frame = 1;
        return frame;
    }
};

}  // namespace hy
