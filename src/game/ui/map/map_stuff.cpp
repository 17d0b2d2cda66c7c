/*
 * Places and arms the marker in the world, and switches the on-screen indicator's target on and
 * off. ShowAt moves the marker and starts the arming delay; once the collider is on, the player's
 * entering it clears the target through MapScreenScript, which hides the marker again. The
 * indicator is optional, and without one the calls for it do nothing.
 */
#include "game/ui/map/map_stuff.h"

#include "engine/physics/collider.h"
#include "game/core/utility/follow_object_script.h"
#include "game/story/quests/quest_markable_script.h"
#include "game/ui/map/map_marker_path_agent_script.h"
#include "game/ui/map/map_screen_script.h"
#include "game/ui/map/on_screen_indicator.h"

namespace quellora {
namespace {

constexpr float kArmingSeconds = 2;

} // namespace

REGISTER_COMPONENT(MapMarkerScript);
REGISTER_COMPONENT(MapStuffSceneInstance);

void MapMarkerScript::Describe(Fields& fields) {
    fields.Required("markerSprite", markerSprite);
    fields.Required("coll", coll);
    fields.Value("followObject", followObject);
    fields.Operation("OpenMapScreen", &MapMarkerScript::OpenMapScreen);
    fields.Operation("CloseMapScreen", &MapMarkerScript::CloseMapScreen);
}

void MapMarkerScript::ShowAt(Vec3 position, bool armed) {
    entity->SetPosition({position.x, Position().y, position.z});
    SetActive(true);
    SetTrigger(armed);
    if (followObject) followObject->objectToFollow = nullptr;
}

void MapMarkerScript::SetTrigger(bool active) {
    // A pending timer would otherwise arm a marker that has since been shown unarmed: armed at 0 s
    // and moved to a door at 1 s, it would still switch on at 2 s.
    Cancel(tweenID);
    coll->SetEnabled(false);
    if (active) tweenID = After(kArmingSeconds, [this] { coll->SetEnabled(true); });
}

void MapMarkerScript::OpenMapScreen() {
    isMapScrenOpen = true;
    // Puts the icon back on the marker, as the minimap may have pulled it to its rim. The flag set
    // above keeps MinimapCameraScript from moving it again while the map is open.
    markerSprite->SetLocalPosition({});
}

void MapMarkerScript::OnTriggerEnter(Collider& other) {
    if (other.HasTag("Player")) MapScreenScript::Instance()->ClearMapMarker();
}

void MapStuffSceneInstance::Describe(Fields& fields) {
    fields.Required("mapMarker", mapMarker);
    fields.Required("markerAgent", markerAgent);
    fields.Value("onScreenIndicatorTarget", onScreenIndicatorTarget);
}

void MapStuffSceneInstance::OnCreate() {
    SceneInstance::OnCreate();
    // The indicator starts hidden, until a quest's place asks for it.
    DeactivateOnScreenIndicatorTarget();
}

void MapStuffSceneInstance::ActivateOnScreenIndicatorTarget(const QuestMarkableScript& markable) {
    if (!onScreenIndicatorTarget) return;
    onScreenIndicatorTarget->Mark(*markable.GetEntity(), markable.OnScreenIndicatorColor(),
                                  markable.onScreenIndicatorOffsetPos);
}

void MapStuffSceneInstance::DeactivateOnScreenIndicatorTarget() {
    if (onScreenIndicatorTarget) onScreenIndicatorTarget->SetActive(false);
}

} // namespace quellora
