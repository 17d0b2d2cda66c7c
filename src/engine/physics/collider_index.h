#pragma once

#include "engine/physics/solver.h"

#include <array>

struct btDbvt;
struct btDbvtNode;

namespace quellora {

/// An enabled collider as the world last saw it.
struct PlacedCollider {
    Collider* collider = nullptr;
    /// New each time the collider is enabled, and counting up, which gives events an order that repeats.
    int serial = 0;
    /// Null while it has no geometry or its body detects no collisions.
    Shape::Ptr shape;
    Pose pose;
    Vec3 scale;
    Bounds bounds;
    int layer = 0;
    bool isTrigger = false;
    Ref<Rigidbody> body;
    /// Kept for a solid part of a dynamic body.
    std::optional<Pose> poseInBody;
    /// Exists for a solid that the solver does not move.
    std::unique_ptr<SolverObject> obstacle;
    btDbvtNode* leaf = nullptr;
    /// Its leaf again, among the triggers alone.
    btDbvtNode* triggerLeaf = nullptr;
    /// And among the solids that belong to no body, of which scenery is a part.
    btDbvtNode* fixedLeaf = nullptr;

    bool needsSync = false;
    bool needsRebuild = true;
    /// Since triggers were last worked out.
    bool hasMoved = false;
    std::int64_t placedFrame = 0;
    /// Scenery that is on the move counts as scenery again from this time.
    std::optional<double> settlesAt;

    bool CouldBeScenery() const { return obstacle && !body && collider->BlocksNavigation(); }
};

/// Finds colliders by where they are.
class ColliderIndex {
public:
    using Filter = std::function<bool(const PlacedCollider&)>;
    struct Hit : ShapeHit {
        Collider* collider = nullptr;
    };

    ColliderIndex();
    ~ColliderIndex();

    /// Enters it, or follows its bounds.
    void Update(PlacedCollider& placed);
    void Remove(PlacedCollider& placed);

    /// Visits those whose bounds meet the box.
    void ForEachIn(const Bounds& box, const std::function<void(const PlacedCollider&)>& visit) const;
    /// The same for triggers alone, which are kept apart as well, since what moves looks for them each step.
    void ForEachTriggerIn(const Bounds& box, const std::function<void(const PlacedCollider&)>& visit) const;
    /// The nearest hit along a unit direction.
    std::optional<Hit> Sweep(const Probe& probe, Vec3 direction, float distance, const Filter& accepts) const;
    /// The same among solids that belong to no body: their tree is smaller, and scenery is always among them. Of two
    /// equally near hits it may find another than Sweep.
    std::optional<Hit> SweepFixed(const Probe& probe, Vec3 direction, float distance, const Filter& accepts) const;
    /// One hit for each collider, the nearest first.
    std::vector<Hit> SweepAll(const Probe& probe, Vec3 direction, float distance, const Filter& accepts) const;

private:
    std::unique_ptr<btDbvt> tree;
    std::unique_ptr<btDbvt> triggers;
    std::unique_ptr<btDbvt> fixed;
    /// Into each of the three since it was last built afresh.
    std::array<int, 3> inserts{};
};

} // namespace quellora
