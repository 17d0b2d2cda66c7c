#include "game/ui/map/on_screen_indicator.h"

#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rectangle.h"
#include "game/player/player_script.h"

namespace quellora {

REGISTER_COMPONENT(OnScreenIndicatorTarget);
REGISTER_COMPONENT(OnScreenIndicator);

void OnScreenIndicatorTarget::Mark(Entity& newPlace, Color color, Vec3 offset) {
    place = &newPlace;
    targetColor = color;
    offsetPosition = offset;
    entity->SetPosition(place->Position());
    SetActive(true);
}

void OnScreenIndicatorTarget::OnLateUpdate() {
    if (place) entity->SetPosition(place->Position());
}

void OnScreenIndicator::Describe(Fields& fields) {
    fields.Required("target", target);
    fields.Required("badge", badge);
    fields.Required("box", box);
    fields.Required("arrow", arrow);
    fields.Required("distanceText", distanceText);
    fields.Value("reach", reach);
}

void OnScreenIndicator::OnLateUpdate() {
    const PlayerScript* player = PlayerScript::Existing();
    const bool isShown =
        player && target && target->GetEntity()->IsActive() && player->playerCamera->IsActiveAndEnabled();
    badge->SetActive(isShown);
    if (!isShown) return;

    const Camera& camera = *player->playerCamera;
    const Vec3 point = target->Position() + target->offsetPosition;
    const Vec3 seen = camera.WorldToViewportPoint(point);
    Vec2 fromMiddle = Vec2(seen) * 2.0f - 1.0f;
    const bool isInView = seen.z > 0 && glm::all(glm::lessThanEqual(glm::abs(fromMiddle), reach));
    if (!isInView) {
        // For what is behind, the arrow only says which way to turn.
        if (seen.z <= 0) fromMiddle = {camera.GetEntity()->InverseTransformPoint(point).x < 0 ? -1 : 1, 0};
        const Vec2 excess = glm::abs(fromMiddle) / reach;
        fromMiddle /= std::max(excess.x, excess.y);
    }
    const Vec2 position = fromMiddle * Rectangle::Of(entity).Size() / 2.0f;
    Rectangle::Of(badge).SetAnchoredPosition(position);

    box->SetActive(isInView);
    arrow->SetActive(!isInView);
    box->SetColor(target->targetColor);
    arrow->SetColor(target->targetColor);
    arrow->GetEntity()->SetLocalEuler({0, 0, -Degrees(std::atan2(position.x, position.y))});
    distanceText->SetText(fmt::format("{} m", RoundToInt(glm::length(Flat(point - player->Position())))));
}

} // namespace quellora
