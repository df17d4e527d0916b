/*
 * Alters what renderers show at run time by editing their materials and textures. Swapping,
 * stepping, cross-fading and highlighting save the earlier state first and put it back when the
 * object is disabled, the player leaves or the ray misses, so the saving step must run before the
 * restoring one. Wiping and cross-fading mix pixels one by one into a new texture and hand that to
 * the material. The scrolling components share scrollMaterial and differ in when they call it and
 * on which material.
 */
#include "game/levels/helpers/TextureEffects.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Ray.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"

using namespace hy;

namespace {
// Tiling sits in x and y, offset in z and w.
Vec4 st(const Material& m) { return m.getVector("_MainTex_ST"); }
}  // namespace

// ---- Swapped textures ------------------------------------------------------------------------------------

void ChangeTexturesOnEnable::onEnable() {
    // The saved values share their index with OrgMaterial, so the list must keep its order between
    // enabling and disabling. Empty entries hold their place and are skipped both times.
    const size_t n = OrgMaterial.size();
    orgTrackTexture.resize(n);
    orgXTiling.resize(n);
    orgYTiling.resize(n);
    orgColor.resize(n);
    for (size_t i = 0; i < n; ++i) {
        auto& m = OrgMaterial[i];
        if (!m) continue;
        orgTrackTexture[i] = m->mainTexture();
        orgXTiling[i] = st(*m).x;
        orgYTiling[i] = st(*m).y;
        orgColor[i] = m->color();
        // A material without a matching new texture keeps its own, yet its tiling and colour are
        // still reset.
        if (i < NewTrackTexture.size()) m->setMainTexture(NewTrackTexture[i]);
        m->setTextureScale({1, 1});
        m->setColor(Color(1, 1, 1, 1));
    }
}

void ChangeTexturesOnEnable::onDisable() {
    // The saved values stay in place, so a second run, as when quitting follows disabling, writes
    // the same state again. The second bound covers entries added after the save.
    for (size_t i = 0; i < OrgMaterial.size() && i < orgTrackTexture.size(); ++i) {
        auto& m = OrgMaterial[i];
        if (!m) continue;
        m->setMainTexture(orgTrackTexture[i]);
        m->setTextureScale({orgXTiling[i], orgYTiling[i]});
        m->setColor(orgColor[i]);
    }
}

// ---- Stepped offsets -------------------------------------------------------------------------------------

void MovingTextureWithInterval::onEnable() {
    initialOffsets.clear();
    // An empty entry gets a zero offset as filler, which keeps the indexes aligned with materials
    // for onDisable.
    for (auto& m : materials) initialOffsets.push_back(m ? Vec2(st(*m).z, st(*m).w) : Vec2(0));
    // Only the last material's vertical offset is kept, and ChangeOffset compares all the
    // materials with it.
    if (!materials.empty() && materials.back()) lastTextureOffset = st(*materials.back()).w;
    invokeRepeating(&MovingTextureWithInterval::ChangeOffset, changeInterval, changeInterval);
}

void MovingTextureWithInterval::ChangeOffset() {
    for (auto& m : materials) {
        if (!m) continue;
        const float y = st(*m).w;
        // The comparison is exact, and the horizontal offset becomes 0 either way. With 0.2 saved
        // and the default step, a material at 0.5 moves to 0.41, while one at exactly 0.2 goes to
        // 0.
        m->setTextureOffset(y != lastTextureOffset ? Vec2(0, y + VerticalOffset) : Vec2(0, 0));
    }
}

void MovingTextureWithInterval::onDisable() {
    // Without the cancel, a later step could overwrite the offsets restored here.
    cancelInvoke(&MovingTextureWithInterval::ChangeOffset);
    for (size_t i = 0; i < materials.size() && i < initialOffsets.size(); ++i)
        if (materials[i]) materials[i]->setTextureOffset(initialOffsets[i]);
}

// ---- Scrolling -------------------------------------------------------------------------------------------

void ScrollingTextures::scrollMaterial(int index) {
    if (!scroll) return;
    auto r = object().get<Renderer>();
    if (!r) return;
    const auto& ms = r->materials();
    if (index < 0 || size_t(index) >= ms.size() || !ms[size_t(index)]) return;
    const float t = float(time::time());
    // The offset comes from the total time, not from a running sum: 10 seconds at 0.25 give 2.5.
    // After a pause through `scroll` the texture therefore jumps to where it would have been
    // without the pause.
    ms[size_t(index)]->setTextureOffset({t * horizontalScrollSpeed, t * verticalScrollSpeed});
}

void ScrollingTextures::onLateUpdate() { scrollMaterial(0); }
void ScrollingTextures_Modified::onLateUpdate() { scrollMaterial(matNumber); }

// ---- Wiping clean ----------------------------------------------------------------------------------------

int TextureMasking::maskIndex(float u, float v, int width, int height) {
    // u or v of exactly 1 would fall one past the last column or row.
    const int x = std::clamp(int(u * float(width)), 0, width - 1);
    // In a mask 4 wide and 2 high, u = 1 and v = 0.5 give x = 3 after the clamp and y = 1, so the
    // index is 3 + 1 × 4 = 7.
    const int y = std::clamp(int(v * float(height)), 0, height - 1);
    return x + y * width;
}

std::shared_ptr<Texture> TextureMasking::CombineTextures(const Texture& dirty, const Texture& clean,
                                                         const Texture& mask) {
    // The dirty texture sets the size. The other two are read at the same pixel coordinates
    // without scaling, so all three should have equal dimensions.
    const int w = dirty.width(), h = dirty.height();
    auto out = Texture::create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float m = std::clamp(mask.getPixel(x, y).r, 0.f, 1.f);
            const Color d = dirty.getPixel(x, y), c = clean.getPixel(x, y);
            out->setPixel(x, y, lerp(d, c, m));
        }
    out->apply();
    return out;
}

void TextureMasking::onStart() {
    material = Material::create("TextureMasking", ShaderKind::Lit);
    // The mask is not applied yet, so marks already in it appear at the first wipe.
    material->setMainTexture(dirtyTexture);
    if (auto r = object().get<Renderer>()) r->setSharedMaterial(material);
}

void TextureMasking::onUpdate() {
    if (!input::mouseButton(0) || !dirtyTexture || !cleanTexture || !maskTexture) return;
    auto cam = Camera::main();
    if (!cam) return;
    const Ray ray = cam->screenPointToRay(input::mousePosition());
    RaycastHit hit;
    if (!physics::raycast(ray.origin, ray.direction, hit) || hit.object() != &object()) return;
    // The surface's texture coordinates from the hit on its local box (a flat cloth or panel).
    auto collider = hit.collider;
    const Bounds b = collider ? collider->bounds() : Bounds{};
    // The floor of 1e-4 avoids a division by zero along the thin side of a flat box.
    const Vec3 local = b.extents.x > 0 ? (hit.point - b.min()) / glm::max(b.size(), Vec3(1e-4f)) : Vec3(0);
    // v follows y on a box that is taller than deep, and z on one that lies flat.
    const float u = std::clamp(local.x, 0.f, 1.f),
                v = std::clamp(b.size().y > b.size().z ? local.y : local.z, 0.f, 1.f);
    const int w = maskTexture->width(), h = maskTexture->height();
    const int k = maskIndex(u, v, w, h);
    // The mask itself is changed, so wiped pixels add up over the frames. Index 7 in a mask 4 wide
    // splits back into column 3, row 1.
    maskTexture->setPixel(k % w, k / w, Color(1, 1, 1, 1));
    maskTexture->apply();
    // The whole texture is rebuilt in each frame with a hit, so the cost grows with the size of
    // the dirty texture.
    material->setMainTexture(CombineTextures(*dirtyTexture, *cleanTexture, *maskTexture));
}

// ---- Cross-fade area -------------------------------------------------------------------------------------

std::shared_ptr<Texture> CStwo::LerpTexture(const Texture& start, const Texture& end, float t) {
    t = std::clamp(t, 0.f, 1.f);
    const int w = start.width(), h = start.height();
    const int ew = std::max(1, end.width()), eh = std::max(1, end.height());
    auto out = Texture::create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color a = start.getPixel(x, y), b = end.getPixel(std::min(x, ew - 1), std::min(y, eh - 1));
            out->setPixel(x, y, lerp(a, b, t));
        }
    out->apply();
    return out;
}

void CStwo::onStart() {
    renderer = object().get<Renderer>();
    if (renderer && renderer->sharedMaterial()) originalTexture = renderer->material()->getTexture("_MainTex");
    // Replaced in onTriggerEnter before onUpdate first uses it.
    textureChangeInterval = 1.f / float(std::max(1, maxCallsPerSecond));
}

void CStwo::onTriggerEnter(Collider& other) {
    if (!other.object().hasTag("Player")) return;
    isInTrigger = true;
    transitionTime = changeDuration;
    // The steps are spread over the whole fade: with the defaults, 5 / 10 gives one every 0.5
    // seconds.
    textureChangeInterval = changeDuration / float(std::max(1, maxCallsPerSecond));
}

void CStwo::onUpdate() {
    if (!isInTrigger) return;
    transitionTimer += time::deltaTime();
    callTimer += time::deltaTime();
    // A blend visits every pixel, hence the interval. It starts from originalTexture and not from
    // the last result, so steps do not compound: 2.5 seconds into a 5-second fade, t is 0.5.
    if (callTimer >= textureChangeInterval) {
        log::info("Changing");
        callTimer = 0;
        if (renderer && originalTexture && targetTexture)
            renderer->material()->setTexture("_MainTex",
                                             LerpTexture(*originalTexture, *targetTexture,
                                                         transitionTime > 0 ? transitionTimer / transitionTime : 1));
    }
    // The flag is cleared although the player may still be inside. That stops the updates, and the
    // texture stays as last set until onTriggerExit.
    if (transitionTimer >= transitionTime) {
        transitionTimer = 0;
        isInTrigger = false;
    }
}

void CStwo::onTriggerExit(Collider& other) {
    if (!other.object().hasTag("Player")) return;
    // onTriggerEnter does not reset this timer, so a fade cut short has to be zeroed here to start
    // from the beginning next time.
    transitionTimer = 0;
    if (renderer) renderer->material()->setTexture("_MainTex", originalTexture);
    isInTrigger = false;
}

// ---- Highlight along a ray -------------------------------------------------------------------------------

void ViewVisibility::onStart() {
    instance = this;
    if (auto r = object().get<Renderer>()) originalMaterial = r->sharedMaterial();
}

void ViewVisibility::onUpdate() {
    if (!startRaycasting) return;
    const Vec3 from = transform().position(), along = transform().forward();
    RaycastHit hit;
    if (physics::raycast(from, along, hit, 1e30f, layerMask)) {
        Object* o = hit.object();
        auto r = o ? o->get<Renderer>() : Ref<Renderer>();
        // Without this test, an object that stays in the ray would have newMaterial saved as its
        // original.
        if (r && r->sharedMaterial() != newMaterial) {
            lastHit = hit;
            originalMaterial = r->sharedMaterial();
            r->setSharedMaterial(newMaterial);
        }
        // A hit on an object without a renderer ends here too, and leaves the current highlight as
        // it is.
        return;
    }
    if (lastHit.collider) {
        if (auto r = lastHit.collider->object().get<Renderer>()) r->setSharedMaterial(originalMaterial);
        // An empty hit marks that nothing is left to restore, so the following misses do nothing.
        lastHit = {};
    }
}
