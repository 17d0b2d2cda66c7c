/*
 * Draws one picture as a single quad, whose axes come from the entity or, for a billboard, from
 * the view.
 */
#include "engine/render/effects/sprite_renderer.h"

#include "engine/render/draw_list.h"
#include "engine/render/frame/view.h"

namespace quellora {

REGISTER_COMPONENT(SpriteRenderer);

void SpriteRenderer::Describe(Fields& fields) {
    QuadRenderer::Describe(fields);
    fields.Value("sprite", sprite);
    fields.Value("color", color);
    fields.Value("size", size);
    fields.Value("billboard", billboard);
    fields.Value("lit", lit);
    fields.Value("additive", additive);
    fields.Value("depthTest", depthTest);
}

Bounds SpriteRenderer::WorldBounds() const {
    if (billboard == Billboard::Off) return Bounds::Around(Vec3(0), Vec3(size, 0)).Transformed(entity->WorldMatrix());
    // A billboard's turn depends on the view, which is not known here, so the box takes the
    // diagonal each way: 5 for a picture of 3 by 4.
    return Bounds::Around(Position(), Vec3(glm::length(size * Vec2(entity->WorldScale()))));
}

void SpriteRenderer::BuildQuads(DrawList& list, const View& view) {
    if (color.a <= 0) return;
    Vec3 right = entity->Right(), up = entity->Up();
    if (billboard != Billboard::Off) {
        up = billboard == Billboard::Full ? view.up : kUp;
        // The cross product points to the viewer's right: looking along +z, up cross z is +x.
        right = billboard == Billboard::Full ? view.right : Normalized(glm::cross(kUp, Position() - view.eye));
    }
    const Vec2 half = size * Vec2(entity->WorldScale()) / 2.0f;
    list.AddPicture(Position(), right * half.x, up * half.y, ToPixel(color), sprite ? sprite : Texture::SoftDot());
    // Additive wins over `lit`: such a picture is never dimmed.
    list.lit = lit && !additive;
    list.additive = additive;
    list.depthTest = depthTest;
}

} // namespace quellora
