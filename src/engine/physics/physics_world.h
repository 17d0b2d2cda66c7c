#pragma once

#include "engine/physics/collider_index.h"
#include "engine/scene/hooks_revision.h"

#include <map>
#include <unordered_set>

namespace quellora {

class Joint;

/// Keeps the solver and the query index in step with the entities, and raises the trigger and collision hooks.
/// Changes are only noted as they happen, and carried over before the next query or step.
/// Game code has no need of it: see collider.h, rigidbody.h and queries.h.
class PhysicsWorld {
public:
    PhysicsWorld();

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void MarkMoved(Collider& collider);
    void MarkChanged(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(Joint& joint) { joints.push_back(&joint); }
    void Remove(Joint& joint) { std::erase(joints, &joint); }

    /// Brought up to date first.
    const ColliderIndex& Index();
    Solver& GetSolver() { return solver; }
    std::vector<SolidPart> PartsOf(const Rigidbody& body) const;

    /// Differs whenever the scenery may differ.
    int SceneryVersion();
    /// The solid colliders without a body that block navigation and are at rest.
    void ForEachScenery(const Bounds& box, const std::function<void(const PlacedCollider&)>& visit);

    void Step();

private:
    /// Two serials, the lower first.
    using PairKey = std::pair<int, int>;
    struct Overlap {
        Ref<Collider> first;
        Ref<Collider> second;
        /// The hearing revision at which neither side had an entity that could hear that it stays; 0 when unknown.
        std::uint64_t unheardAt = 0;
    };

    void Sync();
    void Rebuild(PlacedCollider& placed);
    void Move(PlacedCollider& placed);
    void Withdraw(PlacedCollider& placed);
    void SettleScenery();
    void SortBodies();
    void GiveWay();
    void DropRemovedBodies();
    void Interpolate();

    static const PlacedCollider* StillPlaced(const Ref<Collider>& collider, int serial);
    /// Moves on whenever the entities that a pair's hooks may reach could differ: a component comes or goes, or a
    /// collider is given another body.
    std::uint64_t HearingRevision() const { return quellora::HooksRevision() + rebuilds; }
    void RaiseTriggers();
    void RaiseCollisions();

    Solver solver;
    ColliderIndex index;
    std::vector<Rigidbody*> bodies;
    /// Taken out of `bodies` together before they are next walked, so that a scene's thousands go in one pass.
    std::unordered_set<const Rigidbody*> removedBodies;
    std::vector<Joint*> joints;
    std::vector<Ref<Collider>> unsynced;
    std::vector<Ref<Collider>> moved;
    std::vector<Ref<Collider>> unsettled;
    /// By key, which is the order in which they are told of.
    std::vector<std::pair<PairKey, Overlap>> overlaps;
    std::map<PairKey, Contact> contacts;
    int lastSerial = 0;
    std::uint64_t rebuilds = 0;
    int sceneryVersion = 0;
    bool bodiesSorted = true;
};

inline PhysicsWorld& Physics() { return Service<PhysicsWorld>(); }

} // namespace quellora
