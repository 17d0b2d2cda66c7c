/*
 * Draws a picture cut out by the opacity of another. Set and field changes just mark the combined
 * sprite stale; the next Paint that finds both textures rebuilds it once and then reuses it. The
 * colour is applied while drawing, so changing it needs no rebuild.
 */
#include "engine/ui/masked_picture.h"

#include "engine/render/texture.h"
#include "engine/ui/painter.h"

namespace quellora {
namespace {

// The result has the shape's size, and each of its pixels looks up one turned and scaled picture
// pixel.
Bitmap Combine(const Bitmap& picture, const Bitmap& shape, float degrees) {
    const Vec2 shapeSize(shape.width, shape.height);
    const Vec2 pictureSize(picture.width, picture.height);
    // A shape of 30 by 40 has a diagonal of 50; on a picture of 100 by 200 each step covers 2
    // pixels, so corners 25 away stay within 50 of the centre at any angle.
    const float scale = std::min(pictureSize.x, pictureSize.y) / glm::length(shapeSize);
    const Vec2 right = Vec2(std::cos(glm::radians(degrees)), -std::sin(glm::radians(degrees))) * scale;
    const Vec2 up(-right.y, right.x);

    Bitmap result(shape.width, shape.height);
    for (int y = 0; y < shape.height; ++y) {
        for (int x = 0; x < shape.width; ++x) {
            const Vec2 offset = Vec2(x, y) + 0.5f - shapeSize / 2.0f;
            const glm::ivec2 from(glm::min(pictureSize / 2.0f + right * offset.x + up * offset.y, pictureSize - 1.0f));
            Pixel& pixel = result.At(x, y) = picture.At(from.x, from.y);
            pixel.a = static_cast<uint8_t>(pixel.a * shape.At(x, y).a / 255);
        }
    }
    return result;
}

} // namespace

REGISTER_COMPONENT(MaskedPicture);

void MaskedPicture::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields.Value("sprite", sprite);
    fields.Value("shape", shape);
    fields.Value("angle", angle);
}

void MaskedPicture::Set(Sprite picture, Sprite maskShape, float degrees) {
    sprite = std::move(picture);
    shape = std::move(maskShape);
    angle = degrees;
    isStale = true;
}

void MaskedPicture::Paint(Painter& painter, const Rect& rect) {
    // Leaving before the flag is cleared keeps the rebuild pending until both textures are there.
    if (!sprite.GetTexture() || !shape.GetTexture()) return;
    if (std::exchange(isStale, false)) {
        combined = Sprite(Texture::Create(Combine(sprite.GetTexture()->Pixels(), shape.GetTexture()->Pixels(), angle)));
    }
    painter.FitSprite(combined, rect, GetColor());
}

} // namespace quellora
