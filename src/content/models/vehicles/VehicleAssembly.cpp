#include "content/models/vehicles/VehicleAssembly.h"

#include "engine/render/MeshRenderer.h"

namespace hy::models {

namespace {
Object& partObject(const PartModel& p, Object& parent) {
    Object& o = Object::create(p.name, &parent);
    o.transform().setLocalPose(p.position, p.rotation);
    if (p.mesh) {
        auto& r = o.add<MeshRenderer>();
        r.mesh = p.mesh;
        r.setSharedMaterials(p.materials);
    }
    return o;
}
}  // namespace

Object& assembleVehicle(const VehicleModel& m, Object* parent) {
    Object& root = Object::create(m.name, parent);
    Object& body = Object::create("Body", &root);
    for (auto& p : m.parts) partObject(p, body);
    for (auto& w : m.wheels) partObject(w.part, root);
    for (auto& d : m.doors) partObject(d.part, root);
    for (auto& l : m.lamps) partObject(l.part, root).setActive(false);
    for (auto& a : m.anchors) {
        Object& o = Object::create(a.name, &root);
        o.transform().setLocalPose(a.position, a.rotation);
    }
    return root;
}

void setLamps(Object& vehicle, const VehicleModel& m, LampKind kind, bool on) {
    for (auto* l : m.lampsOf(kind))
        if (auto o = vehicle.findChild(l->part.name)) o->setActive(on);
}

}  // namespace hy::models
