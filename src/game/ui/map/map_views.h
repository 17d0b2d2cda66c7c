#pragma once

#include "engine/scene/component.h"
#include "engine/ui/pointer_handlers.h"

namespace quellora {

class Camera;
class MapMarkerScript;

/// Keeps the minimap's camera over the player, and the marker's icon within its rim.
class MinimapCameraScript final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnLateUpdate() override;

    Ref<Entity> player;
    Ref<MapMarkerScript> mapMarker;
    float mapMarkerBoundaryDistanceFromEdge = 1;
};

/// Turns the minimap's camera with the player, whose heading then lies to the right of its picture.
class MinimapCamViewScript final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnLateUpdate() override { entity->SetEuler({90, -90, -cameraRoot->Euler().y}); }

    Ref<Entity> cameraRoot;
};

/// Beside an Image: shows a camera's picture in a texture of the image's own proportions.
/// The camera draws only while the image is shown.
class RenderTextureRescaler final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnUpdate() override;

    Ref<Camera> cameraToUpdate;
    /// The texture's height in pixels.
    int targetResolution = 512;
    float aspect = 0;
};

/// The big map's picture: a click marks the place under it, and its pins follow things in the world.
class MapView final : public Component, public ClickHandler {
public:
    void Describe(Fields& fields) override;

private:
    struct Pin {
        void Describe(Fields& fields);

        Ref<Entity> pin;
        Ref<Entity> place;
        bool showsHeading = false;
        /// A place's name, which fades while a marker lies over it so that the marker reads; it needs an AlphaGroup.
        bool givesWay = false;
        /// A click on it marks its place rather than the spot under the pointer: a pin drawn above its place would
        /// otherwise send the player several metres beyond it, into a building.
        bool leadsThere = false;
    };

    void OnUpdate() override;
    void OnPointerClick(const PointerEvent& event) override;

    Ref<Camera> camera;
    std::vector<Pin> pins;
};

} // namespace quellora
