/*
 * Decodes, encodes and rescales pictures. Bitmaps keep their bottom row first while the stb
 * functions work from the top, so decoding and encoding each reverse the rows. Both scalers write
 * a new bitmap and blend four neighbouring source pixels; Fitted keeps the shape, while Resampled
 * stretches and reads from a chain of halvings. ReadPicture checks the byte count and then the
 * header before it passes the bytes to Decode.
 */
#include "engine/render/bitmap.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cmath>
#include <fstream>

#include "engine/base/log.h"

namespace quellora {

// The product is taken in size_t, so a large picture does not overflow int; a side of 0 gives no
// pixels.
Bitmap::Bitmap(int width, int height, Pixel fill)
    : width(width), height(height), pixels(static_cast<size_t>(width) * height, fill) {}

std::optional<Bitmap> Bitmap::Decode(std::span<const uint8_t> bytes) {
    int width = 0, height = 0;
    // Four channels are asked for whatever the file holds, so each group of bytes is one Pixel; a
    // picture without alpha gets 255.
    stbi_uc* rows =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, nullptr, sizeof(Pixel));
    if (!rows) return std::nullopt;
    Bitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    // Bottom row first, each copied once.
    bitmap.pixels.reserve(static_cast<size_t>(width) * height);
    const auto* pixels = reinterpret_cast<const Pixel*>(rows);
    for (int y = height - 1; y >= 0; --y) {
        bitmap.pixels.insert(bitmap.pixels.end(), pixels + static_cast<size_t>(y) * width,
                             pixels + static_cast<size_t>(y + 1) * width);
    }
    // The stb buffer is ours to free, and `pixels` points into it, so this must follow the
    // copying.
    stbi_image_free(rows);
    return bitmap;
}

std::optional<glm::ivec2> Bitmap::SizeOf(std::span<const uint8_t> bytes) {
    glm::ivec2 size(0);
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &size.x, &size.y, nullptr)) {
        return std::nullopt;
    }
    return size;
}

std::vector<uint8_t> Bitmap::EncodePng() const {
    std::vector<uint8_t> png;
    if (pixels.empty()) return png;
    std::vector<Pixel> topFirst;
    for (int y = height - 1; y >= 0; --y) topFirst.insert(topFirst.end(), &At(0, y), &At(0, y) + width);
    // Having no captures, the lambda converts to the function pointer that stb takes; the vector
    // travels through `target` instead.
    const auto append = [](void* target, void* data, int size) {
        auto& bytes = *static_cast<std::vector<uint8_t>*>(target);
        bytes.insert(bytes.end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    stbi_write_png_to_func(append, &png, width, height, sizeof(Pixel), topFirst.data(), 0);
    return png;
}

Bitmap Bitmap::Fitted(int targetWidth, int targetHeight, Pixel fill) const {
    Bitmap result(targetWidth, targetHeight, fill);
    if (width <= 0 || height <= 0 || targetWidth <= 0 || targetHeight <= 0) return result;
    // The smaller ratio makes both sides fit. 200 by 100 into 100 by 100 gives scale 0.5, size 100
    // by 50 and corner (0, 25), so rows 25 to 74 are painted and the rest stays `fill`.
    const float scale = std::min(float(targetWidth) / width, float(targetHeight) / height);
    const Vec2 size = Vec2(width, height) * scale;
    const Vec2 corner = (Vec2(targetWidth, targetHeight) - size) / 2.0f;
    const glm::ivec2 from = glm::max(glm::ivec2(glm::round(corner)), glm::ivec2(0));
    const glm::ivec2 to = glm::min(glm::ivec2(glm::round(corner + size)), glm::ivec2(targetWidth, targetHeight));
    for (int y = from.y; y < to.y; ++y) {
        for (int x = from.x; x < to.x; ++x) {
            // The source point under this pixel's middle, read between its four neighbours.
            const Vec2 source =
                glm::clamp((Vec2(x, y) + 0.5f - corner) / scale - 0.5f, Vec2(0), Vec2(width - 1, height - 1));
            // The clamp leaves nothing negative, so cutting off the fraction rounds down.
            const glm::ivec2 low(source);
            // In the last column or row `high` equals `low`, which keeps the reads inside the
            // picture.
            const glm::ivec2 high = glm::min(low + 1, glm::ivec2(width - 1, height - 1));
            const Vec2 t = source - Vec2(low);
            const Vec4 bottom = glm::mix(Vec4(At(low.x, low.y)), Vec4(At(high.x, low.y)), t.x);
            const Vec4 top = glm::mix(Vec4(At(low.x, high.y)), Vec4(At(high.x, high.y)), t.x);
            // Conversion to bytes cuts off the fraction, so adding a half rounds; 255.5 still
            // becomes 255.
            result.At(x, y) = Pixel(glm::mix(bottom, top, t.y) + 0.5f);
        }
    }
    return result;
}

namespace {

/// Each pixel the average of the two by two below it; an odd last row or column counts once.
Bitmap Halved(const Bitmap& source) {
    // Sides round down but never below 1: 5 by 1 becomes 2 by 1.
    Bitmap result(std::max(source.width / 2, 1), std::max(source.height / 2, 1));
    for (int y = 0; y < result.height; ++y) {
        for (int x = 0; x < result.width; ++x) {
            Vec4 sum(0);
            int count = 0;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    const int sx = 2 * x + dx, sy = 2 * y + dy;
                    // Reached only when a side is 1, since 2 * 0 + 1 lies beyond it. Dividing by
                    // `count` instead of 4 then keeps the brightness.
                    if (sx >= source.width || sy >= source.height) continue;
                    sum += Vec4(source.At(sx, sy));
                    ++count;
                }
            }
            result.At(x, y) = Pixel(sum / float(count) + 0.5f);
        }
    }
    return result;
}

/// At a point in the picture's own pixels, with pixel centres at whole numbers plus a half, clamped at the edges.
Vec4 Bilinear(const Bitmap& picture, Vec2 point) {
    // Point 2.5 is the middle of pixel 2 and gives exactly that pixel; point 3 lies halfway
    // between pixels 2 and 3.
    const Vec2 source = glm::clamp(point - 0.5f, Vec2(0), Vec2(picture.width - 1, picture.height - 1));
    const glm::ivec2 low(source);
    const glm::ivec2 high = glm::min(low + 1, glm::ivec2(picture.width - 1, picture.height - 1));
    const Vec2 t = source - Vec2(low);
    const Vec4 bottom = glm::mix(Vec4(picture.At(low.x, low.y)), Vec4(picture.At(high.x, low.y)), t.x);
    const Vec4 top = glm::mix(Vec4(picture.At(low.x, high.y)), Vec4(picture.At(high.x, high.y)), t.x);
    return glm::mix(bottom, top, t.y);
}

} // namespace

Bitmap Bitmap::Resampled(int targetWidth, int targetHeight) const {
    // A negative side becomes 0 and leaves no pixels, so the check below returns before anything
    // is divided by it.
    Bitmap result(std::max(targetWidth, 0), std::max(targetHeight, 0));
    if (width <= 0 || height <= 0 || result.pixels.empty()) return result;
    const Vec2 shrink = Vec2(width, height) / Vec2(targetWidth, targetHeight);
    // The level at which one new pixel covers one old one; below 0 when growing, which reads the picture itself.
    const float level = std::max(std::log2(std::max(shrink.x, shrink.y)), 0.0f);
    std::vector<Bitmap> levels{*this};
    // Stops at 1 by 1, which cannot be halved further, even when `level` asks for more.
    while (float(levels.size()) < level + 2 && (levels.back().width > 1 || levels.back().height > 1)) {
        levels.push_back(Halved(levels.back()));
    }
    // Shrinking 1200 by 1200 to 400 by 400 gives a level of log2(3), about 1.58: halvings 1 and 2,
    // 600 and 300 wide, are mixed with 0.58 of the coarser.
    const int finer = std::min(static_cast<int>(level), static_cast<int>(levels.size()) - 1);
    // Both are the last level when the chain ends early: 5 by 5 to 1 by 1 has sides 5, 2 and 1 and
    // a level of about 2.32, so only the 1 by 1 picture is read.
    const int coarser = std::min(finer + 1, static_cast<int>(levels.size()) - 1);
    const float between = finer == coarser ? 0.0f : level - float(finer);
    for (int y = 0; y < targetHeight; ++y) {
        for (int x = 0; x < targetWidth; ++x) {
            // The middle of the new pixel, as a share of the picture.
            const Vec2 share = (Vec2(x, y) + 0.5f) / Vec2(targetWidth, targetHeight);
            const auto read = [&](const Bitmap& picture) {
                // A share of the picture means the same place in every halving, whatever its size.
                return Bilinear(picture, share * Vec2(picture.width, picture.height));
            };
            const Vec4 color =
                between > 0 ? glm::mix(read(levels[finer]), read(levels[coarser]), between) : read(levels[finer]);
            result.At(x, y) = Pixel(color + 0.5f);
        }
    }
    return result;
}

std::optional<Bitmap> ReadPicture(const std::filesystem::path& file, PictureLimits limits) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        LogWarning("Cannot read the picture {}: {}", file.string(), error.message());
        return std::nullopt;
    }
    // Checked before the buffer is allocated. The casts of the byte count to int below also rely
    // on `maxBytes` fitting in an int.
    if (size > limits.maxBytes) {
        LogWarning("The picture {} is too large: {} bytes, at most {}", file.string(), size, limits.maxBytes);
        return std::nullopt;
    }
    std::ifstream stream(file, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // A file that has become shorter since its size was taken fails here too.
    if (!stream || !stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        LogWarning("Cannot read the picture {}", file.string());
        return std::nullopt;
    }
    // The header is asked first, so that a file claiming a huge picture is not decoded at all.
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels)) {
        LogWarning("The file {} is not a picture", file.string());
        return std::nullopt;
    }
    // With the default limit the resulting bitmap holds at most 4096 * 4096 * 4 bytes, 64 MiB,
    // however small the file is.
    if (width > limits.maxSide || height > limits.maxSide) {
        LogWarning("The picture {} is too large: {}x{}, at most {} a side", file.string(), width, height,
                   limits.maxSide);
        return std::nullopt;
    }
    std::optional<Bitmap> bitmap = Bitmap::Decode(bytes);
    if (!bitmap) LogWarning("The picture {} cannot be decoded", file.string());
    return bitmap;
}

} // namespace quellora
