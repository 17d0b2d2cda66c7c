#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/gtc/type_precision.hpp>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"

namespace quellora {

/// Red, green, blue and straight alpha, a byte each.
using Pixel = glm::u8vec4;

inline Pixel ToPixel(const Vec4& color) { return Pixel(glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f); }
inline Pixel ToPixel(const Color& color) { return ToPixel(color.Rgba()); }

/// A picture in memory. Row 0 is the bottom one.
struct Bitmap {
    Bitmap() = default;
    Bitmap(int width, int height, Pixel fill = Pixel(0));

    /// Reads PNG or JPEG; empty when the bytes are neither.
    static std::optional<Bitmap> Decode(std::span<const uint8_t> bytes);
    /// The width and height that `Decode` would give, read from the header alone.
    static std::optional<glm::ivec2> SizeOf(std::span<const uint8_t> bytes);
    std::vector<uint8_t> EncodePng() const;
    /// Scaled to fit `width` by `height` with its shape kept, smoothly, and centred between bars of `fill`.
    Bitmap Fitted(int width, int height, Pixel fill = Pixel(0)) const;
    /// Stretched to `width` by `height` with trilinear filtering: read between the four nearest pixels of the two
    /// halvings nearest to the new scale, and between those two. Each halving averages two by two pixels.
    Bitmap Resampled(int width, int height) const;

    Pixel& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Pixel& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
};

/// A picture that someone outside the game chose. An unreadable or undecodable file, or one over these
/// limits, is logged as a warning and gives nothing.
struct PictureLimits {
    size_t maxBytes = 16u << 20;
    int maxSide = 4096;
};
std::optional<Bitmap> ReadPicture(const std::filesystem::path& file, PictureLimits limits = {});

} // namespace quellora
