/*
 * Records which material slots of the vehicle's meshes use the body, window and back-body
 * materials, and then changes those slots on request. The search runs at most once, on the first
 * update, and is skipped in the main menu; calls made before it find no recorded slots. A slot is
 * the pair of entries at the same position in a renderer list and its index list, so the two lists
 * must grow together. Some methods write into the material already in a slot, while others put a
 * different material there.
 */
#include "game/menu/GetMeshRenderersWithMaterial.h"

#include <functional>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/levels/GameManager.h"
#include "game/menu/Customizations.h"
#include "game/menu/truckStats.h"
#include "game/openworld/openWorldMultiplayerManager.h"

using namespace hy;

namespace {
/// The slot's material when the renderer and the index are still good.
MaterialPtr slotOf(const Ref<MeshRenderer>& r, int i) {
    if (!r || i < 0) return nullptr;
    auto& list = r->materials();
    return size_t(i) < list.size() ? list[size_t(i)] : nullptr;
}

// Copies the values of m into the materials already in the slots, which keep their own material
// objects; setSlots replaces the object instead. A null source changes nothing.
void takeProperties(const List<Ref<MeshRenderer>>& renderers, const List<int>& indices, const MaterialPtr& m) {
    if (!m) return;
    auto fresh = m->clone();
    for (int k = 0; k < renderers.count() && k < indices.count(); ++k)
        if (auto slot = slotOf(renderers[size_t(k)], indices[size_t(k)])) slot->copyPropertiesFrom(*fresh);
}

void setSlots(const List<Ref<MeshRenderer>>& renderers, const List<int>& indices, const MaterialPtr& m) {
    for (int k = 0; k < renderers.count() && k < indices.count(); ++k) {
        auto r = renderers[size_t(k)];
        int i = indices[size_t(k)];
        if (!r || i < 0) continue;
        // Works on a copy of the whole list and hands it back with one entry changed, so the
        // renderer's other slots keep their materials.
        auto list = r->materials();
        if (size_t(i) >= list.size()) continue;
        list[size_t(i)] = m;
        r->setOwnMaterials(std::move(list));
    }
}
}  // namespace

bool GetMeshRenderersWithMaterial::ContainsMaterial(const Material* material, const std::string& name) {
    // This is a substring test, so "Paint" also fits "PaintRed (Instance)". Material names that
    // contain one another therefore count as matches.
    return material && material->name.find(name) != std::string::npos;
}

void GetMeshRenderersWithMaterial::onEnable() {
    _truckstats = object().get<truckStats>();
    if (auto gm = GameManager::instance) _openWorldMultiplayerManager = gm->object().get<openWorldMultiplayerManager>();
    if (test && GameManager::instance) ReplaceBodyMaterial(GameManager::instance->_damagedmaterial);
    if (testreplacewithorg && _truckstats && !_truckstats->ChangeableMainBody.empty())
        ReplaceBodyMaterial(_truckstats->ChangeableMainBody[0]);
}

void GetMeshRenderersWithMaterial::onUpdate() {
    if (searched_) return;
    // Set before the scene test, so a vehicle whose first update comes in the main menu does not
    // search later either.
    searched_ = true;
    auto* s = scenes::active();
    if (s && s->name == "MainMenu") return;
    findSlots();
}

void GetMeshRenderersWithMaterial::findSlots() {
    if (!_truckstats) _truckstats = object().get<truckStats>();
    if (!_truckstats) return;
    // With nameEndsWithInstance set, a material named "Paint" is looked for as "Paint (Instance)",
    // otherwise as "Paint".
    const std::string suffix = nameEndsWithInstance ? " (Instance)" : "";
    auto& st = *_truckstats;
    if (!st.ChangeableMainBody.empty() && st.ChangeableMainBody[0])
        targetBodyName = st.ChangeableMainBody[0]->name + suffix;
    if (!st.ChangeableWindows.empty() && st.ChangeableWindows[0])
        targetWindowName = st.ChangeableWindows[0]->name + suffix;
    // The flag keeps the initial value of targetOtherBodyName from being searched for when the
    // vehicle has no back material.
    const bool hasBack = !st.truckBackMaterial.empty() && st.truckBackMaterial[0];
    if (hasBack) targetOtherBodyName = st.truckBackMaterial[0]->name + suffix;

    // A named std::function lets the lambda call itself for the children.
    std::function<void(Object&)> visit = [&](Object& o) {
        if (auto r = o.get<MeshRenderer>()) {
            // This choice must agree with the suffix above: the suffixed names are looked for in
            // materials(), the plain ones in sharedMaterials().
            const auto& list = nameEndsWithInstance ? r->materials() : r->sharedMaterials();
            for (size_t i = 0; i < list.size(); ++i) {
                const Material* m = list[i].get();
                // The order of the tests decides when a name fits more than one target: body comes
                // first, then window, then back body. A slot is therefore entered in one list
                // only.
                if (ContainsMaterial(m, targetBodyName)) {
                    meshRenderersWithBody.push_back(r);
                    indicesWithBody.push_back(int(i));
                } else if (ContainsMaterial(m, targetWindowName)) {
                    meshRenderersWithWindows.push_back(r);
                    indicesWithWindows.push_back(int(i));
                } else if (hasBack && ContainsMaterial(m, targetOtherBodyName)) {
                    meshRenderersWithOtherBody.push_back(r);
                    indicesWithOtherBody.push_back(int(i));
                }
            }
        }
        for (int c = 0; c < o.childCount(); ++c)
            if (auto child = o.child(c)) visit(*child);
    };
    visit(object());
}

void GetMeshRenderersWithMaterial::ReplaceBodyMaterial(const MaterialPtr& material) {
    takeProperties(meshRenderersWithBody, indicesWithBody, material);
}

void GetMeshRenderersWithMaterial::ReplaceOtherBodyMaterial(const MaterialPtr& material) {
    takeProperties(meshRenderersWithOtherBody, indicesWithOtherBody, material);
}

void GetMeshRenderersWithMaterial::ReplaceWindowMaterial(const MaterialPtr& material) {
    setSlots(meshRenderersWithWindows, indicesWithWindows, material);
}

void GetMeshRenderersWithMaterial::ApplyGhostCarMaterial(bool ghost) {
    if (!_truckstats) return;
    auto& st = *_truckstats;
    const bool hasBack = !st.truckBackMaterial.empty() && st.truckBackMaterial[0];
    if (ghost) {
        auto reg = _openWorldMultiplayerManager;
        // Tested before the first slot is touched, so without a ghost material the vehicle keeps
        // its whole look.
        if (!reg || !reg->GhostMaterial) return;
        setSlots(meshRenderersWithBody, indicesWithBody, reg->GhostMaterial);
        setSlots(meshRenderersWithWindows, indicesWithWindows, reg->GhostMaterial);
        if (hasBack) setSlots(meshRenderersWithOtherBody, indicesWithOtherBody, reg->GhostMaterial);
        return;
    }
    // The way back works because slots were recorded by position; a search by name would no longer
    // find them under the ghost material. The first material of each kind is put in.
    if (!st.ChangeableMainBody.empty()) setSlots(meshRenderersWithBody, indicesWithBody, st.ChangeableMainBody[0]);
    if (!st.ChangeableWindows.empty()) setSlots(meshRenderersWithWindows, indicesWithWindows, st.ChangeableWindows[0]);
    if (hasBack) setSlots(meshRenderersWithOtherBody, indicesWithOtherBody, st.truckBackMaterial[0]);
}

void GetMeshRenderersWithMaterial::MultiplayerBodyColorAssign(int bodyColorId, int DecalId) {
    auto c = object().get<Customizations>();
    if (!c || !_truckstats) return;
    auto& st = *_truckstats;
    auto eachBody = [&](const std::function<void(Material&)>& fn) {
        for (int k = 0; k < meshRenderersWithBody.count() && k < indicesWithBody.count(); ++k)
            if (auto slot = slotOf(meshRenderersWithBody[size_t(k)], indicesWithBody[size_t(k)])) fn(*slot);
    };
    // Decal 0 stands for plain paint, and only then does the colour index count. For other decals
    // the body turns white and the colour index is ignored.
    if (DecalId == 0) {
        // A received index is used only when it is in range.
        if (bodyColorId < 0 || size_t(bodyColorId) >= c->BodyColors.size()) return;
        const Color colour = c->BodyColors[size_t(bodyColorId)];
        // A vehicle without decals gets a null texture here, which is then set on its body slots.
        TexturePtr decal = c->hasDecals && !c->Decals.empty() ? c->Decals[0] : nullptr;
        eachBody([&](Material& m) {
            m.setColor(colour);
            m.setMainTexture(decal);
        });
        // The vehicle's own body material takes the colour too, because
        // ApplyGhostCarMaterial(false) puts that material back into the slots.
        if (!st.ChangeableMainBody.empty() && st.ChangeableMainBody[0]) st.ChangeableMainBody[0]->setColor(colour);
        return;
    }
    if (!c->hasDecals || DecalId < 0 || size_t(DecalId) >= c->Decals.size()) return;
    TexturePtr decal = c->Decals[size_t(DecalId)];
    eachBody([&](Material& m) {
        m.setColor(Color(1, 1, 1, 1));
        m.setMainTexture(decal);
    });
    if (!st.ChangeableMainBody.empty() && st.ChangeableMainBody[0]) st.ChangeableMainBody[0]->setMainTexture(decal);
}

void GetMeshRenderersWithMaterial::MultiplayerWindowColorAssign(int windowColorId) {
    auto c = object().get<Customizations>();
    // With 4 window colours the ids 0 to 3 are used, and any other id leaves the windows as they
    // are.
    if (!c || windowColorId < 0 || size_t(windowColorId) >= c->WindowColors.size()) return;
    const Color colour = c->WindowColors[size_t(windowColorId)];
    for (int k = 0; k < meshRenderersWithWindows.count() && k < indicesWithWindows.count(); ++k)
        if (auto slot = slotOf(meshRenderersWithWindows[size_t(k)], indicesWithWindows[size_t(k)]))
            slot->setColor(colour);
}
