#pragma once

#include "game/core/scene_instance.h"

namespace quellora {

class FollowObjectScript;
class MapMarkerPathAgentScript;
class OnScreenIndicatorTarget;
class QuestMarkableScript;

/// Stands in the world where the player has marked the map, until they get there.
class MapMarkerScript final : public Component {
public:
    void Describe(Fields& fields) override;
    /// Keeps its own height. With `armed`, arriving clears the target.
    void ShowAt(Vec3 position, bool armed);
    /// Arms after a moment, so that marking the spot where one stands does not clear it at once.
    void SetTrigger(bool active);
    void OpenMapScreen();
    void CloseMapScreen() { isMapScrenOpen = false; }

    bool isMapScrenOpen = false;
    /// What the maps show.
    Ref<Entity> markerSprite;

private:
    void OnTriggerEnter(Collider& other) override;

    Ref<Collider> coll;
    Ref<FollowObjectScript> followObject;
    TweenId tweenID{};
};

/// The scene's objects that show the way.
class MapStuffSceneInstance final : public SceneInstance<MapStuffSceneInstance> {
public:
    void Describe(Fields& fields) override;
    void ActivateOnScreenIndicatorTarget(const QuestMarkableScript& markable);
    void DeactivateOnScreenIndicatorTarget();

    Ref<MapMarkerScript> mapMarker;
    Ref<MapMarkerPathAgentScript> markerAgent;
    Ref<OnScreenIndicatorTarget> onScreenIndicatorTarget;

private:
    void OnCreate() override;
};

} // namespace quellora
