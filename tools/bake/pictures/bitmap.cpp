/*
 * Turns PNG bytes and SVG text into bitmaps, and bitmaps into PNG bytes. Objects from the C
 * libraries are held through Own, so a throw releases them too. RenderSvg draws with Cairo, undoes
 * its multiplied alpha pixel by pixel and finishes with BleedEdges; DecodePng does no bleeding.
 */
#include "bake/pictures/bitmap.h"

#include <librsvg/rsvg.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace quellora::bake {
namespace {

constexpr int kLargestSide = 4096;
constexpr int kBleedPixels = 3;

template <class T, class Release>
auto Own(T* pointer, Release release) {
    return std::unique_ptr<T, Release>(pointer, release);
}

// The exception copies the message before the temporary owner frees the error at the end of the
// statement.
[[noreturn]] void Rethrow(GError* error) { throw std::runtime_error(Own(error, g_error_free)->message); }

/// Cairo's pixels are words of ARGB with the colour multiplied by the alpha.
glm::u8vec4 FromCairo(std::uint32_t word) {
    const std::uint32_t alpha = word >> 24;
    const auto channel = [&](int shift) {
        // Adding half the alpha rounds to the nearest: a red of 64 under alpha 128 gives (16320 +
        // 64) / 128 = 128. Alpha 0 must not reach the division.
        return alpha == 0 ? 0 : (((word >> shift) & 255) * 255 + alpha / 2) / alpha;
    };
    return {channel(16), channel(8), channel(0), alpha};
}

} // namespace

void BleedEdges(Bitmap& bitmap) {
    const glm::u8vec4 empty{0};
    for (int pass = 0; pass < kBleedPixels; ++pass) {
        // Reading from a copy limits each pass to one pixel of spread; in place, a colour could
        // run along a whole row at once.
        const Bitmap before = bitmap;
        for (int y = 0; y < bitmap.height; ++y) {
            for (int x = 0; x < bitmap.width; ++x) {
                if (before.At(x, y) != empty) continue;
                for (const glm::ivec2& step : {glm::ivec2(1, 0), {-1, 0}, {0, 1}, {0, -1}}) {
                    const glm::u8vec4 beside = before.At(glm::clamp(x + step.x, 0, bitmap.width - 1),
                                                         glm::clamp(y + step.y, 0, bitmap.height - 1));
                    // Alpha stays 0, so the pixel remains invisible, but any colour except black
                    // makes it count as filled in the next pass. With several filled neighbours
                    // the last one tried wins, so the one above comes first in rank.
                    if (beside != empty) bitmap.At(x, y) = {beside.r, beside.g, beside.b, 0};
                }
            }
        }
    }
}

std::string EncodePng(const Bitmap& bitmap) {
    std::string bytes;
    const auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<char*>(data), size);
    };
    stbi_write_png_to_func(append, &bytes, bitmap.width, bitmap.height, 4, bitmap.pixels.data(), 0);
    return bytes;
}

Bitmap DecodePng(std::string_view bytes) {
    int width = 0, height = 0, channels = 0;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    // The final 4 asks for four channels whatever the file holds; the copy below relies on it.
    const auto decoded = Own(stbi_load_from_memory(data, static_cast<int>(bytes.size()), &width, &height, &channels, 4),
                             stbi_image_free);
    if (!decoded) throw std::runtime_error("not a picture");
    Bitmap bitmap(width, height);
    std::memcpy(bitmap.pixels.data(), decoded.get(), bitmap.pixels.size() * 4);
    return bitmap;
}

Bitmap RenderSvg(std::string_view text) {
    GError* error = nullptr;
    const auto svg = Own(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error),
                         g_object_unref);
    if (!svg) Rethrow(error);

    RsvgRectangle area{};
    if (!rsvg_handle_get_intrinsic_size_in_pixels(svg.get(), &area.width, &area.height)) {
        // Without a width and height in pixels the view box gives the size. Its origin is dropped
        // so that drawing starts at the bitmap's corner.
        rsvg_handle_get_intrinsic_dimensions(svg.get(), nullptr, nullptr, nullptr, nullptr, nullptr, &area);
        area.x = area.y = 0;
    }
    if (std::min(area.width, area.height) < 1 || std::max(area.width, area.height) > kLargestSide) {
        throw std::runtime_error("the picture needs a width and a height from 1 to 4096");
    }
    Bitmap bitmap(static_cast<int>(std::ceil(area.width)), static_cast<int>(std::ceil(area.height)));
    const auto surface =
        Own(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bitmap.width, bitmap.height), cairo_surface_destroy);
    const auto context = Own(cairo_create(surface.get()), cairo_destroy);
    if (!rsvg_handle_render_document(svg.get(), context.get(), &area, &error)) Rethrow(error);
    cairo_surface_flush(surface.get());

    const auto* words = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface.get()));
    // Cairo may pad its rows, so the step from row to row comes from the stride, in bytes, and not
    // from the width.
    const int wordsInRow = cairo_image_surface_get_stride(surface.get()) / 4;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) bitmap.At(x, y) = FromCairo(words[y * wordsInRow + x]);
    }
    BleedEdges(bitmap);
    return bitmap;
}

} // namespace quellora::bake
