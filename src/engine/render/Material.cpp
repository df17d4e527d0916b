/*
 * Stores a material's properties by name in three maps, one each for floats, vectors and textures,
 * with colours kept among the vectors. Getters fall back to a default when a name was not set and
 * never insert it. The setters here raise version_, which is how drawing can notice a change;
 * writing the public fields directly does not.
 */
#include "engine/render/Material.h"

namespace hy {

int defaultRenderQueue(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Sky:
            return renderQueue::Background;
        case ShaderKind::Transparent:
        case ShaderKind::Particles:
        case ShaderKind::Lines:
            return renderQueue::Transparent;
        default:
            return renderQueue::Geometry;
    }
}

Material::Material(std::string n, ShaderKind kind)
    : name(std::move(n)), shader(kind), renderQueue(defaultRenderQueue(kind)) {}

// The colour goes through the setter, so a material made here starts at version 2 rather than 1.
MaterialPtr Material::create(std::string n, ShaderKind kind, Color color) {
    auto m = std::make_shared<Material>(std::move(n), kind);
    m->setColor("_Color", color);
    return m;
}

MaterialPtr Material::createGlass(std::string n, Color tint, float glossiness) {
    auto m = create(std::move(n), ShaderKind::Transparent, tint);
    m->setFloat("_Glossiness", glossiness);
    return m;
}

MaterialPtr Material::createGlow(std::string n, Color glow) {
    auto m = create(std::move(n), ShaderKind::Emissive, Color(0, 0, 0, 1));
    m->setColor("_EmissionColor", glow);
    return m;
}

// The property maps are copied but the textures in them stay shared. The copy counts its own
// changes from 1, so versions of two materials say nothing about each other.
MaterialPtr Material::clone() const {
    auto m = std::make_shared<Material>(*this);
    m->version_ = 1;
    return m;
}

void Material::copyPropertiesFrom(const Material& other) {
    // Copying onto itself would change nothing, so the version is left alone too.
    if (&other == this) return;
    shader = other.shader;
    renderQueue = other.renderQueue;
    doubleSided = other.doubleSided;
    floats_ = other.floats_;
    vectors_ = other.vectors_;
    textures_ = other.textures_;
    ++version_;
}

void Material::setShader(ShaderKind kind) {
    shader = kind;
    // This replaces a queue set by hand, so a custom queue has to be assigned after the kind.
    renderQueue = defaultRenderQueue(kind);
    ++version_;
}

void Material::setFloat(const std::string& p, float v) {
    floats_[p] = v;
    ++version_;
}
float Material::getFloat(const std::string& p) const {
    auto it = floats_.find(p);
    return it == floats_.end() ? 0.f : it->second;
}
void Material::setColor(const std::string& p, Color c) { setVector(p, c.vec()); }
Color Material::getColor(const std::string& p) const {
    auto it = vectors_.find(p);
    if (it != vectors_.end()) return {it->second.x, it->second.y, it->second.z, it->second.w};
    if (p == "_EmissionColor") return {0, 0, 0, 1};
    return {1, 1, 1, 1};
}
void Material::setVector(const std::string& p, Vec4 v) {
    vectors_[p] = v;
    ++version_;
}
Vec4 Material::getVector(const std::string& p) const {
    auto it = vectors_.find(p);
    if (it != vectors_.end()) return it->second;
    // Scale 1 and offset 0 leave the uvs as they are; a zero default would collapse them to a
    // single point.
    if (p == "_MainTex_ST") return {1, 1, 0, 0};
    return Vec4(0);
}
void Material::setTexture(const std::string& p, TexturePtr t) {
    // A null texture is stored as an entry, so hasProperty() is then true although getTexture()
    // returns null.
    textures_[p] = std::move(t);
    ++version_;
}
TexturePtr Material::getTexture(const std::string& p) const {
    auto it = textures_.find(p);
    return it == textures_.end() ? nullptr : it->second;
}
bool Material::hasProperty(const std::string& p) const {
    return floats_.count(p) || vectors_.count(p) || textures_.count(p);
}
void Material::setTextureScale(Vec2 s) {
    // Reading the whole vector first keeps the offset: on a fresh material a scale of (2, 3)
    // stores (2, 3, 0, 0).
    Vec4 st = getVector("_MainTex_ST");
    setVector("_MainTex_ST", {s.x, s.y, st.z, st.w});
}
void Material::setTextureOffset(Vec2 o) {
    Vec4 st = getVector("_MainTex_ST");
    setVector("_MainTex_ST", {st.x, st.y, o.x, o.y});
}

}  // namespace hy
