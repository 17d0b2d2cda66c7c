/*
 * Draws a glyph at the first request for its key and remembers where it lies in the texture. Space
 * is handed out from left to right on shelves, and a new shelf starts when a row is full. When the
 * texture is full, a fresh one replaces it and the remembered entries are dropped, so texture
 * coordinates obtained earlier belong to the old texture.
 */
#include "engine/text/glyph_atlas.h"

namespace quellora {
namespace {

constexpr int kSide = 1024;
constexpr int kSolidSide = 4;
/// White, so that filtering at a glyph's edge does not darken it.
constexpr Pixel kBlank{255, 255, 255, 0};

} // namespace

GlyphAtlas::Entry GlyphAtlas::Find(const Key& key) {
    if (const auto found = entries.find(key); found != entries.end()) return found->second;

    const GlyphBitmap glyph = key.font->Rasterize(key.glyph, key.pixelSize, key.swell, key.shift);
    // A glyph without pixels, such as a space, is remembered too, so that it is not drawn again
    // for each text.
    if (glyph.coverage.empty()) return entries[key] = {};
    Bitmap patch(glyph.size.x, glyph.size.y, kBlank);
    for (size_t i = 0; i < glyph.coverage.size(); ++i) patch.pixels[i].a = glyph.coverage[i];

    // A blank pixel all round gives a scaled or turned glyph a smooth edge.
    const glm::ivec2 framed = glyph.size + 2;
    // May start a new texture and clear the entries, so the entry is stored after this. A 10 by 12
    // glyph reserves 12 by 14 pixels; its patch goes one pixel in, and its bounds start one pixel
    // earlier to match.
    const glm::ivec2 corner = Reserve(framed);
    texture->WriteUnused(corner.x + 1, corner.y + 1, patch);
    const Vec2 origin(glyph.origin - 1);
    const Rect uv{Vec2(corner) / float(kSide), Vec2(corner + framed) / float(kSide)};
    return entries[key] = {{origin, origin + Vec2(framed)}, uv};
}

const TexturePtr& GlyphAtlas::GetTexture() {
    if (!texture) StartTexture();
    return texture;
}

// The middle of the solid block, two pixels in from the corner, so that filtering reads nothing
// but solid pixels.
Vec2 GlyphAtlas::SolidUv() { return Vec2(kSolidSide / 2.0f / kSide); }

void GlyphAtlas::StartTexture() {
    texture = Texture::Create(Bitmap(kSide, kSide, kBlank), "glyphs");
    texture->Write(0, 0, Bitmap(kSolidSide, kSolidSide, Pixel(255)));
    entries.clear();
    // Leaves one blank pixel between the solid block and the first glyph.
    cursor = {kSolidSide + 1, 0};
    shelfHeight = kSolidSide + 1;
}

glm::ivec2 GlyphAtlas::Reserve(glm::ivec2 size) {
    // With the cursor at 1020, a 12-pixel-wide glyph would end at 1032, past the side of 1024, so
    // it opens the next shelf, just below the tallest glyph of this one.
    if (cursor.x + size.x > kSide) cursor = {0, cursor.y + std::exchange(shelfHeight, 0)};
    if (!texture || cursor.y + size.y > kSide) StartTexture();
    shelfHeight = std::max(shelfHeight, size.y);
    return std::exchange(cursor, cursor + glm::ivec2(size.x, 0));
}

} // namespace quellora
