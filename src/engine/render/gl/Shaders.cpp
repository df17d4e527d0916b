/*
 * Builds OpenGL ES 3 programs on demand from one vertex and one fragment source, with a bit mask
 * choosing the parts that are compiled in. A request first reduces the mask to the variant that is
 * really needed, then looks it up in a cache. On a miss it writes a header of #defines, compiles
 * both stages, links them, records the uniform locations and assigns the texture units. A failure
 * is cached as null, so that a broken variant is compiled and logged once until it is released.
 * The GL calls need a current context, and nothing here locks the cache.
 */
#include "engine/render/gl/Shaders.h"

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Log.h"

namespace hy::gl {

namespace {

// One source for every variant; the switches above become #defines. Light is worked out per vertex
// (pixels cost more than vertices on a software renderer); the shadow test, texture and highlight are
// per pixel.
const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;

uniform mat4 uModel;
uniform mat3 uNormalMat;
#ifdef INSTANCED
// Each copy's pose (its rows, the mesh's unpacking included) and a tint of its colours: the same mesh drawn at
// many places in one draw.
layout(location = 4) in vec4 aCopyX;
layout(location = 5) in vec4 aCopyY;
layout(location = 6) in vec4 aCopyZ;
layout(location = 7) in vec4 aTint;
vec4 local() {
    vec4 p = vec4(aPos, 1.0);
    return vec4(dot(aCopyX, p), dot(aCopyY, p), dot(aCopyZ, p), 1.0);
}
vec3 localNormal() { return vec3(dot(aCopyX.xyz, aNormal), dot(aCopyY.xyz, aNormal), dot(aCopyZ.xyz, aNormal)); }
vec4 localColor() { return vec4(aColor.rgb * aTint.rgb, aColor.a); }
#else
vec4 local() { return vec4(aPos, 1.0); }
vec3 localNormal() { return aNormal; }
vec4 localColor() { return aColor; }
#endif
uniform mat4 uViewProj;
uniform vec3 uCamPos;
uniform vec4 uColor;
uniform vec4 uTexST;
#ifdef LIT
uniform vec3 uSunDir;
uniform vec3 uAmbSky;
uniform vec3 uAmbEq;
uniform vec3 uAmbGround;
// Sky light on a surface facing n: from the sky above, the horizon and the ground below. A surface turned
// from the sun also takes what the sunlit ground and walls throw back, so that the shade reads as shade
// and not as black; a surface the sun reaches takes none of it, and looks as it did.
vec3 skyLight(vec3 n) {
    vec3 amb = n.y >= 0.0 ? mix(uAmbEq, uAmbSky, n.y) : mix(uAmbEq, uAmbGround, -n.y);
    return amb + uAmbEq * (0.5 * max(dot(n, uSunDir), 0.0));
}
#endif
#ifdef SHADOWS
// The shadow map's coordinates follow from the corners: its projection is affine, so that they are exact
// wherever a pixel lies between them.
uniform vec3 uShadowBase;  // the camera's place in the shadow map
uniform mat3 uShadowRot;
uniform float uShadowOffset;
out vec3 vShadowCoord;
#endif

#ifdef SKY
// A grid of SKY_COLUMNS x SKY_ROWS cells over the far plane, two triangles each. Its corners work out the
// gradient, the sun's glow and where the clouds are; a pixel looks the clouds up and adds the sun's disc
// only near the sun.
uniform mat4 uInvViewProj;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
uniform vec2 uCloudOffset;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out vec3 vDir;
out vec4 vSky;    // the gradient and glow, and the sun's cosine in w
out vec3 vCloud;  // where the clouds are looked up, and how much they show
void main() {
    int cell = gl_VertexID / 6, corner = gl_VertexID - cell * 6;
    ivec2 at = ivec2(cell % SKY_COLUMNS, cell / SKY_COLUMNS);
    at += corner == 1 || corner == 2 || corner == 4 ? ivec2(1, 0) : ivec2(0);
    at += corner == 2 || corner == 4 || corner == 5 ? ivec2(0, 1) : ivec2(0);
    vec2 p = vec2(at) / vec2(SKY_COLUMNS, SKY_ROWS) * 2.0 - 1.0;
    vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
    vDir = far.xyz / far.w - uCamPos;
    vec3 d = normalize(vDir);
    float y = d.y;
    vec3 sky = y >= 0.0 ? mix(uSkyHorizon, uSkyTop, pow(y, 0.55)) : mix(uSkyHorizon, uSkyGround, min(-y * 6.0, 1.0));
    // The sun's glow, s^12.
    float s = max(dot(d, -uSunDir), 0.0);
    float s4 = s * s;
    s4 *= s4;
    vSky = vec4(sky + uSunColor * (s4 * s4 * s4 * 0.18), s);
    float up = max(y, 0.01);
    vCloud = vec3(d.xz / (up + 0.08) * 0.11 + uCloudOffset, y > 0.01 ? smoothstep(0.01, 0.3, y) : 0.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
#elif defined(BLIT)
out vec2 vUV;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
#elif defined(DEPTH)
void main() { gl_Position = uViewProj * (uModel * local()); }
#elif defined(FOLDED)
// A lit, untextured, opaque surface with no lamps and no sharp highlight: its colour is worked out at the
// corners as the light in shade and the light the sun adds, so that a pixel only looks up the shadow,
// adds the two and hazes.
uniform vec3 uSunColor;
#ifdef EMISSIVE
uniform vec3 uEmission;
#endif
#ifdef FAINT_GLOSS
uniform float uGloss;
#endif
#ifdef VERTEX_HAZE
// Haze follows from the corners where triangles are small beside its depth, so that a pixel only adds the
// shade and the sunlight.
uniform vec2 uFog;
uniform vec3 uFogColor;
#else
out vec3 vFromCam;
#endif
#ifdef SHADOWS
out vec3 vShade;  // the colour in shade
out vec3 vSun;    // what the sun adds where it reaches
#else
// With no shadow the sun reaches everywhere: the shade and the sunlight add up at the corners, and the
// rasterizer carries one colour in place of two.
out vec3 vLit;
#endif
void main() {
    vec4 world = uModel * local();
    gl_Position = uViewProj * world;
    vec3 fromCam = world.xyz - uCamPos;
#ifndef VERTEX_HAZE
    vFromCam = fromCam;
#endif
    vec4 color = localColor();
    vec3 c = color.rgb * uColor.rgb;
    vec3 n = normalize(uNormalMat * localNormal());
    vec3 amb = skyLight(n);
    amb *= color.a;  // baked occlusion
    float ndl = max(dot(n, -uSunDir), 0.0);
    vec3 shade = c * amb;
    vec3 sun = c * uSunColor * ndl;
#ifdef FAINT_GLOSS
    vec3 v = normalize(-fromCam);
    vec3 h = normalize(v - uSunDir);
    float specular = pow(max(dot(n, h), 0.0), mix(16.0, 160.0, uGloss)) * uGloss * 1.6;
    sun += uSunColor * (specular * min(ndl * 8.0, 1.0));
    shade += uAmbSky * (pow(1.0 - max(dot(n, v), 0.0), 4.0) * uGloss * 0.35);
#endif
#ifdef EMISSIVE
    shade += uEmission;
#endif
#ifdef VERTEX_HAZE
    float f = clamp((length(fromCam) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    f *= 2.0 - f;
    shade = mix(shade, uFogColor, f);
    sun *= 1.0 - f;
#endif
#ifdef SHADOWS
    vShadowCoord = uShadowBase + uShadowRot * fromCam - vec3(0.0, 0.0, uShadowOffset);
    vShade = shade;
    vSun = sun;
#else
    vLit = shade + sun;
#endif
}
#else
out vec4 vColor;
out vec3 vFromCam;
#ifdef TEXTURED
out vec2 vUV;
#endif
#ifdef LIT
out vec4 vLight;  // sky light, and the sun's cosine in w
#if defined(LAMPS) || defined(GLOSS)
out vec3 vNormal;
#endif
#ifdef FAINT_GLOSS
uniform float uGloss;
out vec2 vSpecular;  // the sun's highlight (shadowed per pixel) and the rim of sky light
#endif
#endif
void main() {
    vec4 world = uModel * local();
    gl_Position = uViewProj * world;
    vColor = localColor() * uColor;
    vFromCam = world.xyz - uCamPos;
#ifdef SHADOWS
    vShadowCoord = uShadowBase + uShadowRot * vFromCam - vec3(0.0, 0.0, uShadowOffset);
#endif
#ifdef TEXTURED
    vUV = aUV * uTexST.xy + uTexST.zw;
#endif
#ifdef LIT
    vec3 n = normalize(uNormalMat * localNormal());
    vec3 amb = skyLight(n);
#ifndef BLENDED
    amb *= localColor().a;  // baked occlusion
    vColor.a = uColor.a;
#endif
    vLight = vec4(amb, max(dot(n, -uSunDir), 0.0));
#if defined(LAMPS) || defined(GLOSS)
    vNormal = n;
#endif
#ifdef FAINT_GLOSS
    // A faint highlight is broad enough to follow from the corners, as the light does.
    vec3 v = normalize(-vFromCam);
    vec3 h = normalize(v - uSunDir);
    float ndl = vLight.w;
    float specular = pow(max(dot(n, h), 0.0), mix(16.0, 160.0, uGloss)) * uGloss * 1.6;
    vSpecular = vec2(specular * min(ndl * 8.0, 1.0), pow(1.0 - max(dot(n, v), 0.0), 4.0) * uGloss * 0.35);
#endif
#endif
}
#endif
)";

// Sky light and the sun's angle are worked out per vertex; the shadow test, haze, lamps and highlights per
// pixel. The software renderer runs vertex shaders on one core and pixels on all of them, so each stage
// does only what must be there. Pixels work in full precision, as the header sets: the software renderer
// has no faster half precision, and rounds every medium-precision value to it and back.
const char* kFragment = R"(
out vec4 fragColor;
#ifndef VERTEX_HAZE
uniform vec3 uFogColor;
uniform vec2 uFog;
#endif
#ifdef SHADOWS
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowStrength;
in vec3 vShadowCoord;
// How much of the sun reaches the pixel.
float sunReach() {
    vec3 sc = vShadowCoord;
    return sc == clamp(sc, 0.0, 1.0) ? mix(1.0, texture(uShadowMap, sc), uShadowStrength) : 1.0;
}
#endif

#ifdef SKY
in vec4 vSky;
in vec3 vCloud;
uniform vec3 uCloudColor;
uniform float uCloudCover;
uniform sampler2D uClouds;
#ifdef SUN_DISC
// Only the cells near the sun are drawn with the disc: the software renderer works out both sides of a branch.
in vec3 vDir;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uSunNear;  // the least cosine to the sun, at the grid's corners, of a pixel the disc reaches
#endif
void main() {
    vec3 sky = vSky.rgb;
#ifdef SUN_DISC
    if (vSky.w > uSunNear) {
        // The sun's disc, s^900, without a logarithm: near the sun log2(s) is (s - 1) / ln 2.
        float s = max(dot(normalize(vDir), -uSunDir), 0.0);
        sky += uSunColor * (exp2(min((s - 1.0) * 1298.4, 0.0)) * 3.0);
    }
#endif
    float n = texture(uClouds, vCloud.xy).r;
    float c = smoothstep(1.0 - uCloudCover - 0.08, 1.0 - uCloudCover + 0.22, n) * vCloud.z;
    vec3 cloud = uCloudColor * (0.78 + 0.22 * n);
    fragColor = vec4(mix(sky, cloud, c * 0.9), 1.0);
}
#elif defined(BLIT)
in vec2 vUV;
uniform sampler2D uTex;
void main() { fragColor = texture(uTex, vUV); }
#elif defined(DEPTH)
void main() { fragColor = vec4(1.0); }
#elif defined(FOLDED) && defined(VERTEX_HAZE)
#ifdef SHADOWS
in vec3 vShade;
in vec3 vSun;
void main() { fragColor = vec4(vShade + vSun * sunReach(), 1.0); }
#else
in vec3 vLit;
void main() { fragColor = vec4(vLit, 1.0); }
#endif
#elif defined(FOLDED)
#ifdef SHADOWS
in vec3 vShade;
in vec3 vSun;
#else
in vec3 vLit;
#endif
in vec3 vFromCam;
void main() {
#ifdef SHADOWS
    // The sunlight is nothing where the surface turns from the sun, whatever the lookup finds.
    vec3 rgb = vShade + vSun * sunReach();
#else
    vec3 rgb = vLit;
#endif
    // Haze per pixel: big triangles (ground, roads) reach far beyond where their corners are.
    float f = clamp((length(vFromCam) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(rgb, uFogColor, f * (2.0 - f)), 1.0);
}
#else
in vec4 vColor;
in vec3 vFromCam;
#ifdef TEXTURED
in vec2 vUV;
uniform sampler2D uTex;
#endif
#ifdef CUTOFF
uniform float uCutoff;
#endif
#ifdef EMISSIVE
uniform vec3 uEmission;
#endif
#ifdef LIT
in vec4 vLight;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbSky;
#if defined(LAMPS) || defined(GLOSS)
in vec3 vNormal;
#endif
#ifdef FAINT_GLOSS
in vec2 vSpecular;
#endif
#endif
#ifdef LAMPS
uniform vec3 uCamPos;
#endif
#ifdef LAMPS
uniform int uLightCount;
uniform vec4 uLightPos[4];
uniform vec4 uLightColor[4];
uniform vec4 uLightDir[4];
#endif
#ifdef GLOSS
uniform float uGloss;
#endif
void main() {
    vec4 c = vColor;
#ifdef TEXTURED
    c *= texture(uTex, vUV);
#endif
#ifdef CUTOFF
    if (c.a < uCutoff) discard;
#endif
    vec3 rgb = c.rgb;
#ifdef LIT
    float ndl = vLight.w;
    float sunlit = 1.0;
#ifdef SHADOWS
    if (ndl > 0.0) {
        sunlit = sunReach();
        ndl *= sunlit;
    }
#endif
    vec3 light = vLight.rgb + uSunColor * ndl;
#if defined(LAMPS) || defined(GLOSS)
    vec3 n = normalize(vNormal);
#endif
#ifdef LAMPS
    vec3 wp = uCamPos + vFromCam;
    for (int i = 0; i < 4; ++i) {
        if (i >= uLightCount) break;
        vec3 L = uLightPos[i].xyz - wp;
        float dist = length(L);
        L /= max(dist, 0.0001);
        float att = clamp(1.0 - dist / uLightPos[i].w, 0.0, 1.0);
        att *= att;
        if (uLightColor[i].w > -1.5) {
            float k = dot(-L, uLightDir[i].xyz);
            att *= clamp((k - uLightColor[i].w) / max(uLightDir[i].w - uLightColor[i].w, 0.001), 0.0, 1.0);
        }
        light += uLightColor[i].rgb * att * max(dot(n, L), 0.0);
    }
#endif
    rgb *= light;
#ifdef GLOSS
    vec3 v = normalize(-vFromCam);
    vec3 h = normalize(v - uSunDir);
    float specular = pow(max(dot(n, h), 0.0), mix(16.0, 160.0, uGloss)) * uGloss * 1.6;
    float rim = pow(1.0 - max(dot(n, v), 0.0), 4.0) * uGloss * 0.35;
    float glint = specular * (ndl > 0.0 ? 1.0 : 0.0) * min(ndl * 8.0, 1.0);
    rgb += uSunColor * glint + uAmbSky * rim;
#ifdef BLENDED
    // Glass reflects more at grazing angles and where the sun glints: there it hides what lies behind.
    c.a = clamp(c.a + rim * 1.6 + glint * 0.6, 0.0, 1.0);
#endif
#endif
#ifdef FAINT_GLOSS
    rgb += uSunColor * (vSpecular.x * sunlit) + uAmbSky * vSpecular.y;
#endif
#endif
#ifdef EMISSIVE
    rgb += uEmission;
#endif
    // Haze per pixel: big triangles (ground, roads) reach far beyond where their corners are.
    float f = clamp((length(vFromCam) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    rgb = mix(rgb, uFogColor, f * (2.0 - f));
#ifdef BLENDED
    fragColor = vec4(rgb, c.a);
#else
    fragColor = vec4(rgb, 1.0);
#endif
}
#endif
)";

// Owns the programs, keyed by the reduced mask that program() works out, not by the mask the
// caller passed. A null entry marks a variant that failed. Since the map holds pointers, adding a
// variant does not move the programs already handed out.
std::map<uint32_t, std::unique_ptr<Program>>& cache() {
    static std::map<uint32_t, std::unique_ptr<Program>> c;
    return c;
}
// The log of the last failure in program(). Success does not clear it, so it tells nothing about
// whether the latest request worked.
std::string gError;

/// Whether a variant's light is folded at the corners (see FOLDED): lit, and with nothing a pixel must work out
/// for itself.
bool folded(uint32_t v) { return (v & Lit) && !(v & (Textured | Gloss | Cutoff | Blended | Lamps)); }

// Writes the text put before both sources. The two stages must get the same switches, because the
// outputs of the vertex shader and the inputs of the fragment shader are declared under them and
// have to match at link time.
std::string header(uint32_t v) {
    // The #version line must come before anything else in the shader. The precision line is needed
    // because fragment shaders in GLSL ES have no default precision for floats.
    std::string h = "#version 300 es\nprecision highp float;\n";
    // Adds one line for a set bit and nothing for a clear one, so Textured and Cutoff together add
    // "#define TEXTURED" and "#define CUTOFF".
    auto def = [&](uint32_t bit, const char* name) {
        if (v & bit) h += std::string("#define ") + name + "\n";
    };
    // In the general fragment shader the shadow lookup, the lamps and both kinds of gloss sit
    // inside the LIT block, so without this switch they do not change the colour. The glow, the
    // cutoff and the haze work without it.
    def(Lit, "LIT");
    def(Shadows, "SHADOWS");
    def(Textured, "TEXTURED");
    def(Gloss, "GLOSS");
    def(Cutoff, "CUTOFF");
    def(Emissive, "EMISSIVE");
    // Decides what vertex alpha means on a lit surface. With it, alpha is opacity; without it,
    // alpha is baked occlusion that darkens the sky light, and the pixel is written with alpha 1.
    def(Blended, "BLENDED");
    // Both sources test SKY first, then BLIT, then DEPTH, then FOLDED, and use the first that is
    // defined. These bits therefore pick a whole shader, while most others change parts of one.
    def(Sky, "SKY");
    def(Depth, "DEPTH");
    // Blit makes its corners from gl_VertexID and needs no vertex buffer: ids 0, 1 and 2 land at
    // (-1, -1), (3, -1) and (-1, 3), one triangle that covers the whole view.
    def(Blit, "BLIT");
    def(Lamps, "LAMPS");
    def(FaintGloss, "FAINT_GLOSS");
    // Each copy's pose comes as three rows in attributes 4 to 6, with its tint in attribute 7.
    // uModel still applies after them.
    def(Instanced, "INSTANCED");
    def(SunDisc, "SUN_DISC");
    // The shader finds its grid cell from gl_VertexID with these numbers, six vertices to a cell,
    // so a draw call must count cells by the same constants. Vertex 8 is corner 2 of cell 1, which
    // lies at grid point (2, 1).
    if (v & Sky)
        h += "#define SKY_COLUMNS " + std::to_string(kSkyColumns) + "\n#define SKY_ROWS " + std::to_string(kSkyRows) +
             "\n";
    // VERTEX_HAZE may be defined only together with FOLDED: it removes the fog uniforms from the
    // fragment shader, and the general shader there still reads them.
    if (folded(v)) {
        h += "#define FOLDED\n";
        def(VertexHaze, "VERTEX_HAZE");
    }
    return h;
}

// Sends the log to the shared error string, which program() prints and lastShaderError() returns.
GLuint compile(GLenum type, const std::string& src) { return compileShader(type, src.c_str(), gError); }

}  // namespace

// Returns a reference to the shared string, so a later failure changes what the caller sees. Copy
// it to keep it. A direct call to compileShader() writes to the caller's own string instead.
const std::string& lastShaderError() { return gError; }

namespace {

/// Whether the shader or program `id` passed the step whose status is `status`; when not, its log goes to
/// `error` and it is deleted through `drop`.
bool passed(GLuint id, GLenum status, PFNGLGETSHADERIVPROC getStatus, PFNGLGETSHADERINFOLOGPROC getLog,
            PFNGLDELETESHADERPROC drop, std::string& error) {
    // Starts at 0 so that a query which writes nothing counts as a failure.
    GLint ok = 0;
    getStatus(id, status, &ok);
    if (ok) return true;
    // A longer log is cut to fit, with its ending zero in place.
    char buf[2048];
    getLog(id, sizeof buf, nullptr, buf);
    error = buf;
    // After a failure the id is already deleted, so callers must not use or delete it again.
    drop(id);
    return false;
}

}  // namespace

// Returns the shader, which the caller must delete, or 0 on failure. GL never gives 0 to a real
// shader, so it can serve as the failure mark. `src` must end in a zero, as no length is passed.
GLuint compileShader(GLenum type, const char* src, std::string& error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    return passed(s, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, glDeleteShader, error) ? s : 0;
}

// Returns the program for a variant, or null when it does not build. The cache owns it, so the
// pointer is good only until a releasePrograms() call drops it. A newly built program is left
// bound but a cached one is not, so callers must bind the result themselves.
Program* program(uint32_t variant) {
    // Haze at the corners is a switch of the folded light alone: the other variants are one program with it or
    // without, compiled once. A folded light adds its glow at the corners, which costs next to nothing there:
    // with and without a glow it is one program, adding black where there is none.
    if (!folded(variant)) variant &= ~VertexHaze;
    // folded() looks at neither of the two bits changed here, so both tests agree. Lit with
    // Textured and VertexHaze becomes Lit with Textured; Lit with Shadows becomes Lit with Shadows
    // and Emissive.
    if (folded(variant)) variant |= Emissive;
    auto& c = cache();
    auto it = c.find(variant);
    // This also returns the null kept for a variant that failed before, without another attempt or
    // log line.
    if (it != c.end()) return it->second.get();
    std::string h = header(variant);
    GLuint vs = compile(GL_VERTEX_SHADER, h + kVertex);
    // The fragment stage is skipped when the vertex stage failed, so that the log printed below is
    // still that of the first error.
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, h + kFragment) : 0;
    if (!vs || !fs) {
        log::error("Shader variant {:#x} does not compile: {}", variant, gError);
        // Only the vertex shader can be left over here: a stage that fails to compile has already
        // deleted itself.
        if (vs) glDeleteShader(vs);
        c[variant] = nullptr;
        return nullptr;
    }
    GLuint id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    // Deleting an attached shader only marks it; GL frees it once the program that holds it is
    // deleted. Doing it here means that neither outcome of the link leaves shaders behind.
    glDeleteShader(vs);
    glDeleteShader(fs);
    if (!passed(id, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, glDeleteProgram, gError)) {
        log::error("Shader variant {:#x} does not link: {}", variant, gError);
        c[variant] = nullptr;
        return nullptr;
    }
    auto p = std::make_unique<Program>();
    p->id = id;
    // GL gives -1 for a uniform that the variant does not declare or does not use, and setting
    // location -1 does nothing. The locations can therefore be recorded without asking which
    // switches are on.
    auto loc = [id](const char* n) { return glGetUniformLocation(id, n); };
    p->model = loc("uModel");
    p->normalMat = loc("uNormalMat");
    p->viewProj = loc("uViewProj");
    p->camPos = loc("uCamPos");
    p->color = loc("uColor");
    // Scale in xy and offset in zw: u = 0.5 with a scale of 2 and an offset of 0.25 is looked up
    // at 1.25.
    p->texST = loc("uTexST");
    // Points the way the sunlight travels, since the shaders take its negative against the normal:
    // with (0, -1, 0) a surface facing up gets the full sun.
    p->sunDir = loc("uSunDir");
    p->sunColor = loc("uSunColor");
    // The three ambient colours are mixed by the normal's height: at n.y = 0.25 the light is a
    // quarter sky and three quarters horizon, and below zero the ground takes the sky's place.
    p->ambSky = loc("uAmbSky");
    p->ambEq = loc("uAmbEq");
    p->ambGround = loc("uAmbGround");
    // The shader's lamp arrays hold four entries, and its loop stops at four even if the count is
    // larger.
    p->lightCount = loc("uLightCount");
    // Position in xyz and range in w. The falloff is squared: at 5 m from a lamp with a range of
    // 10 m, a quarter of the light is left.
    p->lightPos = loc("uLightPos");
    // Colour in rgb; w is the cosine at the cone's outer edge. A w of -1.5 or less, which no
    // cosine reaches, means a lamp without a cone.
    p->lightColor = loc("uLightColor");
    // Direction in xyz; w is the cosine where the cone is at full strength. With 0.9 here and 0.7
    // at the outer edge, a cosine of 0.8 gets half the light.
    p->lightDir = loc("uLightDir");
    // Start and end distance of the haze. With 20 and 100, a point 60 m away gives f = 0.5, and f
    // * (2 - f) makes that 0.75 haze.
    p->fog = loc("uFog");
    p->fogColor = loc("uFogColor");
    p->shadowMat = loc("uShadowMat");
    p->shadowMap = loc("uShadowMap");
    // The share of sunlight a full shadow takes away: 0.7 leaves 0.3. Pixels outside the shadow
    // map count as sunlit.
    p->shadowStrength = loc("uShadowStrength");
    // Taken off the shadow coordinate's depth before the comparison, which keeps a surface from
    // shadowing itself.
    p->shadowOffset = loc("uShadowOffset");
    // The shadow coordinate is this base plus uShadowRot times the offset from the camera, so the
    // base has to be updated whenever the camera moves.
    p->shadowBase = loc("uShadowBase");
    p->shadowRot = loc("uShadowRot");
    p->tex = loc("uTex");
    p->emission = loc("uEmission");
    p->cutoff = loc("uCutoff");
    // Sets both the size and the strength of the highlight: 0.5 gives an exponent of 88 and a
    // factor of 0.8.
    p->gloss = loc("uGloss");
    p->skyTop = loc("uSkyTop");
    p->skyHorizon = loc("uSkyHorizon");
    p->skyGround = loc("uSkyGround");
    p->cloudColor = loc("uCloudColor");
    // Sets which cloud texture values show: a cover of 0.5 fades clouds in from 0.42 to 0.72, so
    // more cover lets lower values through.
    p->cloudCover = loc("uCloudCover");
    p->clouds = loc("uClouds");
    p->cloudOffset = loc("uCloudOffset");
    p->invViewProj = loc("uInvViewProj");
    p->sunNear = loc("uSunNear");
    // glUniform1i writes to the bound program, so it must be bound first. The units stay with the
    // program and need setting only once. The picture and the clouds can share unit 0 because no
    // variant reads both; the shadow map has unit 1 to itself.
    glUseProgram(id);
    if (p->tex >= 0) glUniform1i(p->tex, 0);
    if (p->clouds >= 0) glUniform1i(p->clouds, 0);
    if (p->shadowMap >= 0) glUniform1i(p->shadowMap, 1);
    // Taken before the move, which leaves `p` empty.
    Program* raw = p.get();
    c[variant] = std::move(p);
    return raw;
}

// Deletes the programs and forgets the failures too, so the next request for a variant builds it
// afresh. Pointers returned earlier by program() are invalid afterwards. The context that made the
// programs must be current.
void releasePrograms() {
    for (auto& [k, p] : cache())
        if (p) glDeleteProgram(p->id);
    cache().clear();
}

// Drops each variant that has at least one of the given bits; 0 drops none. The bits are tested
// against the reduced masks, so Emissive also drops the folded variants whose callers never asked
// for a glow.
void releasePrograms(uint32_t bits) {
    auto& c = cache();
    for (auto it = c.begin(); it != c.end();) {
        if (!(it->first & bits)) {
            ++it;
            continue;
        }
        if (it->second) glDeleteProgram(it->second->id);
        // Erasing gives the next entry, so the loop steps forward itself only for entries it
        // keeps.
        it = c.erase(it);
    }
}

}  // namespace hy::gl
