#include "engine/navigation/nav_queries.h"
#include "engine/physics/queries.h"
#include "engine/render/camera.h"
#include "game/player/controller/player.h"
#include "playtest/player_driver.h"

namespace quellora {
namespace {

constexpr float kAimedDegrees = 0.25f;
constexpr float kWalkWithinDegrees = 20;
constexpr float kCornerRadius = 0.12f;
/// From the target's surface to where the player stands.
constexpr float kReach = 1.2f;
constexpr float kSidestepSeconds = 0.2f;
constexpr float kBackOffSeconds = 0.5f;
/// Times that a walk which has got stuck finds its way again before it fails.
constexpr int kMostReroutes = 2;
constexpr float kStuckSeconds = 3;
constexpr float kStuckDistance = 0.2f;
/// Metres a second.
constexpr float kSlowestPace = 0.5f;
constexpr float kFarAhead = 100;
constexpr float kMeshSearchRadius = 4;
/// Where a straight walk looks: ahead of the body's middle, and above it.
constexpr float kLookAheadDistance = 3;
constexpr float kLookAheadHeight = 0.3f;

const Entity& Eye() {
    const Camera* camera = Camera::Main();
    if (!camera) throw StepFailed("there is no main camera to look through");
    return *camera->GetEntity();
}

Player& ThePlayer() {
    if (!Player::Instance()) throw StepFailed("there is no player in this scene");
    return *Player::Instance();
}

Vec3 Feet() {
    const Player& player = ThePlayer();
    return {player.Position().x, player.Capsule()->WorldBounds().min.y, player.Position().z};
}

/// An entity that only names a place.
bool IsMarker(const Entity& target) { return target.Components().empty() && target.ChildCount() == 0; }

/// Of its own colliders if it has any, else of its descendants'.
Bounds BoundsOf(const Entity& target) {
    std::vector<Collider*> colliders = target.GetAll<Collider>();
    if (colliders.empty()) colliders = target.GetAllInChildren<Collider>();
    if (colliders.empty()) return {target.Position(), target.Position()};
    Bounds bounds = colliders.front()->WorldBounds();
    for (const Collider* collider : colliders) bounds.Include(collider->WorldBounds());
    return bounds;
}

bool HasClearView(Vec3 eye, const Entity& target, const Bounds& bounds) {
    const Vec3 line = bounds.Center() - eye;
    for (const RaycastHit& hit : RaycastAll(eye, line, glm::length(line), DefaultQueryMask(), Triggers::Ignore)) {
        const Entity* other = hit.GetEntity();
        if (other->IsChildOf(ThePlayer().GetEntity())) continue;
        return other->IsChildOf(&target) || glm::distance(bounds.ClosestPoint(hit.point), hit.point) < 0.05f;
    }
    return true;
}

/// The place nearest on foot from which the target is in reach and in sight.
Vec3 StandingPoint(const Entity& target) {
    if (IsMarker(target)) return target.Position();
    const Vec3 feet = Feet();
    const Bounds bounds = BoundsOf(target);
    const Vec3 middle(bounds.Center().x, feet.y, bounds.Center().z);

    constexpr int kDirections = 12;
    constexpr float kDetour = 1000;
    Vec3 best = middle;
    float bestCost = kUnlimited;
    for (int i = 0; i < kDirections; ++i) {
        const Vec3 outwards = AngleAxis(360.0f * i / kDirections, kUp) * kForward;
        const Vec3 edge = bounds.ClosestPoint(middle + outwards * glm::length(Flat(bounds.Extents())));
        const std::optional<Vec3> point =
            SampleNavMesh(Flat(edge) + kUp * feet.y + outwards * kReach, kMeshSearchRadius);
        if (!point) continue;
        const NavPath path = CalculatePath(feet, *point);
        const bool isInSight = HasClearView(*point + kUp * (Eye().Position().y - feet.y), target, bounds);
        const float outOfReach = std::max(glm::length(Flat(bounds.ClosestPoint(*point) - *point)) - kReach, 0.0f);
        const float cost = path.Length() + 20 * outOfReach + (isInSight ? 0 : kDetour) +
                           (path.status == NavPathStatus::Complete ? 0 : 2 * kDetour);
        if (cost < bestCost) std::tie(best, bestCost) = std::tuple(*point, cost);
    }
    return best;
}

/// A player who stands on a marker faces the way that it does.
Vec3 PointToFace(const Entity& target) {
    const bool isUnderfoot = IsMarker(target) && glm::distance(Feet(), target.Position()) < 2 * kCornerRadius;
    return isUnderfoot ? Eye().Position() + target.Forward() * kFarAhead : BoundsOf(target).Center();
}

/// Yaw to the right and pitch upwards, in degrees.
Vec2 Heading(Vec3 direction) {
    return {Degrees(std::atan2(direction.x, direction.z)),
            Degrees(std::atan2(direction.y, glm::length(Flat(direction))))};
}

} // namespace

float PlayerDriver::SteerTowards(Vec3 direction) {
    const Vec2 now = Heading(Eye().Forward());
    const Vec2 wanted = Heading(direction);
    const Vec2 error(DeltaAngle(now.x, wanted.x), Clamp(wanted.y, -80, 80) - now.y);
    Turn(error);
    return glm::length(error);
}

void PlayerDriver::StopSteering() {
    Turn(Vec2(0));
    Frames(2);
}

void PlayerDriver::LookAt(const Entity& target) { LookAt(BoundsOf(target).Center()); }

void PlayerDriver::LookAt(Vec3 point) {
    int steadyFrames = 0;
    const auto isAimed = [&] {
        steadyFrames = SteerTowards(point - Eye().Position()) < kAimedDegrees ? steadyFrames + 1 : 0;
        return steadyFrames >= 3;
    };
    WaitUntil(isAimed, "the view to turn", kStuckSeconds * 2);
    StopSteering();
}

void PlayerDriver::WalkTo(const Entity& target) {
    const Ref<const Entity> alive = &target;
    WalkTo(StandingPoint(target));
    LookAt(PointToFace(*alive));
}

void PlayerDriver::WalkTo(Vec3 point, float closeEnough, const std::function<bool()>& isInterrupted) {
    float secondsLeft = 0;
    for (int reroutesLeft = kMostReroutes;; --reroutesLeft) {
        const NavPath path = CalculatePath(Feet(), point);
        if (path.status != NavPathStatus::Complete) {
            throw StepFailed("there is no way on foot to ({:.1f}, {:.1f}, {:.1f})", point.x, point.y, point.z);
        }
        // Circling round somebody who stands on the point looks like progress.
        if (reroutesLeft == kMostReroutes) secondsLeft = kPatienceSeconds + path.Length() / kSlowestPace;
        const std::optional<Vec3> stuckAt = FollowPath(path, closeEnough, isInterrupted, secondsLeft, point);
        if (!stuckAt) break;
        if (reroutesLeft == 0) {
            throw StepFailed("the player is stuck at ({:.1f}, {:.1f}, {:.1f}) on the way to ({:.1f}, {:.1f}, {:.1f})",
                             stuckAt->x, stuckAt->y, stuckAt->z, point.x, point.y, point.z);
        }
        // Somebody standing in the way, or a push off the path, can wedge the player where the path no longer leads:
        // back off, give them a moment to pass, and find the way again from here.
        ++reroutes;
        Stride({0, -1});
        Wait(kBackOffSeconds);
        Stride(Vec2(0));
        Wait(kBackOffSeconds);
    }
    Stride(Vec2(0));
    StopSteering();
    Wait(0.3f);
}

std::optional<Vec3> PlayerDriver::FollowPath(const NavPath& path, float closeEnough,
                                             const std::function<bool()>& isInterrupted, float& secondsLeft,
                                             Vec3 point) {
    const Ref<Player> body = &ThePlayer();
    Vec3 lastProgress = body->Position();
    float secondsStuck = 0;
    for (const Vec3& corner : path.corners) {
        const float radius = &corner == &path.corners.back() ? closeEnough : kCornerRadius;
        int sidestepsLeft = 2;
        for (Vec3 way; glm::length(way = Flat(corner - body->Position())) > radius;) {
            if (isInterrupted && isInterrupted()) return std::nullopt;
            Stride({0, SteerTowards(way) < kWalkWithinDegrees ? 1 : 0});
            Frames();
            secondsStuck += kFrameSeconds;
            if ((secondsLeft -= kFrameSeconds) < 0) {
                Stride(Vec2(0));
                throw StepFailed("the player never arrives at ({:.1f}, {:.1f}, {:.1f})", point.x, point.y, point.z);
            }
            if (glm::distance(body->Position(), lastProgress) > kStuckDistance) {
                lastProgress = body->Position();
                secondsStuck = 0;
            } else if (secondsStuck > kStuckSeconds / 2 && sidestepsLeft > 0) {
                // The player is wider than the mesh allows for, and can meet a corner head-on.
                Turn(Vec2(0));
                ++sidesteps;
                Stride({--sidestepsLeft % 2 ? -1 : 1, 1});
                Wait(kSidestepSeconds);
                secondsStuck = 0;
            } else if (secondsStuck > kStuckSeconds) {
                Stride(Vec2(0));
                return lastProgress;
            }
        }
    }
    return std::nullopt;
}

void PlayerDriver::WalkStraightTo(Vec3 point, float closeEnough) {
    const Ref<Player> body = &ThePlayer();
    Vec3 lastProgress = body->Position();
    float secondsStuck = 0;
    float secondsLeft = kPatienceSeconds;
    for (Vec3 way; glm::length(way = Flat(point - body->Position())) > closeEnough;) {
        // Eyes on the way a few steps ahead, a little below their own height, as one looks where one walks.
        const Vec3 ahead = body->Position() + Normalized(way) * kLookAheadDistance + kUp * kLookAheadHeight;
        Stride({0, SteerTowards(ahead - Eye().Position()) < kWalkWithinDegrees ? 1 : 0});
        Frames();
        if ((secondsLeft -= kFrameSeconds) < 0) break;
        if (glm::distance(body->Position(), lastProgress) > kStuckDistance) {
            lastProgress = body->Position();
            secondsStuck = 0;
        } else if ((secondsStuck += kFrameSeconds) > kStuckSeconds / 2) {
            break;
        }
    }
    Stride(Vec2(0));
    StopSteering();
    const Vec3 at = body->Position();
    if (glm::length(Flat(point - at)) > closeEnough) {
        throw StepFailed(
            "the player is held up at ({:.1f}, {:.1f}, {:.1f}) on the straight way to ({:.1f}, {:.1f}, {:.1f})", at.x,
            at.y, at.z, point.x, point.y, point.z);
    }
}

void PlayerDriver::Teleport(const Entity& target) {
    const Ref<const Entity> alive = &target;
    Teleport(StandingPoint(target));
    LookAt(PointToFace(*alive));
}

void PlayerDriver::Teleport(Vec3 feet) {
    ThePlayer().Teleport(feet + ThePlayer().Position() - Feet() + kUp * 0.05f);
    Wait(0.5f);
}

} // namespace quellora
