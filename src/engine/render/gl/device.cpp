/*
 * Turns the world's cameras into pictures on the screen, in textures and in bitmaps. A picture
 * starts with BeginFrame; then each camera that is drawn gets a queue from QueueFor, which
 * DrawCamera merges and draws. Cameras for the screen go through Compose, which draws them one
 * over another into a shared canvas with one shadow map, and has Finish bring the result into the
 * target. The overlay is painted over that target afterwards, within the same frame.
 */
#include "engine/render/gl/device.h"

#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/gl/view_pass.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outline.h"
#include "engine/render/render_world.h"

#include <GLES3/gl3.h>

#include <optional>

namespace quellora {
namespace {

/// Things that would be smaller are not drawn.
constexpr float kSmallestPixels = 4;
constexpr float kBackdropNear = 5;
constexpr float kBackdropFar = 8000;
/// An outline's width is in pixels of a screen this high.
constexpr float kOutlineScreenHeight = 720;
/// Models give their far distances for a picture this high.
constexpr float kDetailScreenHeight = 720;

// The depth mask also governs glClear, so it is opened first. The colour is stored multiplied by
// its alpha: red 1 at alpha 0.5 is cleared to 0.5.
void Clear(Color color, GLbitfield buffers) {
    glDepthMask(true);
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glClear(buffers | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// Compares with the size and samples that were asked for, and replaces the buffer when either
// differs. References to the old one end there.
Framebuffer& Fit(std::unique_ptr<Framebuffer>& buffer, glm::ivec2 size, int samples) {
    if (!buffer || buffer->Size() != size || buffer->Samples() != samples)
        buffer = std::make_unique<Framebuffer>(size, samples);
    return *buffer;
}

/// Left, bottom, width and height in pixels.
glm::ivec4 AreaOf(const Camera& camera, glm::ivec2 size) {
    // A viewport of (0.5, 0, 0.5, 1) on 1280 by 720 gives (640, 0, 640, 720). At least one pixel
    // each way keeps the divisions in ViewOf from dividing by zero.
    return glm::max(glm::ivec4(glm::round(camera.viewport * Vec4(size, size))), glm::ivec4(0, 0, 1, 1));
}

View ViewOf(const Camera& camera, glm::ivec2 size) {
    const Vec4 area(AreaOf(camera, size));
    View view = camera.MakeView(area.z / area.w);
    view.smallestHeight = kSmallestPixels / area.w;
    return view;
}

} // namespace

Device::Device(std::unique_ptr<ProgramWarmer> warmer) {
    // With a GPU the driver builds its code quickly, and the copy is ended unasked.
    if (warmer && resources.DrawsOnProcessor()) {
        // Begin reads the format of the current context, so that context must be current here. A
        // warmer that is not taken over goes with the parameter.
        warmer->Begin();
        this->warmer = std::move(warmer);
    }
}

void Device::DrawScreen(unsigned target, glm::ivec2 size) {
    BeginFrame();
    // A copy, so that sorting leaves the world's own list alone. Cameras of equal order keep their
    // places in it.
    std::vector<Camera*> all = Service<RenderWorld>().cameras;
    std::stable_sort(all.begin(), all.end(), [](const Camera* a, const Camera* b) { return a->order < b->order; });
    std::vector<const Camera*> onScreen;
    for (const Camera* camera : all) {
        if (camera->targetTexture) {
            // Drawn before Compose runs, so that the screen's cameras can show this frame's
            // pictures.
            const Framebuffer& picture = resources.TargetOf(*camera->targetTexture);
            DrawQueue queue = QueueFor(*camera, picture);
            DrawCamera(*camera, picture, false, queue);
        } else {
            onScreen.push_back(camera);
        }
    }
    if (onScreen.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        Clear(Color::Black(), GL_COLOR_BUFFER_BIT);
    } else {
        Compose(onScreen, target, size, Clamp(Service<QualitySettings>().renderScale, 0.1f, 2));
    }
    resources.StartShading();
}

void Device::DrawOverlay(unsigned target, glm::ivec2 size, const DrawList& overlay) {
    // Nothing is begun or cleared here: the overlay belongs to the frame that DrawScreen began.
    if (overlay.Indices().empty()) return;
    this->overlay.Draw(target, size, overlay);
    resources.StartShading();
}

void Device::DrawToTexture(const Camera& camera) {
    if (!camera.targetTexture) return;
    BeginFrame();
    const Framebuffer& picture = resources.TargetOf(*camera.targetTexture);
    DrawQueue queue = QueueFor(camera, picture);
    DrawCamera(camera, picture, false, queue);
}

Bitmap Device::Photograph(const Camera& camera, glm::ivec2 size) {
    BeginFrame();
    const Framebuffer picture(size);
    // Taken at full scale whatever the quality settings say, but through the screen's buffers,
    // which Fit remakes if the size differs.
    Compose(std::array{&camera}, picture.Handle(), size, 1);
    return picture.ReadPixels();
}

Bitmap Device::ReadTarget(Texture& texture) {
    Bitmap bitmap = resources.TargetOf(texture).ReadPixels();
    for (Pixel& pixel : bitmap.pixels) {
        // Undoes the multiplication by alpha: red 64 at alpha 128 becomes 64 * 255 / 128 = 127.
        // Alpha 0 has no colour to recover and would divide by zero.
        if (pixel.a > 0) pixel = Pixel(glm::min(glm::uvec3(pixel) * 255u / unsigned{pixel.a}, 255u), pixel.a);
    }
    return bitmap;
}

void Device::WaitUntilDrawn() { glFinish(); }

void Device::BeginFrame() {
    ++frame;
    if (warmer && warmer->HasEnded()) warmer.reset();
    // The frame before drew the first picture.
    if (warmer) warmer->Resume();
    resources.BeginFrame(Service<QualitySettings>().textureMipLimit);
    // OpenGL ES starts with dithering on. The warmer's contexts turn it off too, so that their
    // draws match these.
    glDisable(GL_DITHER);
}

// Needs at least one camera, in drawing order. The scene buffer always has a single sample, since
// Finish reads it as a texture; with more samples the cameras draw into the other buffer first.
void Device::Compose(std::span<const Camera* const> cameras, unsigned target, glm::ivec2 size, float scale) {
    const glm::ivec2 sceneSize = glm::max(glm::ivec2(glm::round(Vec2(size) * scale)), 1);
    const int samples = Service<QualitySettings>().multisampleCount;
    const Framebuffer& picture = Fit(scene, sceneSize, 1);
    if (samples <= 1) multisampled.reset();
    const Framebuffer& canvas = samples > 1 ? Fit(multisampled, sceneSize, samples) : picture;

    // A camera that covers the whole screen hides all before it, so those are not drawn.
    const auto coversAll = [](const Camera* camera) {
        // A camera that clears only depth keeps the colours before it and so hides nothing. Of A,
        // B and C, where only B covers all, A is dropped.
        return camera->clear != CameraClear::Depth && camera->viewport == Vec4(0, 0, 1, 1);
    };
    while (std::any_of(cameras.begin() + 1, cameras.end(), coversAll)) cameras = cameras.subspan(1);
    // Its pictures are decoded while the copy may still be storing the first picture's draws.
    std::optional<DrawQueue> queue = QueueFor(*cameras.front(), canvas);
    if (warmer) warmer->WaitUntilStored();
    // Only for what they show that may take shadows: they are drawn with occluders of their own.
    std::vector<DrawQueue> others;
    for (const Camera* camera : cameras.subspan(1)) {
        DrawQueue& other = others.emplace_back(ViewOf(*camera, sceneSize), frame);
        other.AddShown();
    }
    // Pointers are taken only once the list is complete, since adding a queue may move those
    // before it.
    std::vector<const DrawQueue*> shown{&*queue};
    for (const DrawQueue& other : others) shown.push_back(&other);
    // One update, for the first camera's view, serves all the cameras drawn below.
    const bool shadowed = shadows.Update(queue->view, shown, frame);
    // Otherwise the last frame's colours would stay outside the first camera's viewport, or under
    // it if it clears only depth.
    if (!coversAll(cameras.front())) {
        glBindFramebuffer(GL_FRAMEBUFFER, canvas.Handle());
        Clear(Color::Black(), GL_COLOR_BUFFER_BIT);
    }
    EdgeSmoothing smoothing = EdgeSmoothing::Off;
    for (const Camera* camera : cameras) {
        if (!queue) queue = QueueFor(*camera, canvas);
        DrawCamera(*camera, canvas, shadowed, *queue);
        queue.reset();
        // The whole picture is smoothed at once, so the strongest level that a camera asks for
        // applies to all.
        smoothing = std::max(smoothing, camera->edgeSmoothing);
    }
    if (samples > 1) canvas.CopyTo(picture.Handle(), sceneSize);
    Finish(picture, target, size, static_cast<int>(smoothing));
}

// The detail's reach follows the height of the screen's picture: 540 gives 0.75, 240 is held at
// 0.5 and 1080 at 1. Cameras with a texture keep the queue's own reach.
DrawQueue Device::QueueFor(const Camera& camera, const Framebuffer& target) {
    DrawQueue queue(ViewOf(camera, target.Size()), frame);
    // A coarser picture shows less of the detail.
    if (!camera.targetTexture) queue.detailReach = Clamp(target.Size().y / kDetailScreenHeight, 0.5f, 1.0f);
    queue.AddWorld(camera.targetTexture ? pictureOcclusion : occlusion);
    // Merged, the same textures are drawn.
    resources.Prepare(queue);
    return queue;
}

void Device::DrawCamera(const Camera& camera, const Framebuffer& target, bool shadowed, DrawQueue& queue) {
    // Cameras with a texture may come before any Compose, so the wait is needed here too. After
    // the first time it returns at once.
    if (warmer) warmer->WaitUntilStored();
    // After the shadows', since each merge hands out the merger's buffers anew.
    merger.Merge(queue);
    const View& view = queue.view;
    const glm::ivec4 area = AreaOf(camera, target.Size());
    glBindFramebuffer(GL_FRAMEBUFFER, target.Handle());
    glViewport(area.x, area.y, area.z, area.w);
    glScissor(area.x, area.y, area.z, area.w);
    // The viewport does not limit glClear; only the scissor keeps it off the other cameras' areas.
    if (area != glm::ivec4(0, 0, target.Size())) glEnable(GL_SCISSOR_TEST);
    // On the screen the background is opaque, while a texture keeps the alpha and may be seen
    // through.
    const Color background = camera.targetTexture ? camera.backgroundColor : camera.backgroundColor.WithAlpha(1);
    Clear(background, camera.clear == CameraClear::Depth ? 0 : GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    const Lighting lighting(view);
    ViewPass pass(resources, view, lighting, shadowed ? &shadows : nullptr);
    pass.DrawSolid(queue);
    if (view.hasSky) {
        pass.DrawBackdrop(queue, camera.WorldToClip(view.halfSize.x / view.halfSize.y, kBackdropNear, kBackdropFar));
        sky.Draw(view, lighting);
    }
    // Blending needs what lies behind to be there already, so this follows the solid meshes, the
    // backdrop and the sky.
    pass.DrawBlended(queue);
    for (const Outline* outline : Service<RenderWorld>().outlines) {
        DrawQueue shape(view, frame);
        for (MeshRenderer* renderer : outline->GetEntity()->GetAllInChildren<MeshRenderer>()) {
            if (renderer->IsEnabled()) shape.Add(*renderer);
        }
        if (shape.meshes.empty() || outline->color.a <= 0) continue;
        // Clip space is 2 high, so a width of 3 gives 3 * 2 / 720 = 0.0083, which is 4.5 pixels in
        // a viewport 1080 high.
        pass.DrawOutline(shape, outline->color, outline->width * 2 / kOutlineScreenHeight);
    }
}

void Device::Finish(const Framebuffer& picture, unsigned target, glm::ivec2 size, int edgeSmoothing) {
    const std::vector<PostProcessVolume*>& volumes = Service<RenderWorld>().volumes;
    // With nothing to grade or smooth, a plain copy does, and it also stretches a scaled picture
    // to the target.
    if (volumes.empty() && edgeSmoothing == 0) return picture.CopyTo(target, size);

    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, size.x, size.y);
    Program& program =
        resources.Use(kFinishShader, FinishDefines(edgeSmoothing, picture.Size() == size, !volumes.empty()));
    program.Set("uTexel", 1.0f / Vec2(picture.Size()));
    if (!volumes.empty()) {
        // Volumes are not mixed: the last in the list sets the whole grading.
        const PostProcessVolume& volume = *volumes.back();
        program.Set("uTint", volume.tint.Rgb());
        program.Set("uSaturation", volume.saturation);
        program.Set("uContrast", volume.contrast);
        program.Set("uVignette", volume.vignette);
    }
    glActiveTexture(GL_TEXTURE0);
    // With no sampler bound, the texture's own linear filter and clamped edges apply.
    glBindSampler(0, 0);
    glBindTexture(GL_TEXTURE_2D, picture.ColorTexture());
    SetDrawState(BlendMode::Opaque, false);
    resources.DrawFullScreen();
}

// The warmer builds its variant from this same text, so both must come from here for the driver's
// cache to match. Level 1 at the same size, ungraded, gives SMOOTH_EDGES 1 and SAME_SIZE.
std::string FinishDefines(int edgeSmoothing, bool sameSize, bool grades) {
    return fmt::format("#define SMOOTH_EDGES {}\n{}{}", edgeSmoothing, sameSize ? "#define SAME_SIZE\n" : "",
                       grades ? "#define GRADE" : "");
}

} // namespace quellora
