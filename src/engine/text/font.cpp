/*
 * Shapes text with HarfBuzz and draws glyphs with FreeType, each reading the font file for itself.
 * Shaping yields glyph numbers and distances in ems, so one result serves every text size. Drawing
 * takes such a glyph number with a size in pixels and returns its coverage. The FreeType side is
 * opened by the first drawing call, while the HarfBuzz side exists from construction on.
 */
#include "engine/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include <hb.h>

#include <algorithm>

namespace quellora {

struct Font::Shaper {
    explicit Shaper(const std::string& path) {
        // An unreadable file gives an empty blob here, and from it a face with no glyphs, which is
        // what IsUsable tests.
        hb_blob_t* file = hb_blob_create_from_file(path.c_str());
        hb_face_t* face = hb_face_create(file, 0);
        font = hb_font_create(face);
        unitsPerEm = static_cast<float>(hb_face_get_upem(face));
        glyphCount = hb_face_get_glyph_count(face);
        // The font holds its own reference to the face, and the face to the blob, so these two
        // calls drop just the local ones.
        hb_face_destroy(face);
        hb_blob_destroy(file);
    }
    ~Shaper() {
        hb_buffer_destroy(buffer);
        hb_font_destroy(font);
    }

    hb_font_t* font = nullptr;
    hb_buffer_t* buffer = hb_buffer_create();
    float unitsPerEm = 1;
    unsigned glyphCount = 0;
};

struct Font::Rasterizer {
    explicit Rasterizer(const std::string& path) {
        if (FT_Init_FreeType(&library) != 0) return;
        if (FT_Stroker_New(library, &stroker) != 0) return;
        // A null face is the one sign of failure that Rasterize looks at, whichever of the three
        // steps failed.
        if (FT_New_Face(library, path.c_str(), 0, &face) != 0) face = nullptr;
    }
    ~Rasterizer() {
        // The stroker belongs to the library and has to go first. Closing the library also frees
        // the face.
        FT_Stroker_Done(stroker);
        FT_Done_FreeType(library);
    }

    FT_Library library = nullptr;
    FT_Stroker stroker = nullptr;
    FT_Face face = nullptr;
};

Font::Font(std::string file) : path(std::move(file)), shaper(std::make_unique<Shaper>(path)) {}

Font::~Font() = default;

bool Font::IsUsable() const { return shaper->glyphCount > 0; }

bool Font::Has(char32_t character) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(shaper->font, character, &glyph);
}

std::vector<FontGlyph> Font::Shape(std::u32string_view text, size_t begin, size_t end,
                                   const std::string& language) const {
    hb_buffer_t* buffer = shaper->buffer;
    hb_buffer_clear_contents(buffer);
    // The whole text is passed with a range in it, so that HarfBuzz sees the neighbouring
    // characters and numbers its clusters from the start of the text: a run that begins at 5 gives
    // clusters from 5 up.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()),
                        static_cast<unsigned>(begin), static_cast<int>(end - begin));
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_set_language(buffer, hb_language_from_string(language.c_str(), -1));
    // Fills in what is still unset, here the script; the direction and language set above stay.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(shaper->font, buffer, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer, nullptr);
    const float em = shaper->unitsPerEm;
    std::vector<FontGlyph> glyphs(count);
    for (unsigned i = 0; i < count; ++i) {
        glyphs[i] = {infos[i].codepoint, infos[i].cluster, static_cast<float>(places[i].x_advance) / em,
                     glm::vec2(places[i].x_offset, places[i].y_offset) / em};
    }
    return glyphs;
}

GlyphBitmap Font::Rasterize(uint32_t glyph, float pixelSize, float swell, float shift) {
    if (!rasterizer) rasterizer = std::make_unique<Rasterizer>(path);
    FT_Face face = rasterizer->face;
    FT_Glyph shape = nullptr;
    // FreeType counts in 64ths, and with no resolution given a point is a pixel: 24.5 pixels
    // become 1568. Bitmaps and hinting are off because the stroker needs a plain outline.
    if (!face || FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(pixelSize * 64), 0, 0) != 0 ||
        FT_Load_Glyph(face, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0 ||
        FT_Get_Glyph(face->glyph, &shape) != 0) {
        return {};
    }
    if (swell > 0) {
        FT_Stroker_Set(rasterizer->stroker, static_cast<FT_Fixed>(swell * 64), FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
        // Keeps the outer border and frees the glyph that it replaces.
        FT_Glyph_StrokeBorder(&shape, rasterizer->stroker, false, true);
    }

    GlyphBitmap result;
    FT_Vector pen{static_cast<FT_Pos>(shift * 64), 0};
    if (FT_Glyph_To_Bitmap(&shape, FT_RENDER_MODE_NORMAL, &pen, true) == 0) {
        const auto* rendered = reinterpret_cast<FT_BitmapGlyph>(shape);
        const FT_Bitmap& bitmap = rendered->bitmap;
        result.size = glm::ivec2(bitmap.width, bitmap.rows);
        // FreeType measures up to the top row. With a top of 10 and 14 rows, the bottom edge is at
        // -4, below the baseline.
        result.origin = {rendered->left, rendered->top - result.size.y};
        // FreeType's rows run from the top down, so they are copied in reverse. Its pitch may be
        // larger than the width, and the padding is left out.
        for (int row = result.size.y - 1; row >= 0; --row) {
            const uint8_t* pixels = bitmap.buffer + row * bitmap.pitch;
            result.coverage.insert(result.coverage.end(), pixels, pixels + bitmap.width);
        }
    }
    // Frees the bitmap glyph, or the outline if the conversion failed and left it in place.
    FT_Done_Glyph(shape);
    return result;
}

} // namespace quellora
