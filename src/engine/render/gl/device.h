#pragma once

#include "engine/render/gl/overlay_cache.h"
#include "engine/render/gl/program_warmer.h"
#include "engine/render/gl/shadow_map.h"
#include "engine/render/gl/sky_pass.h"

namespace quellora {

/// All that lives on one OpenGL ES context, and the order in which a picture is put together.
class Device {
public:
    static constexpr unsigned kWindow = 0;

    /// Has the warmer, if any, draw ahead for this context.
    explicit Device(std::unique_ptr<ProgramWarmer> warmer = nullptr);

    /// The cameras' picture. Paint the overlay after this call: the driver is shading meanwhile.
    void DrawScreen(unsigned target, glm::ivec2 size);
    void DrawOverlay(unsigned target, glm::ivec2 size, const DrawList& overlay);
    void DrawToTexture(const Camera& camera);
    Bitmap Photograph(const Camera& camera, glm::ivec2 size);
    Bitmap ReadTarget(Texture& texture);
    void WaitUntilDrawn();
    DrawStats Stats() const { return resources.stats; }

private:
    void BeginFrame();
    /// Draws the cameras at that share of the size, and finishes the result into the target.
    void Compose(std::span<const Camera* const> cameras, unsigned target, glm::ivec2 size, float scale);
    /// What the camera shows, with the pictures that it shows for the first time decoded, to be merged as it is drawn.
    /// No program is used.
    DrawQueue QueueFor(const Camera& camera, const Framebuffer& target);
    void DrawCamera(const Camera& camera, const Framebuffer& target, bool shadowed, DrawQueue& queue);
    void Finish(const Framebuffer& picture, unsigned target, glm::ivec2 size, int edgeSmoothing);

    Resources resources;
    MeshMerger merger;
    /// For the screen's cameras, and for those that draw into a texture, so that each can keep its own.
    OcclusionBuffer occlusion;
    OcclusionBuffer pictureOcclusion;
    ShadowMap shadows{resources, merger};
    SkyPass sky{resources};
    OverlayCache overlay{resources};
    std::unique_ptr<Framebuffer> scene;
    std::unique_ptr<Framebuffer> multisampled;
    /// Until the first camera is drawn.
    std::unique_ptr<ProgramWarmer> warmer;
    uint64_t frame = 0;
};

/// The final shader's variant for a picture smoothed at that level, as large as the target or not, and graded or not.
std::string FinishDefines(int edgeSmoothing, bool sameSize, bool grades);

} // namespace quellora
