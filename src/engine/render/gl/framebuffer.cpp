/*
 * Makes a colour target with optional depth and stencil, and copies or reads its colour. A single
 * sample is kept in a texture, more samples in a renderbuffer that has to be resolved with CopyTo
 * before it can be read. Making, copying and reading all change the framebuffer binding and do not
 * restore it.
 */
#include "engine/render/gl/framebuffer.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace quellora {
namespace {

GLuint AttachRenderbuffer(GLenum attachment, GLenum format, glm::ivec2 size, int samples) {
    GLint mostSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &mostSamples);
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    // Asking for 8 samples where the driver has at most 4 gives 4, while Samples still answers 8,
    // so a comparison with the requested number holds.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? std::min(samples, mostSamples) : 0, format, size.x,
                                     size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    return buffer;
}

} // namespace

Framebuffer::Framebuffer(glm::ivec2 size, int samples, bool hasDepth) : size(size), samples(samples) {
    glGenFramebuffers(1, &handle);
    glBindFramebuffer(GL_FRAMEBUFFER, handle);
    if (hasDepth) depthStencil = AttachRenderbuffer(GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, size, samples);
    if (samples > 1) {
        colorSamples = AttachRenderbuffer(GL_COLOR_ATTACHMENT0, GL_RGBA8, size, samples);
        return;
    }
    glGenTextures(1, &colorTexture);
    glBindTexture(GL_TEXTURE_2D, colorTexture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture, 0);
}

// Names that were never made are 0, which OpenGL ES ignores when deleting.
Framebuffer::~Framebuffer() {
    glDeleteFramebuffers(1, &handle);
    glDeleteTextures(1, &colorTexture);
    glDeleteRenderbuffers(1, &colorSamples);
    glDeleteRenderbuffers(1, &depthStencil);
}

void Framebuffer::CopyTo(unsigned target, glm::ivec2 targetSize) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, handle);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    // From a multisampled buffer OpenGL ES only copies to the same size.
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, targetSize.x, targetSize.y, GL_COLOR_BUFFER_BIT,
                      size == targetSize ? GL_NEAREST : GL_LINEAR);
}

// Only for a single sample, as glReadPixels refuses a multisampled buffer. The bottom row comes
// first.
Bitmap Framebuffer::ReadPixels() const {
    Bitmap bitmap(size.x, size.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, handle);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());
    return bitmap;
}

} // namespace quellora
