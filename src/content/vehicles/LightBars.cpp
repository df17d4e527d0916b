/*
 * Builds a roof light bar as a child object of a vehicle and hooks it up to the vehicle's light
 * sets. The rail comes first, then the two rows of lamps, which are made while the siren
 * controller is being set up so that it holds references to them. The sound source and the entry
 * in `Customizations` follow, so that component has to be on the vehicle beforehand for the bar to
 * become selectable.
 */
#include "content/vehicles/LightBars.h"

#include <algorithm>
#include <string>

#include "content/models/Palette.h"
#include "content/models/kit/MeshBuilder.h"
#include "content/models/kit/Shapes.h"
#include "content/sounds/Attach.h"
#include "content/sounds/Sounds.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/menu/Customizations.h"
#include "game/vehicles/controllers/SirenController.h"

namespace hy::content {

namespace {

// Unlit lenses keep 30% of the colour and take scene light; lit lamps are brightened, clamped at 1
// and drawn unshaded. Amber green of 0.627 becomes about 0.19 when dark and 0.82 when lit.
MaterialPtr lampMaterial(Color c, bool lit) {
    if (!lit) {
        auto m = Material::create("LightBarLens", ShaderKind::Lit, Color(c.r * 0.3f, c.g * 0.3f, c.b * 0.3f, 1));
        m->setFloat("_Glossiness", 0.8f);
        return m;
    }
    auto m = Material::create("LightBarLamp", ShaderKind::Unlit,
                              Color(std::min(1.f, c.r * 1.15f + 0.1f), std::min(1.f, c.g * 1.15f + 0.1f),
                                    std::min(1.f, c.b * 1.15f + 0.1f), 1));
    return m;
}

Object& meshObject(Object& parent, const std::string& name, models::MeshBuilder& b, MaterialPtr m) {
    Object& o = Object::create(name, &parent);
    auto& r = o.add<MeshRenderer>();
    r.mesh = b.build(name);
    r.setSharedMaterial(std::move(m));
    return o;
}

/// One lamp: its lit look as child 0 and its unlit look as child 1, as the siren controller switches them.
Object& lamp(Object& bar, const std::string& name, Vec3 at, Vec3 size, Color c) {
    Object& o = Object::create(name, &bar);
    o.transform().setLocalPosition(at);
    models::MeshBuilder b;
    b.color = Color(1, 1, 1, 1);
    models::box(b, Vec3(0), size, std::min(size.y, size.z) * 0.3f);
    // Creation order sets the child index, so the lit look must be made before the unlit one. Both
    // are built from the same builder and match in shape.
    Object& lit = meshObject(o, "Lit", b, lampMaterial(c, true));
    Object& unlit = meshObject(o, "Unlit", b, lampMaterial(c, false));
    lit.setActive(false);
    (void)unlit;
    return o;
}

}  // namespace

Object& fitLightBar(Object& vehicle, Vec3 roof, const LightBarStyle& style) {
    auto look = vehicle.get<Customizations>();
    Object& bar = Object::create("LightBar", &vehicle);
    bar.transform().setLocalPosition(roof);

    // The base: a dark rail on two feet, the lamps set along its top.
    const float w = style.width, h = 0.17f, d = 0.32f;
    models::MeshBuilder base;
    // The rail's colour is in its mesh and its material stays white; the lamps do the reverse.
    base.color = palette::trimDark;
    models::box(base, {0, 0.05f, 0}, {w, 0.06f, d}, 0.02f);
    for (float sx : {-1.f, 1.f}) models::box(base, {sx * w * 0.38f, 0.015f, 0}, {0.12f, 0.03f, d * 0.8f}, 0.01f);
    auto rail = Material::create("LightBarBase", ShaderKind::Lit, Color(1, 1, 1, 1));
    rail->setFloat("_Glossiness", 0.35f);
    meshObject(bar, "Base", base, rail);

    auto& siren = bar.addWith<SirenController>([&](SirenController& s) {
        // At least one lamp per half, which also keeps the width division below from dividing by
        // zero.
        const int n = std::max(1, style.lampsPerHalf);
        // With width 1.3 and two lamps per half, each lamp is (0.65 - 0.09) / 2 = 0.28 wide, and
        // the centres lie 0.185 and 0.495 from the middle. Both lists run from the middle
        // outwards.
        const float gap = 0.03f, lampW = (w * 0.5f - gap * float(n + 1)) / float(n);
        for (int i = 0; i < n; ++i) {
            const float x = gap + lampW * 0.5f + float(i) * (lampW + gap);
            s.lights1.push_back(lamp(bar, "LampL" + std::to_string(i), {-x - gap * 0.5f, 0.08f + h * 0.5f, 0},
                                     {lampW, h, d * 0.9f}, style.first)
                                    .ref());
            s.lights2.push_back(lamp(bar, "LampR" + std::to_string(i), {x + gap * 0.5f, 0.08f + h * 0.5f, 0},
                                     {lampW, h, d * 0.9f}, style.second)
                                    .ref());
        }
        s.PoliceSiren = style.siren;
        // Dark until the driving starts and the HUD's button wakes it.
        s.play = false;
        // Work beacons turn slower than an emergency bar strobes.
        if (!style.siren) {
            s.flashInterval = 0.6f;
            s.flickerInterval = 0.3f;
        }
    });
    if (style.siren) sounds::addSource(bar, sounds::names::SirenLoop, 0.8f, false, 8, 220);
    siren.SirenAudio = bar.get<AudioSource>();

    // The light sets: none at 0, then each bar; a vehicle fitted with one runs it unless the garage says not.
    if (look) {
        // Only the first bar adds the empty set, so index 0 stays "no lights" and a second bar
        // lands at index 2.
        if (look->Lights.count() == 0) {
            Object& none = Object::create("NoLights", &vehicle);
            look->Lights.push_back(none.ref());
        }
        look->Lights.push_back(bar.ref());
        look->LightCustomization = true;
        look->ActivateLightsByDefault = true;
        look->lightsunlockedDefault = 1;
        // Applied last, once the new bar is in the list.
        look->setLights(look->SelectedLights);
    }
    return bar;
}

}  // namespace hy::content
