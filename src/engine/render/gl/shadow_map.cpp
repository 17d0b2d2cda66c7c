#include "engine/render/gl/shadow_map.h"

#include "engine/render/frame/lighting.h"
#include "engine/render/light.h"
#include "engine/timing/clock.h"

#include <GLES3/gl3.h>

namespace quellora {
namespace {

/// Metres towards the sun, and away from it, within which things cast.
constexpr float kDepthReach = 80;
constexpr float kSunStepDegrees = 0.25f;
/// As shares of the map's radius: how far it lies ahead of the camera, and how far it may lag.
constexpr float kLead = 0.35f;
constexpr float kSlack = 0.2f;
/// Things that would cover fewer texels cast nothing.
constexpr float kSmallestCaster = 5;
/// While the map stays put, it is drawn anew only every so many frames. What moves casts a frame late in between,
/// which does not show at the frame rates that shadows are drawn at, and the map, which is much of the frame
/// without a GPU, costs half as much.
constexpr uint64_t kFramesPerRedraw = 2;
/// The sine of the sun's height below which every moving caster is drawn.
constexpr float kLowestSun = 0.1f;
/// The squared distance from the map's middle, in halves of its width, beyond which the shaders begin to fade its
/// shadows out (from 0.75), less a margin.
constexpr float kUnfaded = 0.7f;

/// The backdrop lies beyond the map, and what is blended takes no shadows.
bool TakesShadow(const MeshDraw& draw) {
    return draw.receivesShadows && !draw.surface->backdrop && !draw.surface->IsBlended();
}

} // namespace

bool ShadowMap::Update(const View& camera, std::span<const DrawQueue* const> shown, uint64_t frame) {
    const QualitySettings& quality = Service<QualitySettings>();
    const Light* sun = FindSun(camera.layers);
    if (quality.shadowDistance <= 0 && size > 0) Release();
    if (quality.shadowDistance <= 0 || !sun || !sun->castShadows || sun->intensity <= 0.01f) return false;
    // One map covers the whole distance, so it has twice the texels that the setting names.
    const int wantedSize = Clamp(quality.shadowMapSize * 2, 128, 2048);
    const bool resized = wantedSize != size;
    if (resized) Allocate(wantedSize);
    const bool moved = Aim(camera, sun->GetEntity()->Forward(), quality.shadowDistance);
    if (!resized && !moved && lastDrawn && frame - *lastDrawn < kFramesPerRedraw) return true;
    lastDrawn = frame;
    receivers.clear();
    for (const DrawQueue* queue : shown) {
        Receivers& those = receivers.emplace_back(queue, std::numeric_limits<float>::max());
        for (const MeshDraw& draw : queue->meshes) {
            if (TakesShadow(draw) && !InShade(draw.bounds)) those.lowest = std::min(those.lowest, draw.bounds.min.y);
        }
    }

    DrawQueue queue(view, frame, true);
    queue.AddWorld(occlusion);
    const uint64_t signature = merger.Merge(queue);

    SetDrawState(BlendMode::Opaque, true);
    glViewport(0, 0, size, size);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 4);
    if (std::exchange(stillSignature, signature) != signature || moved || resized) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffers[kStill]);
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawCasters(queue, true);
        stale = {{0, 0, size, size}};
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffers[kStill]);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffers[kWhole]);
    for (const glm::ivec4& area : std::exchange(stale, {})) {
        glBlitFramebuffer(area.x, area.y, area.z, area.w, area.x, area.y, area.z, area.w, GL_DEPTH_BUFFER_BIT,
                          GL_NEAREST);
    }
    DrawCasters(queue, false);
    glDisable(GL_POLYGON_OFFSET_FILL);
    receivers.clear();
    return true;
}

Mat4 ShadowMap::WorldToMap() const { return Compose(Vec3(0.5f), Quat(1, 0, 0, 0), Vec3(0.5f)) * view.viewProjection; }

void ShadowMap::Allocate(int newSize) {
    Release();
    size = newSize;
    glGenTextures(2, textures.data());
    glGenFramebuffers(2, framebuffers.data());
    for (const Layer layer : {kStill, kWhole}) ShapeShadowLayer(textures[layer], framebuffers[layer], size);
    radius = 0;
}

void ShadowMap::Release() {
    glDeleteFramebuffers(2, framebuffers.data());
    glDeleteTextures(2, textures.data());
    framebuffers = textures = {};
    size = 0;
}

bool ShadowMap::Aim(const View& camera, Vec3 sunForward, float newRadius) {
    const Vec3 wanted = camera.eye + Flat(camera.forward) * newRadius * kLead;
    const bool sunMoved = glm::distance(sunForward, view.forward) > Radians(kSunStepDegrees);
    const bool cameraMoved = glm::distance(wanted, middle) > radius * kSlack || newRadius != radius;
    if (!sunMoved && !cameraMoved && view.layers == camera.layers) return false;
    radius = newRadius;
    if (sunMoved) view.forward = sunForward;
    // The axis that the sun is farthest from gives a steady frame all day.
    const Vec3 up = std::abs(view.forward.x) < std::abs(view.forward.z) + 0.1f ? kRight : kForward;
    const Mat4 turn = glm::lookAtLH(Vec3(0), view.forward, up);
    if (cameraMoved) {
        // Whole texels, so that shadow edges stay put when the map follows.
        middle += glm::transpose(glm::mat3(turn)) *
                  (glm::round(glm::mat3(turn) * (wanted - middle) / TexelSize()) * TexelSize());
        view.eye = camera.eye;
    }
    view.SetMatrix(glm::orthoLH_NO(-radius, radius, -radius, radius, -kDepthReach, kDepthReach) *
                   glm::translate(turn, -middle));
    view.orthographic = true;
    view.halfSize = Vec2(radius);
    view.layers = camera.layers;
    view.smallestHeight = kSmallestCaster / static_cast<float>(size);
    return true;
}

void ShadowMap::DrawCasters(const DrawQueue& queue, bool merged) {
    Program* program = nullptr;
    bool cutting = false;
    for (const MeshDraw& draw : queue.meshes) {
        // The still layer is kept while the camera turns, so all of it is drawn.
        if (draw.merged != merged || (!merged && !MayShade(draw.bounds))) continue;
        const Surface& surface = *draw.surface;
        const bool cuts = surface.blend == BlendMode::Cutout && surface.texture;
        if (!program || cuts != cutting) {
            cutting = cuts;
            program = &resources.Use(kSilhouetteShader, cuts ? "#define CUTOUT\n" : "");
            program->Set("uShift", Vec2(0));
            if (cuts) program->Set("uTexture", 0);
        }
        if (cuts) {
            const Vec2 scrolled(glm::fract(glm::dvec2(surface.scroll) * Time().Now()));
            program->Set("uUvTransform", Vec4(surface.tiling, scrolled));
            resources.Bind(0, *surface.texture, Sampling::Surface);
        }
        program->Set("uTransform", view.viewProjection * draw.world);
        resources.Draw(draw);
        if (merged) continue;
        const glm::ivec4 area = TexelsOf(draw.bounds);
        if (stale.empty() || stale.back() != area) stale.push_back(area);
    }
}

bool ShadowMap::MayShade(const Bounds& caster) const {
    // A sun this low throws shadows too far to follow.
    if (view.forward.y > -kLowestSun) return true;
    return std::ranges::any_of(receivers, [&](const Receivers& those) {
        // The shadow falls along the sun's rays, from the caster down to the lowest receiver that the sun may reach:
        // what lies in the shade already shows no other shadow.
        Bounds swept = caster;
        const Vec3 drop = view.forward * (std::max(caster.max.y - those.lowest, 0.0f) / -view.forward.y);
        swept.Include(Bounds{caster.min + drop, caster.max + drop});
        if (!those.queue->view.Sees(swept) || those.queue->IsHidden(swept)) return false;
        return std::ranges::any_of(those.queue->meshes, [&](const MeshDraw& draw) {
            return TakesShadow(draw) && draw.bounds.Intersects(swept) && view.Sees(draw.bounds) &&
                   !InShade(draw.bounds);
        });
    });
}

bool ShadowMap::InShade(const Bounds& bounds) const {
    const Bounds onMap = bounds.Transformed(WorldToMap());
    const Vec2 reach = glm::max(glm::abs(Vec2(onMap.min) * 2.0f - 1.0f), glm::abs(Vec2(onMap.max) * 2.0f - 1.0f));
    // The occluders lie within solid things that cast, so what they hide from the sun is in their shadow.
    return glm::dot(reach, reach) <= kUnfaded && occlusion.Hides(bounds);
}

glm::ivec4 ShadowMap::TexelsOf(const Bounds& bounds) const {
    const Bounds onMap = bounds.Transformed(WorldToMap());
    const auto texels = static_cast<float>(size);
    const Vec4 area = Vec4(Vec2(onMap.min), Vec2(onMap.max)) * texels + Vec4(-4, -4, 5, 5);
    return glm::clamp(area, 0.0f, texels);
}

void ShapeShadowLayer(unsigned texture, unsigned framebuffer, int size) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, size, size);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
}

} // namespace quellora
