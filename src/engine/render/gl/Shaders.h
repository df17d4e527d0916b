#pragma once
// The drawing's shader programs, built on demand from one source with switches. Not for use outside render,
// but for compileShader, which the UI's drawing shares.
#include <epoxy/gl.h>

#include <cstdint>
#include <string>

namespace hy::gl {

/// Switches of a shader variant.
enum VariantBit : uint32_t {
    Lit = 1u << 0,          ///< sun, sky light and lamps
    Shadows = 1u << 1,      ///< receives the sun's shadow
    Textured = 1u << 2,     ///< samples _MainTex
    Gloss = 1u << 3,        ///< per-pixel highlight
    Cutoff = 1u << 4,       ///< alpha test
    Emissive = 1u << 5,     ///< adds _EmissionColor
    Blended = 1u << 6,      ///< keeps alpha as opacity (transparent, particles, lines)
    Sky = 1u << 7,          ///< the sky gradient and clouds
    Depth = 1u << 8,        ///< shadow caster
    Blit = 1u << 9,         ///< textured full-screen copy
    Lamps = 1u << 10,       ///< point and spot lights nearby
    FaintGloss = 1u << 11,  ///< a faint, broad highlight worked out per vertex (matte surfaces)
    VertexHaze = 1u << 12,  ///< haze and the shadow map's coordinates per vertex (folded light, small triangles)
    Instanced = 1u << 13,   ///< one mesh at many places, each copy's pose and tint per instance
    SunDisc = 1u << 14,     ///< the sun's disc on the sky (with Sky), for the cells near the sun
};

/// Cells of the sky's grid across and up the picture.
constexpr int kSkyColumns = 32, kSkyRows = 18;

/// Uniform locations of a program (-1 when the variant has none).
struct Program {
    GLuint id = 0;
    GLint model = -1, normalMat = -1, viewProj = -1, camPos = -1, color = -1, texST = -1;
    GLint sunDir = -1, sunColor = -1, ambSky = -1, ambEq = -1, ambGround = -1;
    GLint lightCount = -1, lightPos = -1, lightColor = -1, lightDir = -1;
    GLint fog = -1, fogColor = -1, shadowMat = -1, shadowMap = -1, shadowStrength = -1, shadowOffset = -1,
          shadowBase = -1, shadowRot = -1;
    GLint tex = -1, emission = -1, cutoff = -1, gloss = -1;
    GLint skyTop = -1, skyHorizon = -1, skyGround = -1, cloudColor = -1, cloudCover = -1, clouds = -1, cloudOffset = -1,
          invViewProj = -1, sunNear = -1;
    uint64_t frameSet = 0;  ///< frame whose shared uniforms are set
    const void* cameraSet = nullptr;
};

/// The program for a variant, compiled the first time it is asked for; null when it does not compile.
Program* program(uint32_t variant);
void releasePrograms();
/// Deletes the programs of the variants that have any of `bits`; they compile again when next asked for.
void releasePrograms(uint32_t bits);
/// The last compile or link error, for the log.
const std::string& lastShaderError();

/// Compiles one stage of a shader in the current context. When it does not compile, the compiler's log goes
/// to `error`, the shader is deleted and 0 comes back.
GLuint compileShader(GLenum type, const char* src, std::string& error);

}  // namespace hy::gl
