/*
 * Carries changes of entities over to the solver and the query index, and runs the fixed step.
 * Changes to colliders are queued, and Sync works the queue off before a query or a step by either
 * rebuilding a collider's record or just moving it. A step then goes from syncing through the
 * bodies, the joints and the solver to a second sync, after which the hooks are raised. Between
 * steps, Interpolate shows bodies part of the way between their last two poses. Solid colliders at
 * rest without a body also count as scenery, whose version number goes up when it may have
 * changed.
 */
#include "engine/physics/physics_world.h"

#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/frame_loop.h"

namespace quellora {
namespace {

// How long scenery that was moved must keep still before it counts as scenery again.
constexpr double kSettleSeconds = 0.5;
/// How deep a walker may stand in the one it pushes before it gives way: the push of a step at a brisk walk.
constexpr float kPushSkin = 0.05f;
/// How deep the one pushed may be pressed into a wall or a machine before the walker gives way to only touching him.
constexpr float kPushRoom = 0.01f;

bool Near(Vec3 a, Vec3 b) { return glm::all(glm::lessThan(glm::abs(a - b), Vec3(0.001f))); }

// A rotation and its negative turn things alike, hence the absolute value. The limit lets through
// a difference of about half a degree.
bool Near(const Pose& a, const Pose& b) {
    return Near(a.position, b.position) && std::abs(glm::dot(a.rotation, b.rotation)) > 0.99999f;
}

Pose PoseOf(const Entity* entity) { return {entity->Position(), entity->Rotation()}; }

Pose PoseOf(const Collider& collider) {
    return {collider.GetEntity()->TransformPoint(collider.Center()), collider.GetEntity()->Rotation()};
}

int Depth(const Entity* entity) { return entity ? 1 + Depth(entity->Parent()) : 0; }

} // namespace

// Both callbacks hold `this`, so the world must stay where it is for as long as the loop may call
// them.
PhysicsWorld::PhysicsWorld() {
    Loop().Add(Phase::Physics, [this] { Step(); });
    Loop().Add(Phase::Interpolation, [this] { Interpolate(); });
}

void PhysicsWorld::Add(Collider& collider) {
    collider.placed = std::make_unique<PlacedCollider>();
    collider.placed->collider = &collider;
    collider.placed->serial = ++lastSerial;
    collider.placed->placedFrame = Time().Frame();
    MarkMoved(collider);
}

// Withdraw needs the record, so it comes first. References left in the queues then find no record
// and are passed over.
void PhysicsWorld::Remove(Collider& collider) {
    if (!collider.placed) return;
    Withdraw(*collider.placed);
    collider.placed.reset();
}

// The flag keeps a collider from being queued twice. The collider must have a record here;
// MarkChanged checks that for its callers.
void PhysicsWorld::MarkMoved(Collider& collider) {
    if (!std::exchange(collider.placed->needsSync, true)) unsynced.emplace_back(&collider);
}

void PhysicsWorld::MarkChanged(Collider& collider) {
    if (!collider.placed) return;
    collider.placed->needsRebuild = true;
    MarkMoved(collider);
}

void PhysicsWorld::Add(Rigidbody& body) {
    // One removed and not yet taken out is still in the list.
    if (removedBodies.erase(&body) == 0) bodies.push_back(&body);
    bodiesSorted = false;
}

// The pointer stays in `bodies` for now and may outlive the body, so DropRemovedBodies has to run
// before the list is walked. It compares addresses without looking at the bodies.
void PhysicsWorld::Remove(Rigidbody& body) { removedBodies.insert(&body); }

void PhysicsWorld::DropRemovedBodies() {
    if (removedBodies.empty()) return;
    std::erase_if(bodies, [this](const Rigidbody* body) { return removedBodies.contains(body); });
    removedBodies.clear();
}

const ColliderIndex& PhysicsWorld::Index() {
    Sync();
    return index;
}

void PhysicsWorld::Sync() {
    for (const Ref<Collider>& collider : unsynced) {
        PlacedCollider* placed = collider ? collider->placed.get() : nullptr;
        if (!placed || !std::exchange(placed->needsSync, false)) continue;
        const bool rescaled = !Near(collider->GetEntity()->WorldScale(), placed->scale);
        // Being moved in the frame in which it was placed is part of setting it up, and does not
        // unsettle scenery.
        if (placed->CouldBeScenery() && placed->placedFrame != Time().Frame() &&
            (rescaled || !Near(PoseOf(*collider), placed->pose))) {
            if (!placed->settlesAt) {
                unsettled.push_back(collider);
                ++sceneryVersion;
            }
            // Each further move puts the moment off: moved at 10.0 s and again at 10.3 s, it
            // settles at 10.8 s.
            placed->settlesAt = Time().Now() + kSettleSeconds;
        }
        // A shape is made for one scale, so a new scale needs a new shape, while a new pose does
        // not.
        if (placed->needsRebuild || rescaled)
            Rebuild(*placed);
        else
            Move(*placed);
        if (!std::exchange(placed->hasMoved, true)) moved.push_back(collider);
    }
    unsynced.clear();
}

void PhysicsWorld::Withdraw(PlacedCollider& placed) {
    if (placed.CouldBeScenery() && !placed.settlesAt) ++sceneryVersion;
    // This is still the body that held the collider until now. It must build its solid anew
    // without this part, even if the collider goes to another body.
    if (placed.poseInBody && placed.body) placed.body->needsSolid = true;
    placed.poseInBody.reset();
    placed.obstacle.reset();
    index.Remove(placed);
}

void PhysicsWorld::Rebuild(PlacedCollider& placed) {
    Withdraw(placed);
    const Collider& collider = *placed.collider;
    Rigidbody* body = collider.Body();
    placed.needsRebuild = false;
    placed.body = body;
    // Part of HearingRevision: the collider may have another body now, so pairs marked as unheard
    // must be looked at again.
    ++rebuilds;
    placed.layer = collider.GetEntity()->Layer();
    placed.isTrigger = collider.IsTrigger();
    placed.scale = collider.GetEntity()->WorldScale();
    placed.pose = PoseOf(collider);
    // Without a shape the collider is left out of the index and the solver, so neither queries nor
    // bodies meet it.
    placed.shape = !body || body->DetectsCollisions() ? collider.MakeShape(placed.scale) : nullptr;
    if (!placed.shape) return;
    placed.bounds = placed.shape->BoundsAt(placed.pose);
    index.Update(placed);
    if (placed.isTrigger) return;

    // On a dynamic body the collider becomes a part of that body's solid. Without a body, or on a
    // kinematic one, it becomes an obstacle of its own below.
    if (body && !body->IsKinematic()) {
        placed.poseInBody = placed.pose.RelativeTo(PoseOf(body->GetEntity()));
        body->needsSolid = true;
        bodiesSorted = false;
        return;
    }
    placed.obstacle = std::make_unique<SolverObject>(
        solver, SolidPart{placed.collider, placed.shape, placed.pose, placed.layer, collider.Material()});
    if (placed.CouldBeScenery() && !placed.settlesAt) ++sceneryVersion;
}

void PhysicsWorld::Move(PlacedCollider& placed) {
    const Pose before = std::exchange(placed.pose, PoseOf(*placed.collider));
    if (!placed.shape) return;
    if (before.position == placed.pose.position && before.rotation == placed.pose.rotation) return;
    placed.bounds = placed.shape->BoundsAt(placed.pose);
    index.Update(placed);
    if (placed.obstacle) placed.obstacle->SetPose(placed.pose);
    if (placed.CouldBeScenery() && !placed.settlesAt) ++sceneryVersion;
    if (!placed.poseInBody || !placed.body) return;

    const Pose inBody = placed.pose.RelativeTo(PoseOf(placed.body->GetEntity()));
    // Compared with the pose the solid was built from, so slow drift adds up: three shifts of
    // 0.0004 along one axis come to 0.0012, which passes the limit of 0.001 and has the solid
    // rebuilt.
    if (Near(inBody, *placed.poseInBody)) return;
    placed.poseInBody = inBody;
    placed.body->needsSolid = true;
}

std::vector<SolidPart> PhysicsWorld::PartsOf(const Rigidbody& body) const {
    std::vector<SolidPart> parts;
    for (Collider* collider : body.GetEntity()->GetAllInChildren<Collider>()) {
        const PlacedCollider* placed = collider->placed.get();
        // The search also finds colliders that belong to another body further down, and triggers,
        // which have no pose in a body. Where that pose is set there is a shape as well, so it can
        // be used unchecked below.
        if (!placed || !placed->poseInBody || placed->body.Get() != &body) continue;
        const Shape::Ptr shape = placed->shape->IsConvex() ? placed->shape : placed->shape->Hull();
        parts.push_back({collider, shape, *placed->poseInBody, placed->layer, collider->Material()});
    }
    return parts;
}

int PhysicsWorld::SceneryVersion() {
    Sync();
    return sceneryVersion;
}

void PhysicsWorld::ForEachScenery(const Bounds& box, const std::function<void(const PlacedCollider&)>& visit) {
    Index().ForEachIn(box, [&](const PlacedCollider& placed) {
        if (placed.CouldBeScenery() && !placed.settlesAt) visit(placed);
    });
}

void PhysicsWorld::SettleScenery() {
    std::erase_if(unsettled, [this](const Ref<Collider>& collider) {
        PlacedCollider* placed = collider ? collider->placed.get() : nullptr;
        if (!placed || !placed->settlesAt) return true;
        if (Time().Now() < *placed->settlesAt) return false;
        placed->settlesAt.reset();
        ++sceneryVersion;
        return true;
    });
}

/// Parents first: placing a body moves the entities of the limbs below it, which are then placed in their turn.
void PhysicsWorld::SortBodies() {
    // Has to come before the sort, which looks into the bodies.
    DropRemovedBodies();
    if (std::exchange(bodiesSorted, true)) return;
    std::stable_sort(bodies.begin(), bodies.end(), [](const Rigidbody* a, const Rigidbody* b) {
        return Depth(a->GetEntity()) < Depth(b->GetEntity());
    });
}

void PhysicsWorld::Step() {
    Sync();
    SettleScenery();
    SortBodies();
    for (Rigidbody* body : bodies) body->BeforeStep();
    for (Joint* joint : joints) joint->Connect();
    solver.Step(Clock::kFixedStep);
    for (Rigidbody* body : bodies) body->AfterStep();
    GiveWay();
    // The bodies and the walkers have moved since the first sync, and triggers must be tested
    // where things are now.
    Sync();
    RaiseTriggers();
    RaiseCollisions();
}

/// A walker who walks into the player pushes him, but where he has no room, as in a corner, the walker stops at him.
void PhysicsWorld::GiveWay() {
    for (const GivingWay& giving : solver.WalkersTooDeep(kPushSkin, kPushRoom)) {
        if (!giving.walker) continue;
        const Rigidbody* body = giving.walker->Body();
        Entity& walker = body ? *body->GetEntity() : *giving.walker->GetEntity();
        // Moves the entity and not the solid; a body takes the new pose over when it next follows
        // its entity.
        walker.SetPosition(walker.Position() + giving.back);
    }
}

void PhysicsWorld::Interpolate() {
    DropRemovedBodies();
    // All bodies take over moves made by game code before the first one is shown. Showing a parent
    // moves the entities below it, and a limb that followed its entity after that would take this
    // for a move of its own and stop gliding.
    for (Rigidbody* body : bodies) {
        if (body->solid && body->isInterpolating) body->FollowEntity();
    }
    for (Rigidbody* body : bodies) body->Interpolate(Time().FixedStepFraction());
}

} // namespace quellora
