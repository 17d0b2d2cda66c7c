#include "game/ui/map/on_screen_indicator.h"

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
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
/// What the badge covers round its middle: the diamond above, the distance under it.
Rect kFootprint() { return {{-40, -44}, {40, 18}}; }
/// Canvas units between the badge and words that it keeps clear of.
constexpr float kWordsMargin = 6;

/// Where a thing's box is seen, in the indicator's units from its middle; none while any of it is behind the eye.
std::optional<Rect> SeenFrom(const Camera& camera, const Bounds& box, Vec2 halfSize) {
    Rect seen{Vec2(1e9f), Vec2(-1e9f)};
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 point(corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                         corner & 4 ? box.max.z : box.min.z);
        const Vec3 at = camera.WorldToViewportPoint(point);
        if (at.z <= 0) return std::nullopt;
        const Vec2 here = (Vec2(at) * 2.0f - 1.0f) * halfSize;
        seen.min = glm::min(seen.min, here);
        seen.max = glm::max(seen.max, here);
    }
    return seen;
}
/// Canvas units between the badge's middle and a panel under it: the distance hangs below the badge.
constexpr float kClearanceAbove = 50;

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
    fields.Value("wordsToKeepClear", wordsToKeepClear);
    fields.Value("panelsBelow", panelsBelow);
}

Vec2 OnScreenIndicator::ClearOfWords(Vec2 position, const Camera& camera) const {
    Rectangle& space = Rectangle::Of(entity);
    const Vec2 middle = space.LocalRect().Center();
    std::vector<Rect> words;
    for (Entity* thing : wordsToKeepClear) {
        if (!thing || !thing->IsActive()) continue;
        if (thing->Get<Rectangle>()) {
            const Rect bounds = Rectangle::Of(thing).BoundsIn(entity);
            if (bounds.Size().x > 0 && bounds.Size().y > 0) words.push_back(bounds.Moved(-middle));
            continue;
        }
        Bounds box{Vec3(1e9f), Vec3(-1e9f)};
        for (const MeshRenderer* part : thing->GetAllInChildren<MeshRenderer>()) box.Include(part->WorldBounds());
        if (box.min.x > box.max.x) continue;
        if (const auto seen = SeenFrom(camera, box, space.Size() / 2.0f)) words.push_back(*seen);
    }
    const auto covered = [&words](Vec2 at) {
        const Rect footprint = kFootprint().Moved(at);
        return std::ranges::find_if(words, [&](const Rect& word) { return word.Intersects(footprint); });
    };
    // A few steps, for words that stand one above the other, as a board over a sign.
    for (int step = 0; step < 4; ++step) {
        const auto word = covered(position);
        if (word == words.end()) break;
        const Vec2 above(position.x, word->max.y - kFootprint().min.y + kWordsMargin);
        const Vec2 below(position.x, word->min.y - kFootprint().max.y - kWordsMargin);
        const bool aboveIsClear = covered(above) == words.end();
        const bool belowIsClear = covered(below) == words.end();
        const bool goesUp = aboveIsClear != belowIsClear ? aboveIsClear : above.y - position.y < position.y - below.y;
        position = goesUp ? above : below;
    }
    return position;
}

Vec2 OnScreenIndicator::ClearOfPanels(Vec2 position) const {
    const Vec2 middle = Rectangle::Of(entity).LocalRect().Center();
    const auto across = [&](const Rect& bounds) {
        return position.x > bounds.min.x - middle.x - kClearance.x &&
               position.x < bounds.max.x - middle.x + kClearance.x;
    };
    for (Entity* panel : panelsToAvoid) {
        if (!panel || !panel->IsActive()) continue;
        const Rect bounds = Rectangle::Of(panel).BoundsIn(entity);
        if (across(bounds)) position.y = std::min(position.y, bounds.min.y - middle.y - kClearance.y);
    }
    for (Entity* panel : panelsBelow) {
        if (!panel || !panel->IsActive()) continue;
        const Rect bounds = Rectangle::Of(panel).BoundsIn(entity);
        if (across(bounds)) position.y = std::max(position.y, bounds.max.y - middle.y + kClearanceAbove);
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
    const Vec2 kept = ClearOfPanels(aim / std::max({excess.x, excess.y, 1.0f}));
    const bool isInView = kept == aim;
    const Vec2 position = isInView ? ClearOfPanels(ClearOfWords(aim, camera)) : kept;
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
