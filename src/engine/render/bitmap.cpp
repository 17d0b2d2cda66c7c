#include "engine/render/bitmap.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace quellora {

Bitmap::Bitmap(int width, int height, Pixel fill)
    : width(width), height(height), pixels(static_cast<size_t>(width) * height, fill) {}

std::optional<Bitmap> Bitmap::Decode(std::span<const uint8_t> bytes) {
    int width = 0, height = 0;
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
    stbi_image_free(rows);
    return bitmap;
}

std::vector<uint8_t> Bitmap::EncodePng() const {
    std::vector<uint8_t> png;
    if (pixels.empty()) return png;
    std::vector<Pixel> topFirst;
    for (int y = height - 1; y >= 0; --y) topFirst.insert(topFirst.end(), &At(0, y), &At(0, y) + width);
    const auto append = [](void* target, void* data, int size) {
        auto& bytes = *static_cast<std::vector<uint8_t>*>(target);
        bytes.insert(bytes.end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    stbi_write_png_to_func(append, &png, width, height, sizeof(Pixel), topFirst.data(), 0);
    return png;
}

} // namespace quellora
