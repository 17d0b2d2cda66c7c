#include "engine/physics/collider_index.h"

#include "engine/physics/bullet_math.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

namespace quellora {
namespace {

/// Leaves are this much too large, so that small moves leave the tree alone.
constexpr double kSlack = 0.05;

template <class Enters, class Visit>
void Walk(const btDbvtNode* node, const Enters& enters, const Visit& visit) {
    if (!node || !enters(node->volume)) return;
    if (node->isleaf()) return visit(*static_cast<const PlacedCollider*>(node->data));
    Walk(node->childs[0], enters, visit);
    Walk(node->childs[1], enters, visit);
}

/// Visits what lies in the probe's way. The visitor may shorten `distance` as it goes.
template <class Visit>
void WalkAlong(const btDbvt& tree, const Probe& probe, Vec3 direction, const float& distance, const Visit& visit) {
    const Bounds start = probe.Extent();
    const btVector3 low = ToBullet(start.min);
    const btVector3 high = ToBullet(start.max);
    btVector3 inverse;
    for (int axis = 0; axis < 3; ++axis) inverse[axis] = direction[axis] == 0.0f ? 1e30 : 1.0 / direction[axis];

    const auto crosses = [&](const btDbvtVolume& volume) {
        const btVector3 first = (volume.Mins() - high) * inverse;
        const btVector3 second = (volume.Maxs() - low) * inverse;
        double enter = 0.0;
        double leave = distance;
        for (int axis = 0; axis < 3; ++axis) {
            enter = std::max(enter, std::min(first[axis], second[axis]));
            leave = std::min(leave, std::max(first[axis], second[axis]));
        }
        return enter <= leave;
    };
    Walk(tree.m_root, crosses, visit);
}

/// Leaves that a tree takes in one by one before it is built afresh, at the least.
constexpr int kFewInserts = 64;
/// Leaves that a tree built afresh pairs off by trying every pair: beyond a few, that costs more than it gains.
constexpr int kPairedByTrial = 4;

/// The trees follow a collider alike, so that its leaves have the same bounds in each.
void Follow(btDbvt& tree, int& inserts, btDbvtNode*& leaf, btDbvtVolume volume, PlacedCollider& placed) {
    if (leaf) {
        tree.update(leaf, volume, kSlack);
        return;
    }
    volume.Expand({kSlack, kSlack, kSlack});
    leaf = tree.insert(volume, &placed);
    // A leaf goes down beside the nearest one, so thousands that come in a row, as a pile of crates does from the
    // ground up, would hang from one another in a chain that every walk goes down. Building the tree again whenever
    // it has grown by half keeps it shallow, at a cost that stays in proportion to what was added.
    if (++inserts > std::max(kFewInserts, tree.m_leaves / 2)) {
        tree.optimizeTopDown(kPairedByTrial);
        inserts = 0;
    }
}

void VisitIn(const btDbvt& tree, const Bounds& box, const std::function<void(const PlacedCollider&)>& visit) {
    const btDbvtVolume wanted = btDbvtVolume::FromMM(ToBullet(box.min), ToBullet(box.max));
    Walk(
        tree.m_root, [&](const btDbvtVolume& volume) { return Intersect(volume, wanted); }, visit);
}

std::optional<ColliderIndex::Hit> NearestIn(const btDbvt& tree, const Probe& probe, Vec3 direction, float distance,
                                            const ColliderIndex::Filter& accepts) {
    std::optional<ColliderIndex::Hit> nearest;
    WalkAlong(tree, probe, direction, distance, [&](const PlacedCollider& placed) {
        if (!accepts(placed)) return;
        const auto hit = placed.shape->Sweep(placed.pose, probe, direction, distance);
        if (!hit) return;
        nearest = {*hit, placed.collider};
        distance = hit->distance;
    });
    return nearest;
}

} // namespace

ColliderIndex::ColliderIndex()
    : tree(std::make_unique<btDbvt>()), triggers(std::make_unique<btDbvt>()), fixed(std::make_unique<btDbvt>()) {}
ColliderIndex::~ColliderIndex() = default;

void ColliderIndex::Update(PlacedCollider& placed) {
    const btDbvtVolume volume = btDbvtVolume::FromMM(ToBullet(placed.bounds.min), ToBullet(placed.bounds.max));
    Follow(*tree, inserts[0], placed.leaf, volume, placed);
    if (placed.isTrigger) Follow(*triggers, inserts[1], placed.triggerLeaf, volume, placed);
    if (!placed.isTrigger && !placed.body) Follow(*fixed, inserts[2], placed.fixedLeaf, volume, placed);
}

void ColliderIndex::Remove(PlacedCollider& placed) {
    if (placed.leaf) tree->remove(std::exchange(placed.leaf, nullptr));
    if (placed.triggerLeaf) triggers->remove(std::exchange(placed.triggerLeaf, nullptr));
    if (placed.fixedLeaf) fixed->remove(std::exchange(placed.fixedLeaf, nullptr));
}

void ColliderIndex::ForEachIn(const Bounds& box, const std::function<void(const PlacedCollider&)>& visit) const {
    VisitIn(*tree, box, visit);
}

void ColliderIndex::ForEachTriggerIn(const Bounds& box, const std::function<void(const PlacedCollider&)>& visit) const {
    VisitIn(*triggers, box, visit);
}

std::optional<ColliderIndex::Hit> ColliderIndex::Sweep(const Probe& probe, Vec3 direction, float distance,
                                                       const Filter& accepts) const {
    return NearestIn(*tree, probe, direction, distance, accepts);
}

std::optional<ColliderIndex::Hit> ColliderIndex::SweepFixed(const Probe& probe, Vec3 direction, float distance,
                                                            const Filter& accepts) const {
    return NearestIn(*fixed, probe, direction, distance, accepts);
}

std::vector<ColliderIndex::Hit> ColliderIndex::SweepAll(const Probe& probe, Vec3 direction, float distance,
                                                        const Filter& accepts) const {
    std::vector<Hit> hits;
    WalkAlong(*tree, probe, direction, distance, [&](const PlacedCollider& placed) {
        if (!accepts(placed)) return;
        if (const auto hit = placed.shape->Sweep(placed.pose, probe, direction, distance)) {
            hits.push_back({*hit, placed.collider});
        }
    });
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.distance < b.distance; });
    return hits;
}

} // namespace quellora
