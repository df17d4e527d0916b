#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace hy {

class Material;
using MaterialPtr = std::shared_ptr<Material>;

/// The ways a material can be drawn.
enum class ShaderKind {
    Lit,          ///< vertex colour × _Color × _MainTex, lit by the sun (with shadows), sky light and lamps
    Unlit,        ///< vertex colour × _Color × _MainTex, no light; fog still applies
    Transparent,  ///< as Lit, blended by alpha, drawn after opaque things, far to near
    Emissive,     ///< as Lit, plus _EmissionColor (lamps, screens, glowing signs)
    Sky,          ///< the sky gradient and clouds of the render settings
    Particles,    ///< unlit, alpha-blended, vertex colour × _Color × _MainTex; _Additive 1 adds instead
    Lines,        ///< unlit, alpha-blended lines and trails
};

/// Draw order bands: lower queues are drawn first. Queues from Transparent up are sorted far to near.
namespace renderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
}  // namespace renderQueue

/// A shader kind with named properties. Known names:
///   "_Color" (colour, white), "_MainTex" (texture, white), "_MainTex_ST" (vector: scale x y, offset z w),
///   "_EmissionColor" (colour, black), "_Glossiness" (float 0..1, highlight strength; paint uses it),
///   "_Cutoff" (float: texels with less alpha are dropped, 0 = off), "_Additive" (float, particles).
/// Other names are kept and can be read back but do not change the drawing.
/// Materials are shared through MaterialPtr; Renderer::material() gives an object its own copy.
class Material {
public:
    std::string name;
    ShaderKind shader = ShaderKind::Lit;
    int renderQueue = renderQueue::Geometry;
    /// Draws both faces (leaves, flat signs).
    bool doubleSided = false;

    explicit Material(std::string name = "Material", ShaderKind kind = ShaderKind::Lit);
    static MaterialPtr create(std::string name, ShaderKind kind = ShaderKind::Lit, Color color = {1, 1, 1, 1});
    /// Clear glass (windscreens, windows): lit, blended over what lies behind and drawn after opaque things,
    /// far to near. `tint` is multiplied with the vertex colours; its alpha is the opacity seen head-on,
    /// rising toward 1 at grazing angles and under the sun's highlight, whose sharpness `glossiness` sets.
    /// Vertex colour alpha multiplies the opacity (leave it 1, as the occlusion bake does for skipped slots).
    /// Glass casts no shadow.
    static MaterialPtr createGlass(std::string name, Color tint = {1, 1, 1, 0.45f}, float glossiness = 0.9f);
    /// A glowing marker (rings, outlines, spots on the ground): it draws in `glow` whatever the light, since only
    /// its glow colours it. Its base is black, so the sun and the sky add nothing: a lit base under the glow
    /// would be added to it and burn it white. Vertex colours make no difference to it.
    static MaterialPtr createGlow(std::string name, Color glow);
    /// A copy of every property; its name is the same (Renderer adds " (Instance)" to per-object copies).
    MaterialPtr clone() const;
    /// Takes the kind, queue and every property of `other`; keeps this material's name.
    void copyPropertiesFrom(const Material& other);

    /// Changes the kind, and the queue to that kind's default.
    void setShader(ShaderKind kind);

    void setFloat(const std::string& property, float value);
    float getFloat(const std::string& property) const;
    void setInt(const std::string& property, int value) { setFloat(property, float(value)); }
    int getInt(const std::string& property) const { return int(getFloat(property)); }
    void setColor(const std::string& property, Color value);
    Color getColor(const std::string& property) const;
    void setVector(const std::string& property, Vec4 value);
    Vec4 getVector(const std::string& property) const;
    void setTexture(const std::string& property, TexturePtr value);
    TexturePtr getTexture(const std::string& property) const;
    bool hasProperty(const std::string& property) const;

    /// Shorthands for "_Color" and "_MainTex".
    Color color() const { return getColor("_Color"); }
    void setColor(Color c) { setColor("_Color", c); }
    TexturePtr mainTexture() const { return getTexture("_MainTex"); }
    void setMainTexture(TexturePtr t) { setTexture("_MainTex", std::move(t)); }
    void setTextureScale(Vec2 s);
    void setTextureOffset(Vec2 o);

    /// Counts changes, for drawing.
    uint64_t version() const { return version_; }

private:
    std::map<std::string, float> floats_;
    std::map<std::string, Vec4> vectors_;  // colours are kept here too
    std::map<std::string, TexturePtr> textures_;
    uint64_t version_ = 1;
};

/// The default queue of a kind.
int defaultRenderQueue(ShaderKind kind);

}  // namespace hy
