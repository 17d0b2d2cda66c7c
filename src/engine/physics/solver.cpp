#include "engine/physics/solver.h"

#include "engine/physics/bullet_math.h"
#include "engine/physics/layers.h"

#include <btBulletDynamicsCommon.h>

#include <random>

namespace quellora {
namespace {

/// Points farther apart than this are remembered by the solver but are not a collision.
constexpr double kContactDistance = 0.005;
/// Bullet lets a body sleep after two seconds of rest. Counting rest faster makes that half a second.
constexpr double kExtraRest = 3.0;
/// Up to this many moving bodies, waking those around one walks them all rather than the broadphase.
constexpr int kFewBodies = 64;
/// Solids that the broadphase takes in one by one before its trees are built afresh, at the least.
constexpr int kFewInserts = 64;
/// Leaves that a tree built afresh pairs off by trying every pair: beyond a few, that costs more than it gains.
constexpr int kPairedByTrial = 4;

btCollisionObject& ObjectOf(const btBroadphaseProxy* proxy) {
    return *static_cast<btCollisionObject*>(proxy->m_clientObject);
}

struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return (a->m_collisionFilterGroup & b->m_collisionFilterMask) != 0 &&
               !(ObjectOf(a).isStaticObject() && ObjectOf(b).isStaticObject());
    }
};

/// People are moved by their walk, not by the solver, and nothing stops them. Were they to push, a crate or a loose
/// item in someone's way would be shoved along the pavement, or pressed down through the ground, and lost to the
/// player. So they pass through loose things, which still feel the touch; they still push the player and one another.
/// The player can be pushed only as far as there is room: against a wall the walker has to give way instead.
struct Dispatcher final : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;

    bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override {
        return btCollisionDispatcher::needsResponse(a, b) && !Shoves(*a, *b) && !Shoves(*b, *a);
    }
    /// Someone pressed into a wall or a machine is not pushed on into it: the walker is set back out of him instead.
    bool Shoves(const btCollisionObject& mover, const btCollisionObject& other) const {
        return mover.isStaticOrKinematicObject() && (GroupOf(mover) & walkers) != 0 &&
               !other.isStaticOrKinematicObject() &&
               ((GroupOf(other) & people) == 0 ||
                std::find(cornered.begin(), cornered.end(), &other) != cornered.end());
    }
    /// A walker against somebody whom the solver moves.
    bool Presses(const btCollisionObject& mover, const btCollisionObject& other) const {
        return mover.isStaticOrKinematicObject() && (GroupOf(mover) & walkers) != 0 &&
               !other.isStaticOrKinematicObject() && (GroupOf(other) & people) != 0;
    }
    static int GroupOf(const btCollisionObject& object) {
        const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
        return proxy ? proxy->m_collisionFilterGroup : 0;
    }

    int walkers = 0;
    int people = 0;
    /// Those pressed into something that does not give way, as the last step left them.
    std::vector<const btCollisionObject*> cornered;
};

btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

} // namespace

struct Solver::World final {
    PairFilter filter;
    btDefaultCollisionConfiguration configuration{SmallPools()};
    Dispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver constraints;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &constraints, &configuration};
    /// Leaves added to the broadphase since it was last built afresh, and since those at rest were last moved.
    int inserts = 0;
    int unsettled = 0;

    /// A new leaf goes down beside the nearest one, so thousands of solids made in a row, as a pile of crates is from
    /// the ground up, would hang from one another in a chain that every insert and every test goes down. Building the
    /// trees again whenever they have grown by a quarter keeps them shallow, at a cost in proportion to what was added.
    void Added() {
        ++unsettled;
        const int leaves = broadphase.m_sets[0].m_leaves + broadphase.m_sets[1].m_leaves;
        if (++inserts <= std::max(kFewInserts, leaves / 4)) return;
        Rebuild();
    }

    void Rebuild() {
        for (btDbvt& tree : broadphase.m_sets) tree.optimizeTopDown(kPairedByTrial);
        inserts = 0;
    }

    /// The broadphase keeps what has not moved for a few steps in a tree of its own, whose leaves are not paired
    /// among themselves, since their pairs were found when they came or last moved. It moves them there one at a time,
    /// each beside the last, so a pile that came at once would hang there in a chain. Many new leaves at rest are
    /// moved before the step instead, in a scattered order, and the trees built afresh.
    void SettleResting() {
        if (std::exchange(unsettled, 0) <= kFewInserts) return;
        std::vector<btDbvtProxy*> resting;
        for (int stage = 0; stage < btDbvtBroadphase::STAGECOUNT; ++stage) {
            for (btDbvtProxy* proxy = broadphase.m_stageRoots[stage]; proxy; proxy = proxy->links[1]) {
                if (!ObjectOf(proxy).isActive()) resting.push_back(proxy);
            }
        }
        if (std::ssize(resting) <= kFewInserts) return;
        // Shallow first, so that taking each leaf out is short.
        broadphase.m_sets[btDbvtBroadphase::DYNAMIC_SET].optimizeTopDown(kPairedByTrial);
        std::shuffle(resting.begin(), resting.end(), std::minstd_rand(resting.size()));
        btDbvtProxy*& fixed = broadphase.m_stageRoots[btDbvtBroadphase::STAGECOUNT];
        for (btDbvtProxy* proxy : resting) {
            btDbvtProxy*& list = broadphase.m_stageRoots[proxy->stage];
            if (proxy->links[0])
                proxy->links[0]->links[1] = proxy->links[1];
            else
                list = proxy->links[1];
            if (proxy->links[1]) proxy->links[1]->links[0] = proxy->links[0];
            proxy->links[0] = nullptr;
            proxy->links[1] = fixed;
            if (fixed) fixed->links[0] = proxy;
            fixed = proxy;
            broadphase.m_sets[btDbvtBroadphase::DYNAMIC_SET].remove(proxy->leaf);
            proxy->leaf = broadphase.m_sets[btDbvtBroadphase::FIXED_SET].insert(
                btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax), proxy);
            proxy->stage = btDbvtBroadphase::STAGECOUNT;
        }
        Rebuild();
        broadphase.m_fixedleft = broadphase.m_sets[btDbvtBroadphase::FIXED_SET].m_leaves;
        broadphase.m_needcleanup = true;
    }
};

Solver::Solver() : world(std::make_unique<World>()) {
    world->broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&world->filter);
    world->dynamics.setGravity({0, 0, 0});
    world->dynamics.setForceUpdateAllAabbs(false);
    btContactSolverInfo& tuning = world->dynamics.getSolverInfo();
    // Overlaps are undone by moving bodies apart, never by flinging them.
    tuning.m_splitImpulsePenetrationThreshold = 0.0;
    tuning.m_erp2 = 0.4;
    tuning.m_restitutionVelocityThreshold = 1.0;
    tuning.m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
}

Solver::~Solver() = default;

void Solver::Step(float seconds) {
    world->dispatcher.walkers = static_cast<int>(MaskNamed("Character").bits);
    world->dispatcher.people = static_cast<int>((MaskNamed("Character") | MaskNamed("Player")).bits);
    world->SettleResting();
    world->dynamics.stepSimulation(seconds, 0);
    auto& bodies = world->dynamics.getNonStaticRigidBodies();
    for (int i = 0; i < bodies.size(); ++i) {
        const double rest = bodies[i]->getDeactivationTime();
        if (rest > 0.0 && bodies[i]->isActive()) bodies[i]->setDeactivationTime(rest + kExtraRest * seconds);
    }
}

std::vector<Contact> Solver::Contacts() const {
    const auto colliderOf = [](const btCollisionObject* object, int index) {
        const auto& parts = static_cast<const SolverObject*>(object->getUserPointer())->parts;
        return parts[index >= 0 && index < std::ssize(parts) ? index : 0].collider;
    };
    std::vector<Contact> contacts;
    for (int i = 0; i < world->dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *world->dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < manifold.getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold.getContactPoint(j);
            if (point.getDistance() > kContactDistance && point.getAppliedImpulse() <= 0.0) continue;
            contacts.push_back({colliderOf(manifold.getBody0(), point.m_index0),
                                colliderOf(manifold.getBody1(), point.m_index1),
                                FromBullet(point.getPositionWorldOnB()), FromBullet(point.m_normalWorldOnB)});
            break;
        }
    }
    return contacts;
}

namespace {

struct Deepest final : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (point.getDistance() < distance) {
            distance = point.getDistance();
            normal = point.m_normalWorldOnB;
        }
        return 0;
    }
    btScalar distance = 0;
    btVector3 normal{0, 0, 0};
};

} // namespace

std::vector<GivingWay> Solver::WalkersTooDeep(float skin, float room) {
    // How deep the one pressed stands in what does not give way to him, a wall, a machine or a walker's obstacle,
    // after the step's pushes: there he has no room, and any push at all would take him on into it.
    const auto cornered = [&](const btCollisionObject& pressed) {
        btScalar deepest = 0;
        for (int i = 0; i < world->dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold& manifold = *world->dispatcher.getManifoldByIndexInternal(i);
            if (manifold.getNumContacts() == 0) continue;
            const btCollisionObject* solid = manifold.getBody0() == &pressed   ? manifold.getBody1()
                                             : manifold.getBody1() == &pressed ? manifold.getBody0()
                                                                               : nullptr;
            if (!solid || !solid->isStaticOrKinematicObject() || world->dispatcher.Presses(*solid, pressed) ||
                !world->dispatcher.needsResponse(solid, &pressed))
                continue;
            Deepest depth;
            world->dynamics.contactPairTest(const_cast<btCollisionObject*>(&pressed),
                                            const_cast<btCollisionObject*>(solid), depth);
            deepest = std::max(deepest, -depth.distance);
        }
        return static_cast<float>(deepest);
    };
    std::vector<GivingWay> giving;
    std::vector<const btCollisionObject*> pressedIn;
    for (int i = 0; i < world->dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *world->dispatcher.getManifoldByIndexInternal(i);
        if (manifold.getNumContacts() == 0) continue;
        const btCollisionObject* walker = manifold.getBody0();
        const btCollisionObject* other = manifold.getBody1();
        if (!world->dispatcher.Presses(*walker, *other)) std::swap(walker, other);
        if (!world->dispatcher.Presses(*walker, *other)) continue;
        // The manifold still holds the overlap from before the step's pushes.
        Deepest deepest;
        world->dynamics.contactPairTest(const_cast<btCollisionObject*>(walker), const_cast<btCollisionObject*>(other),
                                        deepest);
        const bool noRoom = cornered(*other) > room;
        if (noRoom && std::find(pressedIn.begin(), pressedIn.end(), other) == pressedIn.end())
            pressedIn.push_back(other);
        const float allowed = noRoom ? 0.0f : skin;
        if (-deepest.distance <= allowed) continue;
        Vec3 away = FromBullet(deepest.normal);
        away.y = 0;
        const Vec3 apart = FromBullet(walker->getWorldTransform().getOrigin() - other->getWorldTransform().getOrigin());
        if (glm::length(away) < 1e-3f) away = Vec3(apart.x, 0, apart.z);
        if (glm::length(away) < 1e-3f) continue;
        away = glm::normalize(away);
        if (glm::dot(away, apart) < 0.0f) away = -away;
        const auto& parts = static_cast<const SolverObject*>(walker->getUserPointer())->parts;
        if (parts.empty()) continue;
        giving.push_back({parts[0].collider, away * (-static_cast<float>(deepest.distance) - allowed)});
    }
    world->dispatcher.cornered = std::move(pressedIn);
    return giving;
}

SolverObject::SolverObject(Solver& solver, SolidPart part) : world(*solver.world), parts{std::move(part)} {
    Adopt(std::make_unique<btCollisionObject>());
    object->setCollisionShape(parts[0].shape->Native());
    object->setWorldTransform(ToBullet(parts[0].pose));
    object->forceActivationState(ISLAND_SLEEPING);
    // Known to the broadphase alone: the world walks its own list of objects several times a step.
    btVector3 low, high;
    object->getCollisionShape()->getAabb(object->getWorldTransform(), low, high);
    object->setBroadphaseHandle(world.broadphase.createProxy(low, high, object->getCollisionShape()->getShapeType(),
                                                             object.get(), static_cast<int>(layers.bits),
                                                             static_cast<int>(touching.bits), &world.dispatcher));
    world.Added();
    WakeNeighbours();
}

SolverObject::SolverObject(Solver& solver, std::vector<SolidPart> bodyParts, const BodyTraits& traits, const Pose& pose)
    : world(*solver.world), parts(std::move(bodyParts)), compound(std::make_unique<btCompoundShape>(false)) {
    Bounds extent = parts.empty() ? Bounds::Around({}, Vec3(1.0f)) : parts[0].shape->BoundsAt(parts[0].pose);
    for (const SolidPart& part : parts) extent.Include(part.shape->BoundsAt(part.pose));
    center = extent.Center();
    for (const SolidPart& part : parts) {
        compound->addChildShape(ToBullet(Pose{part.pose.position - center, part.pose.rotation}), part.shape->Native());
    }

    // Flat things get the inertia of thicker ones, or they would rattle for ever.
    const Vec3 size = glm::max(extent.Size(), 0.1f);
    const Vec3 squares = size * size;
    const Vec3 inertia = (squares.x + squares.y + squares.z - squares) * (traits.mass / 12.0f);
    btRigidBody::btRigidBodyConstructionInfo info(traits.mass, nullptr, compound.get(),
                                                  ToBullet(traits.freezeRotation ? Vec3() : inertia));
    info.m_startWorldTransform = ToBullet(Pose{pose.Apply(center), pose.rotation});
    info.m_linearSleepingThreshold = 0.05;
    info.m_angularSleepingThreshold = 0.2;
    auto native = std::make_unique<btRigidBody>(info);
    body = native.get();
    body->setFlags(0);
    if (traits.freezePosition) body->setLinearFactor({0, 0, 0});
    Adopt(std::move(native));
    world.dynamics.addRigidBody(body, static_cast<int>(layers.bits), static_cast<int>(touching.bits));
    world.Added();
}

void SolverObject::Adopt(std::unique_ptr<btCollisionObject> native) {
    object = std::move(native);
    object->setUserPointer(this);
    for (const SolidPart& part : parts) {
        layers = layers | LayerMask::Of(part.layer);
        touching = touching | Service<LayerTable>().Touching(part.layer);
    }
    if (parts.empty()) return;
    // Bullet multiplies the two sides' values. Scenery is springy, so that a body's own bounciness decides.
    object->setFriction(std::sqrt(std::max(parts[0].material.friction, 0.0f)));
    object->setRestitution(body ? parts[0].material.bounciness : 1.0f);
}

SolverObject::~SolverObject() {
    while (!links.empty()) links.back()->Release();
    WakeNeighbours();
    if (body)
        world.dynamics.removeRigidBody(body);
    else
        world.broadphase.destroyProxy(object->getBroadphaseHandle(), &world.dispatcher);
}

/// Only a body that the solver moves can be woken. While there are few of them beside the obstacles that fill the
/// broadphase, each is tested against its leaf there, as a question to the broadphase would test it; once there are
/// many, as in a pile of crates, the broadphase is asked, so that each one made or gone costs no walk over all.
void SolverObject::WakeNeighbours() const {
    if (world.dynamics.getNumCollisionObjects() == 0 || parts.empty()) return;
    const btBroadphaseProxy& proxy = *object->getBroadphaseHandle();
    const btVector3 reach(0.02, 0.02, 0.02);
    const int mask = static_cast<int>(touching.bits);
    const btAlignedObjectArray<btRigidBody*>& bodies = world.dynamics.getNonStaticRigidBodies();
    if (bodies.size() > kFewBodies) {
        struct Waker final : btBroadphaseAabbCallback {
            explicit Waker(int mask) : mask(mask) {}
            bool process(const btBroadphaseProxy* near) override {
                btRigidBody* body = btRigidBody::upcast(&ObjectOf(near));
                if (body && !body->isStaticObject() && (near->m_collisionFilterGroup & mask) != 0) body->activate();
                return true;
            }
            int mask;
        } waker(mask);
        world.broadphase.aabbTest(proxy.m_aabbMin - reach, proxy.m_aabbMax + reach, waker);
        return;
    }
    const btDbvtVolume around = btDbvtVolume::FromMM(proxy.m_aabbMin - reach, proxy.m_aabbMax + reach);
    for (int i = 0; i < bodies.size(); ++i) {
        const auto* handle = static_cast<const btDbvtProxy*>(bodies[i]->getBroadphaseHandle());
        if (handle && (handle->m_collisionFilterGroup & mask) != 0 && Intersect(handle->leaf->volume, around)) {
            bodies[i]->activate();
        }
    }
}

Pose SolverObject::GetPose() const {
    const Pose pose = FromBullet(object->getWorldTransform());
    return {pose.Apply(-center), pose.rotation};
}

void SolverObject::SetPose(const Pose& pose) {
    WakeNeighbours();
    const btTransform transform = ToBullet(Pose{pose.Apply(center), pose.rotation});
    if (body)
        body->setCenterOfMassTransform(transform);
    else
        object->setWorldTransform(transform);
    world.dynamics.updateSingleAabb(object.get());
    WakeNeighbours();
}

std::optional<Probe> SolverObject::Core() const {
    const Pose pose = GetPose();
    std::optional<Probe> thickest;
    for (const SolidPart& part : parts) {
        const Probe core = part.shape->Core(part.pose);
        if (!thickest || core.radius > thickest->radius)
            thickest = {pose.Apply(core.a), pose.Apply(core.b), core.radius};
    }
    return thickest;
}

Vec3 SolverObject::Velocity() const { return FromBullet(body->getLinearVelocity()); }

Vec3 SolverObject::AngularVelocity() const { return FromBullet(body->getAngularVelocity()); }

void SolverObject::SetMotion(Vec3 velocity, Vec3 angularVelocity) {
    body->setLinearVelocity(ToBullet(velocity));
    body->setAngularVelocity(ToBullet(angularVelocity));
}

Vec3 SolverObject::SpinFrom(Vec3 angularImpulse) const {
    return FromBullet(body->getInvInertiaTensorWorld() * ToBullet(angularImpulse));
}

bool SolverObject::IsAwake() const { return body->isActive(); }

void SolverObject::Wake() { body->activate(); }

void SolverObject::Sleep() {
    SetMotion({}, {});
    body->setActivationState(ISLAND_SLEEPING);
}

SolverLink::SolverLink(SolverObject& first, const Pose& firstSocket, SolverObject& second, const Pose& secondSocket,
                       float swingDegrees, float twistDegrees)
    : ends{&first, &second} {
    const auto frame = [](const SolverObject& end, const Pose& socket) {
        return ToBullet(Pose{socket.position - end.center, socket.rotation});
    };
    auto cone = std::make_unique<btConeTwistConstraint>(*first.body, *second.body, frame(first, firstSocket),
                                                        frame(second, secondSocket));
    cone->setLimit(Radians(swingDegrees), Radians(swingDegrees), Radians(twistDegrees));
    constraint = std::move(cone);
    first.world.dynamics.addConstraint(constraint.get(), true);
    for (SolverObject* end : ends) end->links.push_back(this);
}

SolverLink::~SolverLink() { Release(); }

void SolverLink::Release() {
    if (!constraint) return;
    ends[0]->world.dynamics.removeConstraint(constraint.get());
    constraint.reset();
    for (SolverObject* end : ends) std::erase(end->links, this);
}

} // namespace quellora
