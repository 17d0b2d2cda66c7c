#pragma once

#include "engine/base/rect.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"

#include <map>

namespace quellora {

/// The glyphs drawn so far, packed in one white texture. When that is full it starts another.
class GlyphAtlas {
public:
    struct Key {
        Font* font = nullptr;
        uint32_t glyph = 0;
        float pixelSize = 0;
        /// As for Font::Rasterize.
        float swell = 0;
        float shift = 0;

        auto operator<=>(const Key&) const = default;
    };
    struct Entry {
        /// In pixels from the pen position.
        Rect bounds;
        Rect uv;
    };

    /// Bigger text is drawn from glyphs of this size.
    static constexpr float kLargestPixelSize = 192;

    /// Ask for the texture afterwards: this may change it.
    Entry Find(const Key& key);
    const TexturePtr& GetTexture();
    /// An opaque texel, so that plain shapes and text can be drawn in one batch.
    static Vec2 SolidUv();

private:
    void StartTexture();
    glm::ivec2 Reserve(glm::ivec2 size);

    TexturePtr texture;
    std::map<Key, Entry> entries;
    glm::ivec2 cursor{0};
    int shelfHeight = 0;
};

} // namespace quellora
