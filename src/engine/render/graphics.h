#pragma once

#include "engine/base/event.h"
#include "engine/base/services.h"
#include "engine/render/draw_list.h"

#include <memory>

namespace quellora {

class Camera;
class Device;
class ProgramWarmer;

/// What the last frame sent to the graphics card, shadows included.
struct DrawStats {
    int draws = 0;
    int triangles = 0;
};

/// The door to the graphics card: `Service<Graphics>()`. Without a context nothing is drawn and pictures
/// come out black; all else in this folder works the same.
class Graphics {
public:
    Graphics();
    ~Graphics();

    /// Call once an OpenGL ES 3.0 context is current, and `Detach` before that context goes. The warmer, started before
    /// the context was opened, is told what to draw ahead.
    void Attach(std::unique_ptr<ProgramWarmer> warmer);
    void Attach();
    void Detach();
    bool IsAttached() const { return device != nullptr; }

    /// Draws the cameras, then the overlay, into the window at the Screen's size.
    void DrawFrame();
    /// Returns once the card has finished all that it was sent.
    void WaitUntilDrawn();
    /// The same picture, into memory.
    Bitmap CaptureScreen();
    /// What one camera sees, enabled or not, at full quality and without the overlay.
    Bitmap Capture(const Camera& camera, int width, int height);
    /// Draws a camera into its target texture now; an enabled one does so in every frame.
    void Render(const Camera& camera);
    /// A texture's pixels, also those that a camera drew.
    Bitmap ReadPixels(const TexturePtr& texture);
    DrawStats Stats() const;

    /// Raised for each picture of the screen. Listeners add triangles in pixels from the bottom left.
    Event<DrawList&> onDrawOverlay;
    /// Raised when a picture is asked for without a context, so that a run without a window can attach one.
    Event<> onContextNeeded;

private:
    bool EnsureDevice();
    const DrawList& GatherOverlay();

    std::unique_ptr<Device> device;
    DrawList overlay;
};

} // namespace quellora
