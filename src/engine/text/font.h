#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quellora {

/// A glyph as shaping places it. Lengths are in ems.
struct FontGlyph {
    uint32_t id = 0;
    /// Index of the first character that the glyph stands for.
    uint32_t character = 0;
    float advance = 0;
    glm::vec2 offset{0};
};

struct GlyphBitmap {
    glm::ivec2 size{0};
    /// From the pen position to the bottom left pixel.
    glm::ivec2 origin{0};
    /// One byte a pixel, bottom row first.
    std::vector<uint8_t> coverage;
};

/// One font file. A file that cannot be read gives a font without characters.
class Font {
public:
    explicit Font(std::string file);
    ~Font();

    bool IsUsable() const;
    bool Has(char32_t character) const;

    /// Shapes `text[begin, end)`, which holds one script. `language` is a tag such as "zh-Hant".
    std::vector<FontGlyph> Shape(std::u32string_view text, size_t begin, size_t end, const std::string& language) const;

    /// `swell` widens the glyph by that many pixels all round, which is how outlines are made.
    /// `shift` moves it right by a fraction of a pixel.
    GlyphBitmap Rasterize(uint32_t glyph, float pixelSize, float swell, float shift);

private:
    struct Shaper;
    struct Rasterizer;

    std::string path;
    std::unique_ptr<Shaper> shaper;
    /// Opened by the first glyph drawn, so never in a run without a window.
    std::unique_ptr<Rasterizer> rasterizer;
};

} // namespace quellora
