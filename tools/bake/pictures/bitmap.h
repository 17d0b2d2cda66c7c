#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/type_precision.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace quellora::bake {

/// Displayed (sRGB) colours with straight alpha, from the top row down.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<glm::u8vec4> pixels;

    Bitmap() = default;
    Bitmap(int width, int height, glm::u8vec4 fill = glm::u8vec4(0))
        : width(width), height(height), pixels(width * height, fill) {}

    glm::u8vec4& At(int x, int y) { return pixels[y * width + x]; }
    glm::u8vec4 At(int x, int y) const { return pixels[y * width + x]; }
};

/// Gives see-through pixels the colour of their visible neighbours, so that filtering draws no dark fringe.
void BleedEdges(Bitmap& bitmap);

std::string EncodePng(const Bitmap& bitmap);
/// These two throw std::runtime_error for a damaged file.
Bitmap DecodePng(std::string_view bytes);
Bitmap RenderSvg(std::string_view text);

} // namespace quellora::bake
