/*
 * Hands out route images from two separate lists, lines and circles, and makes a new one when no
 * free image of the same template is found. An entry goes from StartUse to EndUse and back while
 * its object stays alive, shown or hidden through the alpha of its canvas group. Reset empties the
 * lists without destroying the objects.
 */
#include "game/navigation/GraphicsPool.h"

#include "engine/scene/Object.h"
#include "engine/ui/Ui.h"

namespace Tormund::Wayline::Misc {

using namespace hy;

void GraphicsPool::PooledObject::StartUse() {
    isUsed = true;
    if (canvasGroup && canvasGroup->alpha == 0) canvasGroup->alpha = 1;
}

void GraphicsPool::PooledObject::EndUse() {
    isUsed = false;
    isDrawnOnce = false;
    if (canvasGroup && canvasGroup->alpha == 1) canvasGroup->alpha = 0;
}

GraphicsPool::PooledObject* GraphicsPool::get(std::vector<PooledObject>& list, const Ref<Object>& templ,
                                              Object& parent) {
    if (!templ) return nullptr;
    // Slot and generation together form the key: slot 3 with generation 2 gives 3 * 2^32 + 2. A
    // new object in a reused slot thus does not match images of the old template.
    const uint64_t hash = (uint64_t(templ.slot()) << 32) | templ.generation();
    for (auto& p : list)
        if (!p.isUsed && p.hash == hash && p.spawnedObject) {
            p.StartUse();
            return &p;
        }
    Object& o = instantiate(templ, &parent);
    PooledObject p;
    p.hash = hash;
    p.spawnedObject = o.ref();
    p.canvasGroup = o.get<CanvasGroup>();
    if (!p.canvasGroup) p.canvasGroup = &o.add<CanvasGroup>();
    p.rectTransform = Ref<RectTransform>(&ui::rectOf(o));
    p.image = o.get<Image>();
    p.StartUse();
    list.push_back(p);
    // The pointer leads into the vector and holds until the list next grows or is cleared, so
    // callers should not keep it across another request.
    return &list.back();
}

GraphicsPool::PooledObject* GraphicsPool::Get(const Ref<Object>& templ, Object& parent) {
    return get(pooledObjectsLines, templ, parent);
}

GraphicsPool::PooledObject* GraphicsPool::GetCircle(const Ref<Object>& templ, Object& parent) {
    return get(pooledObjectsCircles, templ, parent);
}

void GraphicsPool::Return(const Ref<Object>& o) {
    for (auto& p : pooledObjectsLines)
        if (p.spawnedObject == o) p.EndUse();
}

void GraphicsPool::ReturnCircles(const Ref<Object>& o) {
    for (auto& p : pooledObjectsCircles)
        if (p.spawnedObject == o) p.EndUse();
}

void GraphicsPool::ReturnAll() {
    for (auto& p : pooledObjectsLines) p.EndUse();
    for (auto& p : pooledObjectsCircles) p.EndUse();
}

void GraphicsPool::Reset() {
    pooledObjectsLines.clear();
    pooledObjectsCircles.clear();
}

}  // namespace Tormund::Wayline::Misc
