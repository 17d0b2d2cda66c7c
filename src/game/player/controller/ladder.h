#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace quellora {

/// A straight climbing path. Its entity carries the tag below and a trigger in which the player can take hold.
class Ladder final : public Component {
public:
    static constexpr const char* kTag = "Climbable";

    void Describe(Fields& fields) override;

    Vec3 BottomAnchorPoint() const { return entity->TransformPoint(pathOffset); }
    Vec3 TopAnchorPoint() const { return BottomAnchorPoint() + entity->Up() * pathLength; }
    Vec3 ClosestPointOnPath(Vec3 position) const;
    /// The end nearer to the position's point on the path; the top when both are as near.
    Entity* GetClosestPointByPosition(Vec3 position) const;

    /// Where the player gets on and off, and the way they are turned there.
    Ref<Entity> topPoint;
    Ref<Entity> bottomPoint;
    /// What the player must face to take hold.
    Ref<Entity> centerPoint;
    Ref<AudioClip> climbSound;
    Ref<AudioClip> climbingSound;

private:
    float pathLength = 10.0f;
    Vec3 pathOffset{0.0f, 0.0f, -0.5f};
};

} // namespace quellora
