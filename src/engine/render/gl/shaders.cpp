/*
 * Holds the GLSL for drawing the world and the interface and for finishing the picture, each
 * shader as a vertex text and a fragment text. Defines given to `Resources::Use` pick a variant,
 * so an `in` and its `out` must stand under the same condition in both texts. The surface shader
 * has a third text, `LampShare`, which both of its stages call: coarse lamps are summed at
 * corners, the LIGHTS ones at pixels. Energies must be added before the root is taken: two lamps
 * of 0.25 give 0.71, not 1. So when pixels still add light, corners pass on raw energy in
 * `vLight`, and the fragment stage takes the root.
 */
#include "engine/render/gl/shaders.h"

namespace quellora {

// Textures and every shader's output have their alpha multiplied in.
//
// Surface colours stay in display space, so no pixel pays for a conversion. Light is summed as
// energy and its square root taken, which lets lamps and sun overlap without burning out.
const ShaderSource kSurfaceShader = {R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection, uWorld, uShadowMatrix;
uniform mat3 uNormalMatrix;
uniform vec4 uColor, uUvTransform;
uniform vec3 uAmbientSky, uAmbientEquator, uAmbientGround, uToSun, uSunEnergy, uEmission, uEye;
uniform float uUnlit, uOpaque, uShadowLift, uMostEnergy;
uniform vec4 uCoarsePlaces[6], uCoarseEnergies[6];
out vec4 vColor;
#if defined(SHADOW) || defined(SHADE) || LIGHTS > 0
out vec4 vLight;
#endif
#ifdef TEXTURE
out vec2 vUv;
#endif
#ifdef SHADOW
out vec3 vShadow;
#endif
#if LIGHTS > 0
out vec3 vWorld, vNormal;
#endif

void main() {
    vec4 world = uWorld * vec4(aPosition, 1.0);
    vec3 normal = normalize(uNormalMatrix * aNormal);
    gl_Position = uViewProjection * world;
    vec3 ambient = mix(uAmbientEquator, normal.y > 0.0 ? uAmbientSky : uAmbientGround, abs(normal.y));
    // A fixed lean keeps the walls of a shaded room apart from one another.
    ambient *= 1.0 + dot(normal.xz, vec2(0.035, -0.07));
    ambient *= ambient;
    // Every slot, each without a lamp at no energy. Without a GPU, the driver took far longer to build this shader
    // with a loop or a branch here.
    ambient += uCoarseEnergies[0].rgb * LampShare(uCoarsePlaces[0], world.xyz, normal);
    ambient += uCoarseEnergies[1].rgb * LampShare(uCoarsePlaces[1], world.xyz, normal);
    ambient += uCoarseEnergies[2].rgb * LampShare(uCoarsePlaces[2], world.xyz, normal);
    ambient += uCoarseEnergies[3].rgb * LampShare(uCoarsePlaces[3], world.xyz, normal);
    ambient += uCoarseEnergies[4].rgb * LampShare(uCoarsePlaces[4], world.xyz, normal);
    ambient += uCoarseEnergies[5].rgb * LampShare(uCoarsePlaces[5], world.xyz, normal);
    float sun = max(dot(normal, uToSun), 0.0);
    sun *= 1.6 - 0.6 * sun; // A low sun still gilds the ground.
    vColor = aColor * uColor;
    vColor.a = max(vColor.a, uOpaque);
#if defined(SHADOW) || defined(SHADE) || LIGHTS > 0
    vLight = vec4(ambient, sun);
#else
    vec3 light = mix(sqrt(min(ambient + uSunEnergy * sun, uMostEnergy)), vec3(1.0), uUnlit);
    vColor.rgb = max(vColor.rgb * light, uEmission);
#endif
#ifdef BACKDROP
    // Alpha carries the haze, which thickens to nothing but sky at the horizon.
    vColor.a = mix(1.0, 0.45, smoothstep(-0.01, 0.11, normalize(world.xyz - uEye).y));
#endif
#ifdef TEXTURE
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
#endif
#ifdef SHADOW
    vShadow = (uShadowMatrix * vec4(world.xyz + normal * uShadowLift, 1.0)).xyz;
#endif
#if LIGHTS > 0
    vWorld = world.xyz;
    vNormal = normal;
#endif
}
)",
                                     R"(
uniform vec3 uSunEnergy, uEmission, uFogColor, uDirtColor;
uniform vec4 uFogRamps;
uniform float uMostEnergy;
in vec4 vColor;
#if defined(SHADOW) || defined(SHADE) || LIGHTS > 0
in vec4 vLight;
#endif
#ifdef TEXTURE
uniform sampler2D uTexture, uDirtMask;
in vec2 vUv;
#endif
#ifdef SHADOW
uniform highp sampler2DShadow uShadowMap;
in vec3 vShadow;
#endif
#if LIGHTS > 0
uniform vec4 uLampPlaces[LIGHTS], uLampEnergies[LIGHTS];
in vec3 vWorld, vNormal;
#endif
out vec4 oColor;

void main() {
    vec4 color = vColor;
#if defined(SHADOW) || defined(SHADE) || LIGHTS > 0
    float sun = vLight.w;
#ifdef SHADOW
    vec2 fromMiddle = vShadow.xy * 2.0 - 1.0;
    float beyond = clamp(dot(fromMiddle, fromMiddle) * 4.0 - 3.0, 0.0, 1.0);
    sun *= max(texture(uShadowMap, vShadow), beyond);
#elif defined(SHADE)
    // What the map would tell of every pixel here: the sun does not reach it.
    sun = 0.0;
#endif
    vec3 energy = vLight.rgb + uSunEnergy * sun;
#if LIGHTS > 0
    for (int i = 0; i < LIGHTS; ++i) {
        energy += uLampEnergies[i].rgb * LampShare(uLampPlaces[i], vWorld, vNormal);
    }
#endif
    color.rgb = max(color.rgb * sqrt(min(energy, uMostEnergy)), uEmission);
#endif
#ifdef TEXTURE
    vec4 texel = texture(uTexture, vUv);
#ifdef DIRT
    texel.rgb = mix(texel.rgb, uDirtColor, texture(uDirtMask, vUv).g * 0.9);
#endif
    color *= texel;
#endif
#ifdef CUTOUT
    if (color.a < 0.5) discard;
    color /= color.a;
#endif
#ifdef BACKDROP
    oColor = vec4(mix(color.rgb, uFogColor, vColor.a), 1.0);
#else
    vec2 fog = clamp(uFogRamps.xy / gl_FragCoord.w + uFogRamps.zw, 0.0, 1.0);
    oColor = vec4(mix(color.rgb * vColor.a, uFogColor * color.a, max(fog.x * fog.x, fog.y)), color.a);
#endif
}
)",
                                     R"(
// The lamp's w is one over its range squared.
float LampShare(vec4 lamp, vec3 point, vec3 normal) {
    vec3 toLamp = lamp.xyz - point;
    float squared = dot(toLamp, toLamp) + 0.01;
    float reach = max(1.0 - squared * lamp.w, 0.0);
    float facing = max(dot(normal, toLamp) * inversesqrt(squared) * 0.75 + 0.25, 0.0);
    return reach * reach * reach * facing;
}
)"};

// A cut-out surface keeps its holes, as the surface shader cuts them.
const ShaderSource kSilhouetteShader = {R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uTransform;
uniform vec2 uShift;
#ifdef CUTOUT
layout(location = 2) in vec2 aUv;
uniform vec4 uUvTransform;
out vec2 vUv;
#endif
void main() {
    gl_Position = uTransform * vec4(aPosition, 1.0);
    gl_Position.xy += uShift * gl_Position.w;
#ifdef CUTOUT
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
#endif
}
)",
                                        R"(
uniform vec4 uColor;
out vec4 oColor;
#ifdef CUTOUT
uniform sampler2D uTexture;
in vec2 vUv;
#endif
void main() {
#ifdef CUTOUT
    if (texture(uTexture, vUv).a < 0.5) discard;
#endif
    oColor = vec4(uColor.rgb * uColor.a, uColor.a);
}
)"};

// The inputs sit at places 0, 2 and 3 to match `VertexInput`; place 1, the normal, is not read.
// Corner colours and `uColor` come with plain alpha, and the vertex stage multiplies it in once,
// after the tint. Colours that already had it multiplied in would come out too dark. Doing it
// before interpolation also means that a corner of zero alpha lends no colour to its neighbours.
// Texels have their alpha multiplied in already, so the plain product stays right: white at alpha
// 0.5 becomes 0.5 in all four channels, and times a texel of (0.5, 0, 0, 0.5) gives (0.25, 0, 0,
// 0.25).
const ShaderSource kQuadShader = {R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uTransform;
uniform vec4 uColor;
out vec4 vColor;
out vec2 vUv;
void main() {
    gl_Position = uTransform * vec4(aPosition, 1.0);
    vColor = aColor * uColor;
    vColor.rgb *= vColor.a;
    vUv = aUv;
}
)",
                                  R"(
uniform sampler2D uTexture;
in vec4 vColor;
in vec2 vUv;
out vec4 oColor;
void main() {
#ifdef TEXTURE
    oColor = vColor * texture(uTexture, vUv);
#else
    oColor = vColor;
#endif
}
)"};

// Three corners without buffers, (-1,-1), (3,-1) and (-1,3), cover the screen, and z equal to w
// puts them on the far plane. Stars, halo, disc and clouds are laid on in that order, so clouds
// hide what is behind them. `aloft` grows from 0 at the horizon to 1 at a height of 1/9, so none
// of these show below it. Star centres keep 0.2 from their cell's walls and stars reach about
// 0.15, so no wall cuts one. The halo is `toward` to the 16th power. The 0.32 keeps the clouds'
// division finite at the horizon.
const ShaderSource kSkyShader = {R"(
uniform vec3 uForward, uRight, uUp;
out vec3 vRay;
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vRay = uForward + uRight * corner.x + uUp * corner.y;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)",
                                 R"(
uniform sampler2D uClouds;
uniform vec3 uZenith, uHorizon, uCloudLit, uCloudShade, uToSun, uDiscColor, uHaloColor;
uniform vec2 uCloudShift;
uniform float uCloudEdge, uStars;
in vec3 vRay;
out vec4 oColor;

void main() {
    vec3 ray = normalize(vRay);
    float height = max(ray.y, 0.0);
    float low = 1.0 - height;
    vec3 color = mix(uZenith, uHorizon, low * low * low);
    float aloft = min(height * 9.0, 1.0);
#ifdef STARS
    vec3 cell = floor(ray * 70.0);
    vec3 seed = fract(cell * vec3(0.1031, 0.1030, 0.0973));
    seed += dot(seed, seed.yxz + 33.33);
    seed = fract((seed.xxy + seed.yxx) * seed.zyx);
    vec3 fromStar = ray * 70.0 - cell - 0.2 - seed * 0.6;
    float star = max(1.0 - dot(fromStar, fromStar) * 45.0, 0.0);
    color += star * max(fract(seed.x * 37.0) * 2.4 - 1.5, 0.0) * uStars * aloft;
#endif
    float toward = max(dot(ray, uToSun), 0.0);
    float halo = toward * toward;
    halo *= halo;
    halo *= halo;
    color += uHaloColor * (halo * halo * aloft);
    color = mix(color, uDiscColor, clamp((toward - 0.9994) * 9000.0, 0.0, 1.0) * aloft);

    vec2 cloud = texture(uClouds, ray.xz / (height + 0.32) * 0.27 + uCloudShift).rg;
    float cover = clamp((cloud.r - uCloudEdge) * 16.0, 0.0, 0.94) * aloft * aloft;
    float belly = clamp((cloud.g - uCloudEdge) * 4.5, 0.0, 1.0);
    oColor = vec4(mix(color, mix(uCloudLit, uCloudShade, belly), cover), 1.0);
}
)"};

// SMOOTH_EDGES takes precedence over SAME_SIZE, whose `texelFetch` fits only a scene with as many
// pixels as the output. Across a level edge from 0 to 1, `along` starts as (-2, 0), is scaled to
// -20 and clamped to -1.25 texels; the second pass widens that 2.6 times, to 3.25. On even ground
// it is zero, so the pixel keeps its colour, and the 0.03 prevents a division by zero. GRADE
// clamps before the contrast curve, which bends back down above 1. `rim` is 1 in the screen's
// corners, which lose all of `uVignette`, and 0.5 at the middle of a side, which loses a quarter.
const ShaderSource kFinishShader = {R"(
out vec2 vUv;
void main() {
    vUv = vec2(gl_VertexID == 1 ? 2.0 : 0.0, gl_VertexID == 2 ? 2.0 : 0.0);
    gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)",
                                    R"(
uniform sampler2D uScene;
uniform vec2 uTexel;
uniform vec3 uTint;
uniform float uSaturation, uContrast, uVignette;
in vec2 vUv;
out vec4 oColor;

vec3 Scene(vec2 texels) { return texture(uScene, vUv + texels * uTexel).rgb; }
float Brightness(vec3 color) { return dot(color, vec3(0.3, 0.59, 0.11)); }

void main() {
#if SMOOTH_EDGES > 0
    // Four corners give the slope of brightness; the pixel is then averaged along the edge.
    vec4 corners = vec4(Brightness(Scene(vec2(-0.5, -0.5))), Brightness(Scene(vec2(0.5, -0.5))),
                        Brightness(Scene(vec2(-0.5, 0.5))), Brightness(Scene(vec2(0.5, 0.5))));
    vec2 along = vec2(-dot(corners, vec4(-1, -1, 1, 1)), dot(corners, vec4(-1, 1, -1, 1)));
    along = clamp(along * 0.3 / (min(abs(along.x), abs(along.y)) + 0.03), -1.25, 1.25);
    vec3 color = (Scene(along) + Scene(-along)) * 0.5;
#if SMOOTH_EDGES > 1
    // Only a nearly level or upright edge has steps long enough to need a wider average.
    along *= 1.0 + 1.6 * abs(abs(along.x) - abs(along.y)) / 1.25;
    color = color * 0.5 + (Scene(along) + Scene(-along)) * 0.25;
#endif
#elif defined(SAME_SIZE)
    vec3 color = texelFetch(uScene, ivec2(gl_FragCoord.xy), 0).rgb;
#else
    vec3 color = Scene(vec2(0.0));
#endif
#ifdef GRADE
    color = mix(vec3(Brightness(color)), color, uSaturation) * uTint;
    color = clamp(color, 0.0, 1.0);
    color = mix(color, color * color * (3.0 - 2.0 * color), uContrast);
    vec2 fromMiddle = vUv * 2.0 - 1.0;
    float rim = dot(fromMiddle, fromMiddle) * 0.5;
    color *= 1.0 - uVignette * rim * rim;
    // A grain of one level hides the rings that the vignette would leave on a plain wall.
    color += (fract(dot(gl_FragCoord.xy, vec2(0.7549, 0.5698))) - 0.5) / 255.0;
#endif
    oColor = vec4(color, 1.0);
}
)"};

} // namespace quellora
