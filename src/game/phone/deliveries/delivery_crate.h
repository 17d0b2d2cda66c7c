#pragma once

#include "engine/scene/component.h"
#include "engine/ui/sprite.h"

namespace quellora {

class BuildItem;
class Image;
class ParticleSystem;
class Rigidbody;
class TriggerEventBaseClass;

/// The labels of a crate or a box, which all show the picture of what is inside.
class DeliveryCrateItemCanvasManager final : public Component {
public:
    void Describe(Fields& fields) override;
    void SetSprite(const Sprite& sprite);

private:
    std::vector<Ref<Image>> images;
};

struct PhysicsConfiguration {
    void Describe(Fields& fields);
    void ApplyTo(Rigidbody& body) const;

    float mass = 1;
    float drag = 0;
    float angularDrag = 0;
};

/// An order that has arrived. Its origin is the middle of its bottom.
class DeliveryCrate final : public Component {
public:
    void Describe(Fields& fields) override;

    void InitCrate(std::string id, BuildItem* item, std::string properties);
    /// Leaves the item lying loose in its place, and ends the order.
    void OnInteract();
    bool IsOpened() const { return isOpened; }

    /// The box that it fills in the world.
    Bounds Room() const;
    /// What it stands on.
    LayerMask Ground() const;
    bool IsAtRest() const;
    /// Put down where it would have come to rest, it lies still from the start until something touches it.
    void StartAtRest();

private:
    static constexpr float _despawnTime = 1;
    static constexpr float _spawnPosOffset = 0.125f;

    void ShowSize(Entity* visual, const PhysicsConfiguration& physics);
    void SpawnContent() const;

    Ref<Rigidbody> crateRigid;
    Ref<Collider> crateCollider;
    Ref<Entity> crateVisualRoot;
    Ref<DeliveryCrateItemCanvasManager> itemSprites;
    Ref<TriggerEventBaseClass> interactTrigger;
    Ref<ParticleSystem> interactParticle;

    bool isFixedSize = false;
    PhysicsConfiguration cratePhysics;
    /// Each carries its own collider and trigger.
    Ref<Entity> smallSizeVisual;
    Ref<Entity> mediumSizeVisual;
    Ref<Entity> largeSizeVisual;
    PhysicsConfiguration smallSizePhysiscs;
    PhysicsConfiguration mediumSizePhysiscs;
    PhysicsConfiguration largeSizePhysiscs;

    std::string crateID;
    Ref<BuildItem> content;
    std::string itemProperties;
    bool isOpened = false;
};

} // namespace quellora
