#pragma once
#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"

/// Switches an optional object on or off; a missing one is skipped.
inline void setShown(const hy::Ref<hy::Object>& o, bool on) {
    if (o) o->setActive(on);
}
/// Whether an optional object is there and active in the hierarchy.
inline bool isShown(const hy::Ref<hy::Object>& o) { return o && o->activeInHierarchy(); }
/// Switches off the box collider of an object, if it has one (a trigger that has done its work).
inline void disableBox(hy::Object& o) {
    if (auto box = o.get<hy::BoxCollider>()) box->setEnabled(false);
}
