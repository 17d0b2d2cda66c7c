#pragma once

#include "engine/base/rect.h"
#include "engine/render/gl/resources.h"

namespace quellora {

/// Draws the overlay, keeping what it painted from one frame to the next. The HUD mostly stays as it was, and
/// without a GPU its soft shadows and borders cost thousands of triangles and many layers of blended pixels
/// each frame. Once two frames in a row paint the same, that is drawn once into a picture of the screen's size,
/// and later frames lay the picture over the screen where it has anything, until it changes.
///
/// Triangles that show a camera's picture, such as the minimap, change without changing their corners. They,
/// and whatever the overlay paints over them afterwards, are drawn anew in every frame.
class OverlayCache {
public:
    explicit OverlayCache(Resources& resources) : resources(resources) {}

    void Draw(unsigned target, glm::ivec2 size, const DrawList& overlay);

private:
    struct Kept {
        DrawList list;
        /// The revision of each batch's texture.
        std::vector<uint32_t> revisions;
        glm::ivec2 size{0};

        bool operator==(const Kept& other) const;
    };

    /// Splits the overlay into what may be kept and what must be drawn anew after it.
    void Split(const DrawList& overlay);
    void Paint(const Mat4& pixelsToClip);
    void LayOver(const Mat4& pixelsToClip);

    Resources& resources;
    Kept previous;
    Kept current;
    DrawList fresh;
    /// The overlay that `current` and `fresh` were split from, while they still hold what came of it.
    DrawList split;
    bool isSplit = false;
    std::unique_ptr<Framebuffer> picture;
    /// Quads over the screen's tiles that the kept picture covers, in pixels.
    DrawList cover;
    bool isPainted = false;
};

} // namespace quellora
