#include "game/ui/map/on_screen_indicator.h"

#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rectangle.h"
#include "game/player/player_script.h"

namespace quellora {
namespace {

/// In half screens.
constexpr float kFarOffScreen = 100;
/// Metres.
constexpr float kFaceToFace = 2.5f;
/// Canvas units between the badge's middle and a panel: at the sides, half its distance's width, and below.
constexpr Vec2 kClearance{40, 24};

} // namespace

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
    fields.Value("lift", lift);
    fields.Value("panelsToAvoid", panelsToAvoid);
}

Vec2 OnScreenIndicator::BelowPanels(Vec2 position) const {
    const Vec2 middle = Rectangle::Of(entity).LocalRect().Center();
    for (Entity* panel : panelsToAvoid) {
        if (!panel || !panel->IsActive()) continue;
        const Rect bounds = Rectangle::Of(panel).BoundsIn(entity);
        const Vec2 low = bounds.min - middle - kClearance;
        const float right = bounds.max.x - middle.x + kClearance.x;
        if (position.x > low.x && position.x < right) position.y = std::min(position.y, low.y);
    }
    return position;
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
    // For what is behind, the arrow only says which way to turn.
    const float side = camera.GetEntity()->InverseTransformPoint(point).x < 0 ? -1 : 1;
    const Vec2 fromMiddle = seen.z > 0 ? Vec2(seen) * 2.0f - 1.0f : Vec2(side * kFarOffScreen, 0);
    const Vec2 excess = glm::abs(fromMiddle) / reach;
    const Vec2 aim = fromMiddle * Rectangle::Of(entity).Size() / 2.0f + Vec2(0, seen.z > 0 ? lift : 0);
    const Vec2 position = BelowPanels(aim / std::max({excess.x, excess.y, 1.0f}));
    const bool isInView = position == aim;
    Rectangle::Of(badge).SetAnchoredPosition(position);

    // Someone who is that near would have the arrow in their face.
    const float distance = glm::length(Flat(point - player->Position()));
    if (distance < kFaceToFace && fromMiddle.y > reach.y && excess.x < 1) badge->SetActive(false);

    box->SetActive(isInView);
    arrow->SetActive(!isInView);
    box->SetColor(target->targetColor);
    arrow->SetColor(target->targetColor);
    arrow->GetEntity()->SetLocalEuler({0, 0, -Degrees(std::atan2(aim.x - position.x, aim.y - position.y))});
    distanceText->SetText(fmt::format("{} m", RoundToInt(distance)));
}

} // namespace quellora
