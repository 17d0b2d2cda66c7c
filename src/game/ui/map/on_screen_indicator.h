#pragma once

#include "engine/scene/component.h"

namespace quellora {

class Camera;
class Image;
class Label;

/// A point in the world that the HUD points out while it is active.
class OnScreenIndicatorTarget final : public Component {
public:
    /// Shows it at the place, and keeps it there if the place walks off.
    void Mark(Entity& newPlace, Color color, Vec3 offset);

    Color targetColor;
    Vec3 offsetPosition;

private:
    void OnLateUpdate() override;

    Ref<Entity> place;
};

/// A pin over the target while that is in view, and otherwise an arrow at the edge of the screen.
class OnScreenIndicator final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnLateUpdate() override;
    Vec2 ClearOfPanels(Vec2 position) const;
    Vec2 ClearOfWords(Vec2 position, const Camera& camera) const;

    Ref<OnScreenIndicatorTarget> target;
    /// Moves about the screen, and holds the three below.
    Ref<Entity> badge;
    Ref<Image> box;
    /// Points up when unturned.
    Ref<Image> arrow;
    Ref<Label> distanceText;
    /// How far out the badge may go, as a share of the half screen. The HUD has the rest.
    Vec2 reach{0.8f, 0.7f};
    /// How far its middle stands above the point, in units, so that the distance under it does not cover a sign that
    /// hangs there.
    float lift = 0;
    /// They hang from the top of the screen, or stand below it at the left; those switched off are passed over.
    std::vector<Ref<Entity>> panelsToAvoid;
    /// What the player reads where the badge could come, in the world (signs, boards) or on the screen (the offered
    /// actions): while it is in view, the badge stands above or below it, whichever is nearer.
    std::vector<Ref<Entity>> wordsToKeepClear;
    /// They stand at the bottom of the screen, and the badge keeps above them; likewise passed over when off.
    std::vector<Ref<Entity>> panelsBelow;
};

} // namespace quellora
