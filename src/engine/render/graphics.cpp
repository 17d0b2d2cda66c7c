/*
 * Owns the device that draws and decides what happens when there is none. Frames are skipped
 * without a device, while pictures first raise an event that may attach one and turn black if
 * nobody does. The overlay is gathered anew for every picture of the screen.
 */
#include "engine/render/graphics.h"

#include "engine/platform/screen.h"
#include "engine/render/gl/device.h"

namespace quellora {
namespace {

// At least one pixel each way, even if the screen reports zero.
glm::ivec2 ScreenSize() { return glm::max(glm::ivec2(Service<Screen>().Size()), 1); }

Bitmap BlackPicture(glm::ivec2 size) { return {size.x, size.y, Pixel(0, 0, 0, 255)}; }

} // namespace

// Defined here because the header only declares Device, and destroying it needs the whole type.
Graphics::Graphics() = default;
Graphics::~Graphics() = default;

// While a device exists, a further call changes nothing and its warmer is dropped.
void Graphics::Attach(std::unique_ptr<ProgramWarmer> warmer) {
    if (!device) device = std::make_unique<Device>(std::move(warmer));
}

void Graphics::Attach() { Attach(nullptr); }

void Graphics::Detach() { device.reset(); }

void Graphics::DrawFrame() {
    if (!device) return;
    device->DrawScreen(Device::kWindow, ScreenSize());
    device->DrawOverlay(Device::kWindow, ScreenSize(), GatherOverlay());
}

void Graphics::WaitUntilDrawn() {
    if (device) device->WaitUntilDrawn();
}

Bitmap Graphics::CaptureScreen() {
    if (!EnsureDevice()) return BlackPicture(ScreenSize());
    const Framebuffer picture(ScreenSize());
    device->DrawScreen(picture.Handle(), picture.Size());
    device->DrawOverlay(picture.Handle(), picture.Size(), GatherOverlay());
    return picture.ReadPixels();
}

Bitmap Graphics::Capture(const Camera& camera, int width, int height) {
    const glm::ivec2 size = glm::max(glm::ivec2(width, height), 1);
    return EnsureDevice() ? device->Photograph(camera, size) : BlackPicture(size);
}

void Graphics::Render(const Camera& camera) {
    if (EnsureDevice()) device->DrawToTexture(camera);
}

// Never asks for a context: without a device even a render target answers with the texture's own
// pixels.
Bitmap Graphics::ReadPixels(const TexturePtr& texture) {
    const bool isOnCard = device && texture->GetKind() == Texture::Kind::RenderTarget;
    return isOnCard ? device->ReadTarget(*texture) : texture->Pixels();
}

DrawStats Graphics::Stats() const { return device ? device->Stats() : DrawStats{}; }

bool Graphics::EnsureDevice() {
    if (!device) onContextNeeded.Invoke();
    return IsAttached();
}

// The list is reused, so the result holds only until the next call.
const DrawList& Graphics::GatherOverlay() {
    overlay.Clear();
    onDrawOverlay.Invoke(overlay);
    return overlay;
}

} // namespace quellora
