/*
 * Moves, scales and fades the entity with one tween, then switches it off.
 */
#include "game/laundry/minigames/table/panel_burst.h"

#include "engine/ui/alpha_group.h"

namespace quellora {

REGISTER_COMPONENT(PanelBurst);

void PanelBurst::Describe(Fields& fields) {
    fields.Value("seconds", seconds);
    fields.Value("scales", scales);
    fields.Value("rise", rise);
    fields.Operation("PlayAt", &PanelBurst::PlayAt);
}

void PanelBurst::PlayAt(const Entity& element) {
    // A burst still playing is dropped first, or its end would switch the new one off.
    CancelTweens(this);
    SetActive(true);
    entity->SetPosition(element.Position());
    const auto show = [this, start = entity->LocalPosition()](float t) {
        const float swell = Evaluate(Ease::OutCubic, t);
        entity->SetLocalPosition(start + kUp * rise * swell);
        entity->SetLocalScale(Vec3(Lerp(scales.x, scales.y, swell)));
        // The square delays the fade: halfway through, alpha is still 0.75.
        entity->GetOrAdd<AlphaGroup>()->alpha = 1 - t * t;
    };
    show(0);
    StartTween(this, seconds, show).OnComplete([this] { SetActive(false); });
}

} // namespace quellora
