#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"

namespace hy {
class Object;
class CanvasGroup;
class RectTransform;
class Image;
}  // namespace hy

namespace Tormund::Wayline::Misc {

/// Reusable route images: handed out, given back and hidden by alpha, never destroyed.
class GraphicsPool {
public:
    struct PooledObject {
        uint64_t hash = 0;  ///< identity of the template it was made from
        hy::Ref<hy::Object> spawnedObject;
        bool isUsed = false;
        bool isDrawnOnce = false;
        hy::Ref<hy::CanvasGroup> canvasGroup;
        hy::Ref<hy::RectTransform> rectTransform;
        hy::Ref<hy::Image> image;
        void StartUse();
        void EndUse();
    };
    std::vector<PooledObject> pooledObjectsLines;
    std::vector<PooledObject> pooledObjectsCircles;

    /// A line image from `templ` under `parent`, reused when one is free.
    PooledObject* Get(const hy::Ref<hy::Object>& templ, hy::Object& parent);
    PooledObject* GetCircle(const hy::Ref<hy::Object>& templ, hy::Object& parent);
    void Return(const hy::Ref<hy::Object>& o);
    void ReturnCircles(const hy::Ref<hy::Object>& o);
    void ReturnAll();
    /// Forgets every pooled image.
    void Reset();

private:
    PooledObject* get(std::vector<PooledObject>& list, const hy::Ref<hy::Object>& templ, hy::Object& parent);
};

}  // namespace Tormund::Wayline::Misc
