/*
 * Turns a VehicleModel either into a tree of scene objects or into one merged mesh builder. Both
 * paths walk the same lists of parts, wheels and doors, but assembling keeps each piece separate
 * and shares its mesh, while baking copies triangles into two slots and leaves lamps and anchors
 * out. Lamps start inactive in the tree, and a later call finds them again by their part names.
 */
#include "content/models/vehicles/VehicleAssembly.h"

#include "content/models/Palette.h"
#include "content/models/kit/Shapes.h"
#include "engine/render/MeshRenderer.h"

namespace hy::models {

namespace {
Object& partObject(const PartModel& p, Object& parent) {
    Object& o = Object::create(p.name, &parent);
    o.transform().setLocalPose(p.position, p.rotation);
    // A part without a mesh still gets its posed object, just with no renderer.
    if (p.mesh) {
        // Once drawn, only the body's collider reads a part: its shape is kept, its looks go to the GPU.
        for (Mesh* m = p.mesh.get(); m; m = m->plainer.get()) m->drawOnlyLooks = true;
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
    // Fixed parts hang under Body; wheels and doors hang under the root, so each can be posed
    // without moving the body.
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

namespace {
// Copies a mesh's sub-mesh into a builder slot, placed by a pose, with colours multiplied by `tint`.
void copySub(MeshBuilder& out, const Mesh& m, int sub, int slot, const Mat4& pose, Color tint) {
    // A mesh with fewer slots, such as one without glass, adds nothing here.
    if (sub >= m.subMeshCount()) return;
    SubMesh sm = m.subMesh(sub);
    MeshBuilder tmp;
    // Maps old vertex indices to new ones; UINT32_MAX marks a vertex not copied yet, so shared
    // vertices are copied once and unused ones never.
    std::vector<uint32_t> remap(m.positions.size(), UINT32_MAX);
    tmp.setTransform(pose);
    for (uint32_t k = sm.indexStart; k < sm.indexStart + sm.indexCount; ++k) {
        uint32_t v = m.indices[k];
        if (remap[v] == UINT32_MAX) {
            Color c = m.colors.empty() ? Color() : m.colors[v];
            remap[v] = tmp.vertex(m.positions[v], m.normals.empty() ? Vec3(0, 1, 0) : m.normals[v],
                                  Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a));
        }
    }
    for (uint32_t k = sm.indexStart; k + 2 < sm.indexStart + sm.indexCount; k += 3) {
        // The pose keeps handedness, so windings copy as they are.
        tmp.slotIndices(0).insert(tmp.slotIndices(0).end(),
                                  {remap[m.indices[k]], remap[m.indices[k + 1]], remap[m.indices[k + 2]]});
    }
    out.appendToSlot(tmp, slot);
}

// Paint goes into the vertex colours because it shares slot 1 with glass: a vertex of 0.8 under a
// paint channel of 0.5 bakes to 0.4.
void copyPart(MeshBuilder& out, const PartModel& p, Color paint, bool plain) {
    if (!p.mesh) return;
    const Mesh& mesh = plain && p.mesh->plainer ? *p.mesh->plainer : *p.mesh;
    Mat4 pose = trs(p.position, p.rotation);
    int n = mesh.subMeshCount();
    // A single sub-mesh has no paint, trim and glass split, so it goes whole and untinted to the
    // matte slot.
    if (n == 1) {
        copySub(out, mesh, 0, 0, pose, Color(1, 1, 1, 1));
        return;
    }
    copySub(out, mesh, vehicleSlot::Paint, 1, pose, paint);
    copySub(out, mesh, vehicleSlot::Trim, 0, pose, Color(1, 1, 1, 1));
    copySub(out, mesh, vehicleSlot::Glass, 1, pose, Color(1, 1, 1, 1));
}
}  // namespace

MeshBuilder bakeStatic(const VehicleModel& m, Color paint, bool plain) {
    MeshBuilder out;
    // Selecting both slots up front makes each exist even if nothing fills it.
    out.setSlot(1);
    out.setSlot(0);
    for (auto& p : m.parts) copyPart(out, p, paint, plain);
    // Plain wheels: scenery is seen from afar and there are many of it.
    for (auto& w : m.wheels) {
        MeshBuilder wb;
        // The cylinder's axis runs along y; this turn lays it along x, the axle.
        wb.pushTransform(trs(w.part.position, w.part.rotation) * rotation(Vec3(0, 0, -90)));
        wb.color = palette::rubber;
        cylinder(wb, w.radius, -w.width * 0.5f, w.width * 0.5f, plain ? 8 : 12, plain ? 0.f : 0.04f);
        wb.color = palette::rimDark;
        // At width 0.22 the right disc spans 0.10 to 0.115 and the left one -0.12 to -0.105, so
        // either shows past the tyre's side at 0.11.
        float face = w.left ? -1.f : 1.f;
        cylinder(wb, w.radius * 0.6f, face * w.width * 0.5f - 0.01f, face * w.width * 0.5f + 0.005f, plain ? 6 : 10);
        out.appendToSlot(wb, 0);
    }
    for (auto& d : m.doors) copyPart(out, d.part, paint, plain);
    return out;
}

void setLamps(Object& vehicle, const VehicleModel& m, LampKind kind, bool on) {
    // Names link model and objects, so `m` must be the model the vehicle was assembled from; a
    // lamp not found is skipped.
    for (auto* l : m.lampsOf(kind))
        if (auto o = vehicle.findChild(l->part.name)) o->setActive(on);
}

}  // namespace hy::models
