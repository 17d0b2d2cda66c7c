/*
 * Keeps enabled outlines in the render world's list and fades one by tweening the alpha of its
 * colour.
 */
#include "engine/render/outline.h"

#include "engine/render/render_world.h"

namespace quellora {

REGISTER_COMPONENT(Outline);

void Outline::Describe(Fields& fields) {
    fields.Value("color", color);
    fields.Value("width", width);
    fields.Operation("FadeOutline", &Outline::FadeOutline);
}

void Outline::FadeOutline(bool active) {
    // Left running, an earlier fade-out would disable the outline in the midst of a new fade-in.
    Cancel(outlineTweenId);
    if (active) SetEnabled(true);
    // Fading in starts at 0 and fading out at 1, whatever alpha the colour had before.
    const float from = active ? 0 : 1;
    color.a = from;
    outlineTweenId = TweenValue(this, from, 1 - from, OUTLINE_TWEEN_DUR, [this](float alpha) {
                         color.a = alpha;
                     }).OnComplete([this, active] {
        if (!active) SetEnabled(false);
    });
}

void Outline::OnEnable() { Service<RenderWorld>().outlines.push_back(this); }

void Outline::OnDisable() { std::erase(Service<RenderWorld>().outlines, this); }

} // namespace quellora
