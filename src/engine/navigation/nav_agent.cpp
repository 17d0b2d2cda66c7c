/*
 * Moves an entity along a route on the navigation mesh. A Detour corridor, which exists only while
 * the agent is enabled, holds the route and the position on the mesh, and the entity is put on the
 * ground there. The crowd calls CatchUp before a frame's strides and Walk for each stride, and
 * Walk asks Steer for the velocity. The last known position and mesh version tell CatchUp whether
 * something else moved the entity or the mesh changed, so moves made here have to update that
 * position.
 */
#include "engine/navigation/nav_agent.h"

#include "engine/navigation/crowd.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/rigidbody.h"

#include <glm/gtc/type_ptr.hpp>
#include <recastnavigation/DetourPathCorridor.h>

namespace quellora {

REGISTER_COMPONENT(NavAgent);

namespace {

constexpr float kSameDestination = 0.05f;
constexpr float kArrived = 0.01f;
/// Within this distance of its goal an agent walks straight at it, whoever stands there.
constexpr float kFinalApproach = 0.9f;
constexpr float kShortcutInterval = 0.25f;
constexpr float kShortcutRange = 30.0f;
/// Nobody may wait for ever: an agent that is held up this long walks on through the others for as long again.
constexpr float kPatience = 1.2f;
/// How far along its way past something an agent must find floor to take that way.
constexpr float kRoomToPass = 0.8f;
/// Metres a second at which the feet follow a step.
constexpr float kStepUpSpeed = 2.0f;

} // namespace

NavAgent::NavAgent() = default;
NavAgent::~NavAgent() = default;

void NavAgent::Describe(Fields& fields) {
    fields.Value("speed", speed);
    fields.Value("angularSpeed", angularSpeed);
    fields.Value("acceleration", acceleration);
    fields.Value("stoppingDistance", stoppingDistance);
    fields.Value("radius", radius);
    fields.Value("avoidancePriority", avoidancePriority);
    fields.Value("avoidsOthers", avoidsOthers);
    fields.Operation("SetDestination", [this](Entity& target) { SetDestination(target.Position()); });
}

void NavAgent::OnCreate() {
    // A body that is already there keeps its own settings.
    if (!Get<Rigidbody>()) entity->Add<Rigidbody>()->SetKinematic(true);
}

void NavAgent::OnEnable() {
    corridor = std::make_unique<dtPathCorridor>();
    corridor->init(NavMesh::kLongestRoute + 1);
    Service<Crowd>().Add(*this);
    needsSnap = true;
    // While its scene is still being set up there may be no ground yet.
    if (hasStarted) CatchUp();
}

// The snap asked for in OnEnable is still pending here and happens in the crowd's next update.
void NavAgent::OnStart() { hasStarted = true; }

void NavAgent::OnDisable() {
    Service<Crowd>().Remove(*this);
    ResetPath();
    corridor.reset();
    isOnMesh = false;
}

void NavAgent::Place(Vec3 position) {
    entity->SetPosition(position);
    // Read back rather than taken from the argument, because CatchUp compares exactly and would
    // take any difference for a move from outside.
    knownPosition = entity->Position();
}

bool NavAgent::Locate(Vec3 point) {
    const NavMesh& mesh = CurrentNavMesh();
    const auto spot = mesh.Snap(point);
    // Version and position are noted even when no floor is found, so that CatchUp does not search
    // again until one of them changes.
    meshVersion = mesh.Version();
    knownPosition = entity->Position();
    isOnMesh = spot.has_value();
    if (!spot) return false;
    corridor->reset(spot->polygon, &spot->position.x);
    // The entity itself moves only when a snap is pending; otherwise just the corridor starts from
    // the spot found.
    if (std::exchange(needsSnap, false)) Place({spot->position.x, mesh.GroundHeight(spot->position), spot->position.z});
    return true;
}

// An agent that was moved without a path forgets its destination, so that the same point can be
// set again and is planned anew.
void NavAgent::CatchUp() {
    const bool wasMoved = entity->Position() != knownPosition;
    const bool meshChanged = meshVersion != CurrentNavMesh().Version();
    if (!wasMoved && !meshChanged && !needsSnap) return;
    if (!Locate(entity->Position())) needsSnap = false;
    // One that stopped short tries again, in case the way has opened.
    if (hasPath || (destination && meshChanged && status != NavPathStatus::Complete))
        Plan();
    else
        destination.reset();
}

bool NavAgent::Plan() {
    const NavMesh& mesh = Service<NavMesh>();
    const auto goal = isOnMesh ? mesh.Snap(*destination) : std::nullopt;
    hasPath = goal.has_value();
    if (!goal) {
        status = NavPathStatus::Invalid;
        velocity = {};
        return false;
    }
    // The corridor leads to the route's own end, which for a partial route is not the goal.
    const NavRoute route = mesh.FindRoute({corridor->getFirstPoly(), glm::make_vec3(corridor->getPos())}, *goal);
    corridor->setCorridor(&route.end.x, route.polygons.data(), static_cast<int>(route.polygons.size()));
    status = route.isComplete ? NavPathStatus::Complete : NavPathStatus::Partial;
    // Lets the next stride look for a shortcut at once.
    secondsToShortcut = 0.0f;
    return true;
}

bool NavAgent::SetDestination(Vec3 point) {
    if (!corridor) return false;
    // Has to come before the comparison: it drops the destination of an agent that was moved after
    // arriving, which would otherwise be taken as already dealt with.
    CatchUp();
    // Asking for nearly the same point again keeps the present route, and an agent that has
    // arrived stays where it is.
    if (destination && glm::distance(*destination, point) < kSameDestination) return status != NavPathStatus::Invalid;
    destination = point;
    return Plan();
}

// Only the last corner counts; the way there is planned afresh.
bool NavAgent::SetPath(const NavPath& path) { return path && SetDestination(path.corners.back()); }

void NavAgent::ResetPath() {
    destination.reset();
    status = NavPathStatus::Invalid;
    hasPath = false;
    velocity = {};
}

bool NavAgent::Warp(Vec3 point) {
    ResetPath();
    Place(point);
    // A disabled agent is still placed, but without being snapped to the floor.
    if (!corridor) return false;
    needsSnap = true;
    return Locate(point);
}

bool NavAgent::RouteCrossesFurniture() const {
    const NavMesh& mesh = Service<NavMesh>();
    return std::any_of(corridor->getPath(), corridor->getPath() + corridor->getPathCount(),
                       [&](NavPolygon polygon) { return !mesh.Query().isValidPolyRef(polygon, &mesh.ClearFloor()); });
}

Vec3 NavAgent::Steer(Vec3 wish, float remaining, float seconds) {
    secondsOfPushingOn -= seconds;
    if (remaining < kFinalApproach) {
        return Normalized(wish) * std::min(glm::length(wish), glm::length(velocity) + acceleration * seconds);
    }
    const auto dodge = avoidsOthers && secondsOfPushingOn <= 0.0f ? Service<Crowd>().Dodge(*this, wish) : std::nullopt;
    // Held up means making less than 35% of the wished pace in the wished direction: below 0.7 for
    // a wish of 2.
    const bool isHeldUp = dodge && glm::dot(velocity, wish) < 0.35f * glm::dot(wish, wish);
    // Free walking wears the time off at half the rate, so a brief gap does not clear it: 0.8
    // seconds held up and 0.4 free leave 0.6.
    secondsHeldUp = std::max(secondsHeldUp + (isHeldUp ? seconds : -0.5f * seconds), 0.0f);
    if (secondsHeldUp > kPatience) {
        // The time spent waiting becomes the time of pushing on, during which Dodge is not asked.
        // The side is cleared so that PassBy chooses it anew.
        secondsOfPushingOn = std::exchange(secondsHeldUp, 0.0f);
        passingSide = 0.0f;
    }
    Vec3 way = dodge.value_or(wish);
    if (!dodge && secondsOfPushingOn > 0.0f) {
        // Past what stands in the way where the floor leaves room for it, else on through it.
        const Vec3 past = Service<Crowd>().PassBy(*this, wish, passingSide);
        if (HasFloorTowards(past, kRoomToPass)) way = past;
    }
    return MoveTowards(velocity, way, acceleration * seconds);
}

bool NavAgent::HasFloorTowards(Vec3 direction, float distance) const {
    const Vec3 from = glm::make_vec3(corridor->getPos());
    const Vec3 to = from + Normalized(Flat(direction)) * distance;
    dtRaycastHit hit{};
    const NavMesh& mesh = Service<NavMesh>();
    mesh.Query().raycast(corridor->getFirstPoly(), &from.x, &to.x, &mesh.AnyFloor(), 0, &hit);
    // Detour gives the fraction of the ray at which it meets a wall, or a huge number when it
    // meets none.
    return hit.t > 0.999f;
}

void NavAgent::Walk(float seconds) {
    // A stopped agent keeps its path and can walk on later.
    if (!hasPath || isStopped || speed <= 0.0f) {
        velocity = {};
        return;
    }
    const NavMesh& mesh = Service<NavMesh>();
    constexpr int kLookAhead = 4;
    std::array<Vec3, kLookAhead> corners;
    std::array<unsigned char, kLookAhead> flags{};
    std::array<NavPolygon, kLookAhead> polygons{};
    const int count = corridor->findCorners(&corners[0].x, flags.data(), polygons.data(), kLookAhead, &mesh.Query(),
                                            &mesh.AnyFloor());
    const Vec3 from = glm::make_vec3(corridor->getPos());
    float remaining = 0.0f;
    for (int i = 0; i < count; ++i) remaining += glm::length(Flat(corners[i] - (i == 0 ? from : corners[i - 1])));
    const bool endInSight = count == 0 || (flags[count - 1] & DT_STRAIGHTPATH_END) != 0;
    // With the end beyond the corners looked at, the distance is unknown and counts as endless, so
    // the agent neither brakes nor arrives.
    remaining = endInSight ? remaining - stoppingDistance : std::numeric_limits<float>::max();
    if (remaining <= kArrived) {
        // Destination and status stay, which is how SetDestination recognises a point already
        // reached.
        hasPath = false;
        velocity = {};
        Place({from.x, mesh.GroundHeight(from), from.z});
        return;
    }

    const Vec3 toCorner = Flat(corners[0] - from);
    // Braking from the root of acceleration times distance takes half the distance left: at 8 and
    // 0.5 metres the pace is 2, which stops in 0.25. The last term keeps one stride from
    // overshooting.
    const float pace = endInSight ? std::min({speed, std::sqrt(acceleration * remaining), remaining / seconds}) : speed;
    const Vec3 goal = from + Steer(Normalized(toCorner) * pace, remaining, seconds) * seconds;
    // A route that already leads over furniture needs the wider filter, or the corridor could not
    // advance across it.
    corridor->movePosition(&goal.x, &mesh.Query(), RouteCrossesFurniture() ? &mesh.AnyFloor() : &mesh.ClearFloor());
    const Vec3 to = glm::make_vec3(corridor->getPos());
    // Measured from what the corridor allowed, not from what was wished, so an agent blocked by a
    // wall counts as slow in Steer.
    velocity = Flat(to - from) / seconds;

    secondsToShortcut -= seconds;
    if (secondsToShortcut <= 0.0f && count > 1) {
        secondsToShortcut = kShortcutInterval;
        // Aims at the second corner to cut off the first. The stricter filter keeps the shortcut
        // from leading over furniture.
        corridor->optimizePathVisibility(&corners[1].x, kShortcutRange, &mesh.Query(), &mesh.ClearFloor());
    }

    // At a speed of 3 and a stride of 0.05 seconds the height changes by at most 0.15, up or down.
    const float rise = std::max(kStepUpSpeed, speed) * seconds;
    Place({to.x, MoveTowards(knownPosition.y, mesh.GroundHeight(to), rise), to.z});
    if (angularSpeed > 0.0f && glm::length(velocity) > 0.1f) {
        entity->SetRotation(RotateTowards(entity->Rotation(), LookRotation(velocity), angularSpeed * seconds));
        // Noted again after turning, so that CatchUp does not see a move from outside.
        knownPosition = entity->Position();
    }
}

} // namespace quellora
