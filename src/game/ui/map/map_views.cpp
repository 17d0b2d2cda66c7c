/*
 * Keeps the minimap and the big map in step with the world, and turns clicks on the big map into
 * targets. The minimap's camera follows the player and holds the marker's icon inside its rim,
 * except while isMapScrenOpen is set. MapView projects world positions through its camera to place
 * the pins, and a click goes back through the same camera to a world position for MapScreenScript.
 * RenderTextureRescaler fits a camera's texture to the image that shows it.
 */
#include "game/ui/map/map_views.h"

#include "engine/render/camera.h"
#include "engine/ui/alpha_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rectangle.h"
#include "game/ui/map/map_screen_script.h"
#include "game/ui/map/map_stuff.h"

namespace quellora {

namespace {

/// Faint enough that the marker over it reads, but still there to be read.
constexpr float kUnderAMarker = 0.3f;

} // namespace

REGISTER_COMPONENT(MinimapCameraScript);
REGISTER_COMPONENT(MinimapCamViewScript);
REGISTER_COMPONENT(RenderTextureRescaler);
REGISTER_COMPONENT(MapView);

void MinimapCameraScript::Describe(Fields& fields) {
    fields.Value("player", player);
    fields.Required("mapMarker", mapMarker);
    fields.Value("mapMarkerBoundaryDistanceFromEdge", mapMarkerBoundaryDistanceFromEdge);
}

void MinimapCameraScript::OnLateUpdate() {
    // The camera moves first, since the offset below is measured from where it now stands. Its own
    // height is kept.
    if (player) entity->SetPosition(Flat(player->Position()) + kUp * Position().y);
    if (!mapMarker->GetEntity()->IsActive() || mapMarker->isMapScrenOpen) return;
    const Vec3 offset = Flat(mapMarker->Position() - Position());
    const float rim = Get<Camera>()->orthographicSize - mapMarkerBoundaryDistanceFromEdge;
    // Taking the offset away gives the point level with the camera's middle at the marker's
    // height; the shortened offset then leads back out. With a size of 20 and an edge of 1 the rim
    // is 19: a marker 30 away is drawn at 19, one 12 away stays where it is.
    mapMarker->markerSprite->SetPosition(mapMarker->Position() - offset + ClampLength(offset, rim));
}

void MinimapCamViewScript::Describe(Fields& fields) { fields.Required("cameraRoot", cameraRoot); }

void RenderTextureRescaler::Describe(Fields& fields) {
    fields.Value("cameraToUpdate", cameraToUpdate);
    fields.Value("targetResolution", targetResolution);
}

void RenderTextureRescaler::OnCreate() {
    if (cameraToUpdate) return;
    LogError("You need to define a camera that receives the Render Texture!");
    // OnUpdate uses the camera without a test, so the component must not live on without one.
    DestroyComponent();
}

void RenderTextureRescaler::OnDisable() {
    if (cameraToUpdate) cameraToUpdate->SetEnabled(false);
}

void RenderTextureRescaler::OnUpdate() {
    const Vec2 size = Rectangle::Of(entity).Size();
    // A rectangle without a size has no proportions to divide out, so the work waits for a later
    // update.
    if (size.x <= 0 || size.y <= 0) return;
    // Only a change of proportions makes a new texture: 300 by 200 growing to 600 by 400 keeps the
    // old one. The starting 0 matches no real size, so the first pass creates one.
    if (aspect != size.x / size.y) {
        aspect = size.x / size.y;
        // At 1.5 and a height of 512 the width is 768. The lower bound of 1 is for images so
        // narrow that the width would truncate to 0.
        const int width = std::max(TruncateToInt(aspect * static_cast<float>(targetResolution)), 1);
        cameraToUpdate->targetTexture = Texture::CreateRenderTarget(width, targetResolution);
        Get<Image>()->SetSprite(Sprite(cameraToUpdate->targetTexture));
    }
    // Undoes OnDisable when the image is shown again, and comes after the texture has been set so
    // that the camera has its target before it draws.
    cameraToUpdate->SetEnabled(true);
}

void MapView::Pin::Describe(Fields& fields) {
    fields.Required("pin", pin);
    fields.Required("place", place);
    fields.Value("showsHeading", showsHeading);
    fields.Value("givesWay", givesWay);
    fields.Value("leadsThere", leadsThere);
}

void MapView::Describe(Fields& fields) {
    fields.Required("camera", camera);
    fields.Value("pins", pins);
}

void MapView::OnUpdate() {
    for (const Pin& entry : pins) {
        entry.pin->SetActive(entry.place->IsActive());
        const Vec2 share(camera->WorldToViewportPoint(entry.place->Position()));
        // The share runs from 0 to 1 across the picture, and equal anchors hold the pin at that
        // point whatever the picture's size.
        Rectangle::Of(entry.pin).SetAnchors(share, share);
        if (entry.showsHeading) entry.pin->SetLocalEuler({0, 0, -entry.place->Euler().y});
    }
    // A second pass, because the test for covering needs all pins already moved and switched for
    // this update.
    for (const Pin& name : pins) {
        AlphaGroup* group = name.givesWay ? name.pin->Get<AlphaGroup>() : nullptr;
        if (!group) continue;
        const Rect bounds = Rectangle::Of(name.pin).BoundsIn(entity);
        // Names do not dim one another: only active pins that do not give way count as covering.
        const bool isCovered = std::ranges::any_of(pins, [&](const Pin& marker) {
            return !marker.givesWay && marker.pin->IsActive() &&
                   Rectangle::Of(marker.pin).BoundsIn(entity).Intersects(bounds);
        });
        group->SetAlpha(isCovered ? kUnderAMarker : 1);
    }
}

void MapView::OnPointerClick(const PointerEvent& event) {
    // The first pin hit in the list's order wins where several overlap.
    for (const Pin& name : pins) {
        if (!name.leadsThere || !name.pin->IsActive() || !Rectangle::Of(name.pin).ContainsScreenPoint(event.position))
            continue;
        return MapScreenScript::Instance()->MarkSpotPickedOnMap(name.place->Position());
    }
    Rectangle& picture = Rectangle::Of(entity);
    const std::optional<Vec2> point = picture.ScreenToLocal(event.position);
    if (!point) return;
    const Rect rect = picture.LocalRect();
    // The point becomes a share of the picture: 100 in a width from -200 to 200 gives 0.75. Taking
    // the ray's origin as the spot holds only for a camera that looks straight down without
    // perspective.
    MapScreenScript::Instance()->MarkSpotPickedOnMap(
        camera->ViewportPointToRay((*point - rect.min) / rect.Size()).origin);
}

} // namespace quellora
