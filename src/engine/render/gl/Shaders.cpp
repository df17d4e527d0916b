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
uniform mat4 uViewProj;
uniform vec3 uCamPos;
uniform vec4 uColor;
uniform vec4 uTexST;
uniform highp vec2 uFog;

#ifdef SKY
uniform mat4 uInvViewProj;
out vec3 vDir;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
    vDir = far.xyz / far.w - uCamPos;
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
void main() { gl_Position = uViewProj * (uModel * vec4(aPos, 1.0)); }
#else
out vec4 vColor;
out vec3 vFromCam;
#ifdef TEXTURED
out vec2 vUV;
#endif
#ifdef LIT
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbEq;
uniform vec3 uAmbGround;
uniform int uLightCount;
uniform vec4 uLightPos[4];
uniform vec4 uLightColor[4];
uniform vec4 uLightDir[4];
out vec3 vAmbient;
out vec3 vSun;
#endif
#ifdef SHADOWS
uniform mat4 uShadowMat;
uniform float uShadowOffset;
out vec3 vShadow;
#endif
#ifdef GLOSS
out vec3 vNormal;
out vec3 vWorld;
#endif
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    gl_Position = uViewProj * world;
    vColor = aColor * uColor;
#ifdef TEXTURED
    vUV = aUV * uTexST.xy + uTexST.zw;
#endif
    vFromCam = world.xyz - uCamPos;
#ifdef LIT
    vec3 n = normalize(uNormalMat * aNormal);
    float up = n.y;
    vec3 amb = up >= 0.0 ? mix(uAmbEq, uAmbSky, up) : mix(uAmbEq, uAmbGround, -up);
#ifndef BLENDED
    amb *= aColor.a;  // baked occlusion
    vColor.a = uColor.a;
#endif
    for (int i = 0; i < 4; ++i) {
        if (i >= uLightCount) break;
        vec3 L = uLightPos[i].xyz - world.xyz;
        float dist = length(L);
        L /= max(dist, 0.0001);
        float att = clamp(1.0 - dist / uLightPos[i].w, 0.0, 1.0);
        att *= att;
        if (uLightColor[i].w > -1.5) {
            float c = dot(-L, uLightDir[i].xyz);
            att *= clamp((c - uLightColor[i].w) / max(uLightDir[i].w - uLightColor[i].w, 0.001), 0.0, 1.0);
        }
        amb += uLightColor[i].rgb * att * (0.35 + 0.65 * max(dot(n, L), 0.0));
    }
    vAmbient = amb;
    vSun = uSunColor * max(dot(n, -uSunDir), 0.0);
#ifdef SHADOWS
    vShadow = (uShadowMat * vec4(world.xyz + n * uShadowOffset, 1.0)).xyz;
#endif
#ifdef GLOSS
    vNormal = n;
    vWorld = world.xyz;
#endif
#endif
}
#endif
)";

const char* kFragment = R"(
precision mediump float;
out vec4 fragColor;
uniform vec3 uFogColor;

#ifdef SKY
precision highp float;
in vec3 vDir;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
uniform vec3 uCloudColor;
uniform float uCloudCover;
uniform vec2 uCloudOffset;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform sampler2D uClouds;
void main() {
    vec3 d = normalize(vDir);
    float y = d.y;
    vec3 sky = y >= 0.0 ? mix(uSkyHorizon, uSkyTop, pow(y, 0.55)) : mix(uSkyHorizon, uSkyGround, min(-y * 6.0, 1.0));
    float s = max(dot(d, -uSunDir), 0.0);
    sky += uSunColor * (pow(s, 900.0) * 3.0 + pow(s, 12.0) * 0.18);
    if (y > 0.01) {
        vec2 p = d.xz / (y + 0.08) * 0.11 + uCloudOffset;
        float n = texture(uClouds, p).r;
        float c = smoothstep(1.0 - uCloudCover, 1.0 - uCloudCover + 0.3, n);
        c *= smoothstep(0.01, 0.3, y);
        vec3 cloud = uCloudColor * (0.82 + 0.18 * n);
        sky = mix(sky, cloud, c * 0.9);
    }
    fragColor = vec4(sky, 1.0);
}
#elif defined(BLIT)
in vec2 vUV;
uniform sampler2D uTex;
void main() { fragColor = texture(uTex, vUV); }
#elif defined(DEPTH)
void main() { fragColor = vec4(1.0); }
#else
in vec4 vColor;
in highp vec3 vFromCam;
uniform highp vec2 uFog;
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
in vec3 vAmbient;
in vec3 vSun;
#endif
#ifdef SHADOWS
in vec3 vShadow;
uniform mediump sampler2DShadow uShadowMap;
uniform float uShadowStrength;
#endif
#ifdef GLOSS
in vec3 vNormal;
in vec3 vWorld;
uniform highp vec3 uCamPos;
uniform highp vec3 uSunDir;
uniform highp vec3 uSunColor;
uniform highp vec3 uAmbSky;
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
    float lit = 1.0;
#ifdef SHADOWS
    vec3 sc = clamp(vShadow, 0.0, 1.0);
    float sh = texture(uShadowMap, sc);
    lit = sc == vShadow ? mix(1.0, sh, uShadowStrength) : 1.0;
#endif
    rgb *= vAmbient + vSun * lit;
#ifdef GLOSS
    highp vec3 n = normalize(vNormal);
    highp vec3 v = normalize(uCamPos - vWorld);
    highp vec3 h = normalize(v - uSunDir);
    float spec = pow(max(dot(n, h), 0.0), mix(16.0, 160.0, uGloss)) * uGloss * 1.6;
    float rim = pow(1.0 - max(dot(n, v), 0.0), 4.0) * uGloss * 0.35;
    rgb += uSunColor * spec * lit + uAmbSky * rim;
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

std::map<uint32_t, std::unique_ptr<Program>>& cache() {
    static std::map<uint32_t, std::unique_ptr<Program>> c;
    return c;
}
std::string gError;

std::string header(uint32_t v) {
    std::string h = "#version 300 es\nprecision highp float;\n";
    auto def = [&](uint32_t bit, const char* name) {
        if (v & bit) h += std::string("#define ") + name + "\n";
    };
    def(Lit, "LIT");
    def(Shadows, "SHADOWS");
    def(Textured, "TEXTURED");
    def(Gloss, "GLOSS");
    def(Cutoff, "CUTOFF");
    def(Emissive, "EMISSIVE");
    def(Blended, "BLENDED");
    def(Sky, "SKY");
    def(Depth, "DEPTH");
    def(Blit, "BLIT");
    return h;
}

GLuint compile(GLenum type, const std::string& src) {
    GLuint s = glCreateShader(type);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[2048];
        glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
        gError = buf;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

const std::string& lastShaderError() { return gError; }

Program* program(uint32_t variant) {
    auto& c = cache();
    auto it = c.find(variant);
    if (it != c.end()) return it->second.get();
    std::string h = header(variant);
    GLuint vs = compile(GL_VERTEX_SHADER, h + kVertex);
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, h + kFragment) : 0;
    if (!vs || !fs) {
        log::error("Shader variant {:#x} does not compile: {}", variant, gError);
        if (vs) glDeleteShader(vs);
        c[variant] = nullptr;
        return nullptr;
    }
    GLuint id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buf[2048];
        glGetProgramInfoLog(id, sizeof buf, nullptr, buf);
        gError = buf;
        log::error("Shader variant {:#x} does not link: {}", variant, gError);
        glDeleteProgram(id);
        c[variant] = nullptr;
        return nullptr;
    }
    auto p = std::make_unique<Program>();
    p->id = id;
    auto loc = [id](const char* n) { return glGetUniformLocation(id, n); };
    p->model = loc("uModel");
    p->normalMat = loc("uNormalMat");
    p->viewProj = loc("uViewProj");
    p->camPos = loc("uCamPos");
    p->color = loc("uColor");
    p->texST = loc("uTexST");
    p->sunDir = loc("uSunDir");
    p->sunColor = loc("uSunColor");
    p->ambSky = loc("uAmbSky");
    p->ambEq = loc("uAmbEq");
    p->ambGround = loc("uAmbGround");
    p->lightCount = loc("uLightCount");
    p->lightPos = loc("uLightPos");
    p->lightColor = loc("uLightColor");
    p->lightDir = loc("uLightDir");
    p->fog = loc("uFog");
    p->fogColor = loc("uFogColor");
    p->shadowMat = loc("uShadowMat");
    p->shadowMap = loc("uShadowMap");
    p->shadowStrength = loc("uShadowStrength");
    p->shadowOffset = loc("uShadowOffset");
    p->tex = loc("uTex");
    p->emission = loc("uEmission");
    p->cutoff = loc("uCutoff");
    p->gloss = loc("uGloss");
    p->skyTop = loc("uSkyTop");
    p->skyHorizon = loc("uSkyHorizon");
    p->skyGround = loc("uSkyGround");
    p->cloudColor = loc("uCloudColor");
    p->cloudCover = loc("uCloudCover");
    p->clouds = loc("uClouds");
    p->cloudOffset = loc("uCloudOffset");
    p->invViewProj = loc("uInvViewProj");
    glUseProgram(id);
    if (p->tex >= 0) glUniform1i(p->tex, 0);
    if (p->clouds >= 0) glUniform1i(p->clouds, 0);
    if (p->shadowMap >= 0) glUniform1i(p->shadowMap, 1);
    Program* raw = p.get();
    c[variant] = std::move(p);
    return raw;
}

void releasePrograms() {
    for (auto& [k, p] : cache())
        if (p) glDeleteProgram(p->id);
    cache().clear();
}

}  // namespace hy::gl
