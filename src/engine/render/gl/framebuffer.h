#pragma once

#include "engine/render/bitmap.h"

namespace quellora {

/// Something to draw into: colour, and a depth and stencil buffer of the same size.
class Framebuffer {
public:
    /// With more than one sample the colour is no texture: copy it to a plain buffer to read it. What is
    /// drawn in order with no depth test needs no depth buffer, and spares its memory.
    explicit Framebuffer(glm::ivec2 size, int samples = 1, bool hasDepth = true);
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    unsigned Handle() const { return handle; }
    unsigned ColorTexture() const { return colorTexture; }
    glm::ivec2 Size() const { return size; }
    int Samples() const { return samples; }

    /// Stretches the colour over another buffer; 0 is the window.
    void CopyTo(unsigned target, glm::ivec2 targetSize) const;
    Bitmap ReadPixels() const;

private:
    glm::ivec2 size;
    int samples;
    unsigned handle = 0;
    unsigned colorTexture = 0;
    unsigned colorSamples = 0;
    unsigned depthStencil = 0;
};

} // namespace quellora
