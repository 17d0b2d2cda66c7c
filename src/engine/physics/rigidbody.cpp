#include "engine/physics/rigidbody.h"

#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"

namespace quellora {

REGISTER_COMPONENT(Rigidbody);

namespace {

constexpr float kStep = Clock::kFixedStep;
constexpr float kLightest = 0.001f;
/// The look-ahead probe is this much thinner than the body, so that it starts clear of what the body touches.
constexpr float kSkin = 0.02f;
/// Half the thickness of what counts as flat.
constexpr float kFlatRadius = 0.08f;

/// A mesh has no inside, and the solver finds a box's corners on it one step at a time. Meanwhile a flat box can tip so
/// far in that it is pushed out on the wrong side. This puts it back when its middle has crossed a surface.
void BackOutOfScenery(SolverObject& solid, const Pose& before) {
    const std::optional<Probe> core = solid.Core();
    if (!core || core->radius > kFlatRadius) return;
    Pose pose = solid.GetPose();
    const Vec3 middle = (core->a + core->b) * 0.5f;
    const Vec3 from = before.Apply(glm::conjugate(pose.rotation) * (middle - pose.position));
    const float travel = glm::distance(from, middle);
    if (travel == 0.0f) return;

    const auto isObstacle = [&](const PlacedCollider& other) { return other.obstacle && solid.Touches(other.layer); };
    // A little farther than it went, so that it never comes to lie exactly in the surface.
    const float reach = travel + 0.25f * core->radius;
    const auto hit = Physics().Index().Sweep({from, from, 0.0f}, (middle - from) / travel, reach, isObstacle);
    if (!hit) return;
    const float clearance = glm::dot(from - hit->point, hit->normal);
    pose.position += from - middle + hit->normal * std::max(core->radius - clearance, 0.0f);
    solid.SetPose(pose);
    const Vec3 velocity = solid.Velocity();
    solid.SetMotion(velocity - hit->normal * std::min(glm::dot(velocity, hit->normal), 0.0f), solid.AngularVelocity());
}

/// Zero with every sign clear, as a difference of equal numbers is.
bool IsPlusZero(Vec3 value) {
    return value == Vec3() && !std::signbit(value.x) && !std::signbit(value.y) && !std::signbit(value.z);
}

} // namespace

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::Describe(Fields& fields) {
    fields.Value("mass", mass);
    fields.Value("drag", drag);
    fields.Value("angularDrag", angularDrag);
    fields.Value("isKinematic", isKinematic);
    fields.Value("useGravity", useGravity);
    fields.Value("freezeRotation", freezeRotation);
    fields.Value("freezePosition", freezePosition);
    fields.Value("detectCollisions", detectCollisions);
    fields.Operation("SetKinematic", &Rigidbody::SetKinematic);
}

void Rigidbody::OnEnable() {
    WatchEntity();
    mayHaveMoved = true;
    isStill = false;
    inWorld = true;
    previous = current = shown = {entity->Position(), entity->Rotation()};
    Physics().Add(*this);
    Rebuild();
}

void Rigidbody::OnDisable() {
    Rebuild();
    Physics().Remove(*this);
    inWorld = false;
    solid.reset();
    velocity = angularVelocity = queuedVelocity = queuedSpin = {};
    isStill = false;
}

void Rigidbody::OnEntityChanged(EntityChange change) {
    if (change == EntityChange::Pose || change == EntityChange::Parent) mayHaveMoved = true;
}

void Rigidbody::Rebuild() {
    if (!inWorld) return;
    needsSolid = true;
    for (Collider* collider : entity->GetAllInChildren<Collider>()) Physics().MarkChanged(*collider);
}

void Rigidbody::SetMass(float value) {
    if (std::exchange(mass, value) != value) Rebuild();
}

void Rigidbody::SetKinematic(bool value) {
    if (std::exchange(isKinematic, value) == value) return;
    velocity = angularVelocity = queuedVelocity = queuedSpin = {};
    previous = current = shown = {entity->Position(), entity->Rotation()};
    solid.reset();
    isStill = false;
    Rebuild();
}

void Rigidbody::SetUseGravity(bool value) {
    if (std::exchange(useGravity, value) != value) WakeUp();
}

void Rigidbody::SetFreezeRotation(bool value) {
    if (std::exchange(freezeRotation, value) != value) Rebuild();
}

void Rigidbody::SetFreezePosition(bool value) {
    if (std::exchange(freezePosition, value) != value) Rebuild();
}

void Rigidbody::SetDetectCollisions(bool value) {
    if (std::exchange(detectCollisions, value) != value) Rebuild();
}

Vec3 Rigidbody::BodyPosition() {
    if (!solid) return entity->Position();
    FollowEntity();
    return current.position;
}

Vec3 Rigidbody::CenterOfMass() { return BodyPosition() + (solid ? current.rotation * solid->LocalCenter() : Vec3()); }

void Rigidbody::SetVelocity(Vec3 value) {
    if (isKinematic) return;
    velocity = value;
    if (value != Vec3()) WakeUp();
}

void Rigidbody::SetAngularVelocity(Vec3 value) {
    if (isKinematic) return;
    angularVelocity = value;
    if (value != Vec3()) WakeUp();
}

Vec3 Rigidbody::VelocityAt(Vec3 point) { return velocity + glm::cross(angularVelocity, point - CenterOfMass()); }

Vec3 Rigidbody::ToVelocityChange(Vec3 force, ForceMode mode) const {
    const bool lasts = mode == ForceMode::Force || mode == ForceMode::Acceleration;
    const bool feelsMass = mode == ForceMode::Force || mode == ForceMode::Impulse;
    return force * (lasts ? kStep : 1.0f) / (feelsMass ? std::max(mass, kLightest) : 1.0f);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (isKinematic) return;
    queuedVelocity += ToVelocityChange(force, mode);
    WakeUp();
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 point, ForceMode mode) {
    AddForce(force, mode);
    if (!solid) return;
    const Vec3 impulse = ToVelocityChange(force, mode) * mass;
    queuedSpin += solid->SpinFrom(glm::cross(point - CenterOfMass(), impulse));
}

bool Rigidbody::IsSleeping() const {
    if (solid) return !solid->IsAwake();
    return startsAsleep && needsSolid && !isKinematic;
}

void Rigidbody::Sleep() {
    velocity = angularVelocity = queuedVelocity = queuedSpin = {};
    if (solid) solid->Sleep();
}

void Rigidbody::StartAsleep() {
    if (solid || !needsSolid) return;
    velocity = angularVelocity = queuedVelocity = queuedSpin = {};
    startsAsleep = true;
}

void Rigidbody::WakeUp() {
    startsAsleep = false;
    if (solid) solid->Wake();
}

void Rigidbody::BuildSolid() {
    needsSolid = false;
    solid.reset();
    isStill = false;
    const bool asleep = std::exchange(startsAsleep, false);
    if (isKinematic) return;
    FollowEntity();
    const BodyTraits traits{std::max(mass, kLightest), freezePosition, freezeRotation};
    solid = std::make_unique<SolverObject>(Physics().GetSolver(), Physics().PartsOf(*this), traits, current);
    if (asleep) solid->Sleep();
}

void Rigidbody::FollowEntity() {
    const Pose pose{entity->Position(), entity->Rotation()};
    const bool moved = pose.position != shown.position;
    const bool turned = pose.rotation != shown.rotation;
    if (!moved && !turned) return;
    // Kept apart, so that a body which is turned every frame still glides between steps.
    if (moved) previous.position = current.position = pose.position;
    if (turned) previous.rotation = current.rotation = pose.rotation;
    shown = pose;
    if (solid) solid->SetPose(current);
}

void Rigidbody::Show(const Pose& pose) {
    entity->SetPose(pose.position, pose.rotation);
    shown = {entity->Position(), entity->Rotation()};
}

void Rigidbody::BeforeStep() {
    if (needsSolid) BuildSolid();
    if (!solid) return;
    // Unmoved since its pose was last read, it is where the solver has it: a pile at rest costs no walk up its tree.
    if (std::exchange(mayHaveMoved, false)) FollowEntity();
    previous = current;
    if (!solid->IsAwake()) return;

    velocity += std::exchange(queuedVelocity, {}) + (useGravity ? kGravity * kStep : Vec3());
    angularVelocity += std::exchange(queuedSpin, {});
    velocity *= freezePosition ? 0.0f : Clamp01(1.0f - drag * kStep);
    angularVelocity *= freezeRotation ? 0.0f : Clamp01(1.0f - angularDrag * kStep);
    StopShortOfScenery();
    solid->SetMotion(velocity, angularVelocity);
}

/// The solver only reacts once things overlap. Looking one step ahead keeps a thrown thing from passing through a
/// wall, and lands an upright body, which may carry the camera, on the surface instead of in it.
void Rigidbody::StopShortOfScenery() {
    std::optional<Probe> core = solid->Core();
    if (!core) return;
    const float skin = std::min(kSkin, core->radius * 0.5f);
    const float harmlessTravel = freezeRotation ? skin : core->radius * 0.5f;
    core->radius -= skin;

    const auto isObstacle = [this](const PlacedCollider& other) {
        return other.obstacle && solid->Touches(other.layer);
    };
    for (int surface = 0; surface < 3; ++surface) {
        const float travel = glm::length(velocity) * kStep;
        if (travel <= harmlessTravel) return;
        const Vec3 heading = glm::normalize(velocity);
        const auto hit = Physics().Index().Sweep(*core, heading, travel, isObstacle);
        if (!hit) return;
        const float gap = hit->distance * -glm::dot(heading, hit->normal) - skin;
        // A loose thing is let sink in a little, and from there the solver makes it bounce and tumble.
        if (!freezeRotation && gap < 0.0f) return;
        const float allowed = freezeRotation ? std::max(gap, 0.0f) : gap + 0.25f * skin;
        velocity -= hit->normal * std::min(glm::dot(velocity, hit->normal) + allowed / kStep, 0.0f);
    }
}

void Rigidbody::AfterStep() {
    if (!solid) {
        // Most kinematic bodies are furniture that stands still, and reading every one's pose in every step would
        // only find it again. The entity says when it is moved, once until its pose is read.
        if (!std::exchange(mayHaveMoved, false) && isStill) return;
        const Pose pose{entity->Position(), entity->Rotation()};
        Quat turn = pose.rotation * glm::conjugate(current.rotation);
        if (turn.w < 0.0f) turn = -turn;
        velocity = (pose.position - current.position) / kStep;
        angularVelocity = pose.rotation == current.rotation ? Vec3() : 2.0f * Vec3(turn.x, turn.y, turn.z) / kStep;
        previous = current = shown = pose;
        // A body left where it is gets a velocity and a spin of +0 from the next step. Once it has those, the
        // steps may pass it by.
        isStill = IsPlusZero(velocity) && IsPlusZero(angularVelocity);
        return;
    }
    const bool wasMoving = std::exchange(isInterpolating, solid->IsAwake());
    if (!wasMoving && !isInterpolating) return;
    BackOutOfScenery(*solid, previous);
    velocity = solid->Velocity();
    angularVelocity = solid->AngularVelocity();
    const Pose solved = solid->GetPose();
    current.position = solved.position;
    if (!freezeRotation) current.rotation = solved.rotation;
    Show(current);
}

void Rigidbody::Interpolate(float fraction) {
    if (!solid || !isInterpolating) return;
    Show({Lerp(previous.position, current.position, fraction), Lerp(previous.rotation, current.rotation, fraction)});
}

} // namespace quellora
