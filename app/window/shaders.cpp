/*
 * Holds the GLSL text of the draw programs as strings to be joined and compiled at run time.
 * Vertex stages hand world positions and colors to fragment stages, which work out a color and
 * blend it toward the fog; the shadow and sky programs use no fog. The outputs of a vertex stage
 * must match the inputs of the fragment stage linked with it, so both mesh stages need the same
 * defines.
 */
#include "app/window/shaders.h"

namespace tileways::window::shaders {

// GLSL allows only comments and blank space before #version, so this must be the first piece of a
// stage.
const char* const kVersion = "#version 330 core\n";

// The blend f runs from 0, the surface's own color, to 1, all fog. Linear fog from 10 to 30 gives
// 0.5 at distance 20; exponential fog of density 0.05 gives 1 - exp(-1), about 0.63, there. The
// max keeps equal start and end from dividing by zero.
const char* const kFog = R"(
uniform int uFogMode;  // 0 off, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uFogStart;
uniform float uFogEnd;
uniform vec3 uCameraPosition;
vec3 ApplyFog(vec3 color, vec3 world) {
    if (uFogMode == 0) return color;
    float d = distance(uCameraPosition, world);
    float x = uFogMode == 2 ? uFogDensity * d : (uFogDensity * d) * (uFogDensity * d);
    float f = uFogMode == 1 ? clamp((d - uFogStart) / max(uFogEnd - uFogStart, 1e-4), 0.0, 1.0)
                            : 1.0 - exp(-x);
    return mix(color, uFogColor, f);
}
)";

// Normals take a matrix of their own because uModel would tilt them off the surface under uneven
// scale.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
#if TEXTURED
out vec2 vUv;
#endif
#if SHADOWS
uniform mat4 uLightSpace;
out vec4 vLightSpace;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
#if TEXTURED
    vUv = aUv;
#endif
#if SHADOWS
    vLightSpace = uLightSpace * world;
#endif
    gl_Position = uViewProjection * world;
}
)";

// Emission is added after the lighting, so it shows in the dark too. Normals are turned on back
// faces, which lights both sides. The shadow bias grows from 0.0005 facing the sun to 0.002 edge
// on, against surfaces shadowing themselves; a kernel of 1 averages 9 taps. Lamps fade by the
// square: range 10 at distance 5 gives 0.5 * 0.5 = 0.25. Ranges must be above zero, as they
// divide.
const char* const kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec4 uColor;
uniform vec3 uEmission;
#if TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec2 uTextureScale;
#endif
uniform vec3 uAmbient;
uniform bool uHasSun;
uniform vec3 uSunDirection;  // the way the light travels
uniform vec3 uSunColor;      // color times intensity
#if SHADOWS
in vec4 vLightSpace;
uniform sampler2DShadow uShadowMap;  // the far depth outside it: lit
uniform float uShadowTexel;
#endif
#if MAX_POINT_LIGHTS > 0
uniform int uPointLightCount;
uniform vec3 uPointPosition[MAX_POINT_LIGHTS];
uniform vec3 uPointColor[MAX_POINT_LIGHTS];
uniform float uPointRange[MAX_POINT_LIGHTS];
#endif
out vec4 fragColor;

float SunVisibility(vec3 normal) {
#if SHADOWS
    vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
    float bias = 0.0015 * (1.0 - max(dot(normal, -uSunDirection), 0.0)) + 0.0005;
    // Beyond the map's far side counts as its far side, which is lit.
    float depth = min(p.z - bias, 1.0);
    float lit = 0.0;
    for (int x = -SHADOW_KERNEL; x <= SHADOW_KERNEL; ++x)
        for (int y = -SHADOW_KERNEL; y <= SHADOW_KERNEL; ++y)
            lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel, depth));
    return lit / float((2 * SHADOW_KERNEL + 1) * (2 * SHADOW_KERNEL + 1));
#else
    return 1.0;
#endif
}

void main() {
    vec4 base = uColor * vColor;
#if TEXTURED
    base *= texture(uTexture, vUv * uTextureScale);
#endif
    vec3 normal = normalize(gl_FrontFacing ? vNormal : -vNormal);
    // Ambient light is a little stronger from the sky than from the ground.
    vec3 light = uAmbient * mix(0.7, 1.0, normal.y * 0.5 + 0.5);
    if (uHasSun) light += uSunColor * max(dot(normal, -uSunDirection), 0.0) * SunVisibility(normal);
#if MAX_POINT_LIGHTS > 0
    for (int i = 0; i < uPointLightCount; ++i) {
        vec3 toLight = uPointPosition[i] - vWorld;
        float d = length(toLight);
        float fade = clamp(1.0 - d / uPointRange[i], 0.0, 1.0);
        light += uPointColor[i] * fade * fade * max(dot(normal, toLight / max(d, 1e-4)), 0.0);
    }
#endif
    fragColor = vec4(ApplyFog(base.rgb * light + uEmission, vWorld), base.a);
}
)";

const char* const kUnlitFragment = R"(
in vec3 vWorld;
in vec4 vColor;
uniform vec4 uColor;
uniform vec3 uEmission;
#if TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec2 uTextureScale;
#endif
out vec4 fragColor;
void main() {
    vec4 base = uColor * vColor;
#if TEXTURED
    base *= texture(uTexture, vUv * uTextureScale);
#endif
    fragColor = vec4(ApplyFog(base.rgb + uEmission, vWorld), base.a);
}
)";

// There is no model matrix, so positions must already be in world space.
const char* const kBatchVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec4 vColor;
out vec2 vUv;
void main() {
    vWorld = aPosition;
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Nearly clear texels are discarded so that they leave no depth behind to hide what is drawn
// later.
const char* const kSpriteFragment = R"(
in vec3 vWorld;
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
uniform bool uHasTexture;
out vec4 fragColor;
void main() {
    vec4 color = vColor;
    if (uHasTexture) color *= texture(uTexture, vUv);
    if (color.a < 0.01) discard;
    fragColor = vec4(ApplyFog(color.rgb, vWorld), color.a);
}
)";

const char* const kLineFragment = R"(
in vec3 vWorld;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(ApplyFog(vColor.rgb, vWorld), vColor.a);
}
)";

// Uvs of 0..1 become -1..1 about the middle: full strength up to radius 0.3, half at 0.65, none
// from 1 on, which drops the quad's corners.
const char* const kParticleFragment = R"(
in vec3 vWorld;
in vec4 vColor;
in vec2 vUv;
out vec4 fragColor;
void main() {
    float r = length(vUv * 2.0 - 1.0);
    float glow = 1.0 - smoothstep(0.3, 1.0, r);
    if (glow <= 0.0) discard;
    fragColor = vec4(ApplyFog(vColor.rgb, vWorld), vColor.a * glow);
}
)";

const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightSpace;
void main() { gl_Position = uLightSpace * uModel * vec4(aPosition, 1.0); }
)";

// Depth is written without any fragment output, so the body can stay empty.
const char* const kShadowFragment = R"(
void main() {}
)";

// The corners (-1,-1), (3,-1) and (-1,3) come from gl_VertexID, so no vertex buffer is needed.
// With z equal to w the triangle lies at depth 1, where a GL_LESS test against depth cleared to 1
// would reject it.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = corner;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// The view ray runs between the pixel's points on the near and far planes. The square root climbs
// fast from the horizon: a ray.y of 0.25 is already halfway to uSkyTop, and rays pointing down get
// uSkyHorizon.
const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
out vec4 fragColor;
void main() {
    vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 ray = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    float up = clamp(ray.y, 0.0, 1.0);
    fragColor = vec4(mix(uSkyHorizon, uSkyTop, sqrt(up)), 1.0);
}
)";

}  // namespace tileways::window::shaders
