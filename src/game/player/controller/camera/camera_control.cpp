#include "game/player/controller/camera/camera_control.h"

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/queries.h"
#include "engine/render/camera.h"
#include "game/player/controller/camera/camera_bob_anims.h"
#include "game/player/controller/game_utils.h"
#include "game/player/controller/player.h"
#include "game/player/controller/player_movement.h"

namespace quellora {

namespace {

/// What the eye may not enter: the scenery, furniture, machines, items and people, and the door leaves that nothing
/// else collides with.
constexpr LayerMask kSolidLayers = LayerMask::Of(0, 1, 2, 7, 8, 12, 17, 18);
constexpr LayerMask kPeopleLayers = LayerMask::Of(7);
/// What keeps only the view out, the body passing through it: leaves that swing, crowns and branches overhead.
constexpr LayerMask kSightLayers = LayerMask::Of(18);
/// Beyond the corners of the near plane.
constexpr float kClearanceMargin = 0.02f;
/// The near plane is drawn no nearer than this, however wide the view.
constexpr float kNearestClip = 0.02f;
constexpr int kStepsAwayFromPeople = 6;
/// A box that hangs higher than this above the middle of the body's lower end is walked under.
constexpr float kOverheadAboveFeet = 1.0f;
/// A box over the body whose top is less than this below the eye is walked under too, however high the feet stand.
constexpr float kOverheadBelowEye = 0.5f;
/// How far beyond the near plane's reach from the edge of such a box the eye begins to go down under it; it is under
/// it by the time the near plane would reach it.
constexpr float kDuckAhead = 0.2f;
/// How far beyond the near plane's reach from the feet the eye begins to give up going down under a box over the way
/// where under it lies what the body comes to stand in, such as a bush under a washing line.
constexpr float kStandsInAhead = 0.2f;
/// What stops the body.
constexpr LayerMask kBodyLayers = LayerMask::Of(0, 1, 2, 8, 12, 17, 19);
/// How near the body must be able to come in under the edge of a box over the way for the eye to go down under it.
constexpr float kUnderTheEdge = 0.05f;
constexpr float kStepAwayFromPeople = 0.05f;
/// A way out of a box that takes the eye farther than this from over the body, through a wide crown of fronds, is
/// taken only where every way out is blocked, as near as it lets.
constexpr float kFarthestWayOut = 0.6f;
/// How fast the eye goes round the edge of a box that keeps only the view out from one of its sides to another, in
/// metres a second: a little faster than a lean or a run moves it.
constexpr float kRoundTheEdgeSpeed = 9.0f;
/// How far from a side of such a box the eye may be and still be on it.
constexpr float kSideSlack = 0.05f;
/// How far from a side of such a box the eye may be held by what stands before that side, and still be on it and go
/// round from it.
constexpr float kHeldOffSideSlack = 0.1f;
/// How far beyond the reach a cast starts from what it would start within reach of: a cast does not see what it
/// starts in, by however little.
constexpr float kCastStartsClear = 0.002f;
/// Between two things within reach, each step out of one may lead back into the other.
constexpr int kPassesOutOfReach = 3;
/// How high the knees are above the soles.
constexpr float kKnees = 0.5f;
/// How far the eye may rise out of the top of a box above where it would be.
constexpr float kRiseOutOfSight = 0.05f;

/// Whether the upright line from `low` to `high` passes through the box.
bool Crosses(const BoxCollider& box, Vec3 low, Vec3 high) {
    const Entity& part = *box.GetEntity();
    const Vec3 from = part.InverseTransformPoint(low) - box.Center();
    const Vec3 to = part.InverseTransformPoint(high) - box.Center();
    const Vec3 half = box.Size() / 2.0f;
    float enter = 0.0f, leave = 1.0f;
    for (int i = 0; i < 3; ++i) {
        const float way = to[i] - from[i];
        if (std::abs(way) < 1e-6f) {
            if (std::abs(from[i]) > half[i]) return false;
            continue;
        }
        float near = (-half[i] - from[i]) / way, far = (half[i] - from[i]) / way;
        if (near > far) std::swap(near, far);
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        if (enter > leave) return false;
    }
    return true;
}

/// The box's thinnest way across, in the world, as of a leaf or a pane.
int Thinnest(const BoxCollider& box) {
    const Vec3 size = box.Size() * glm::abs(box.GetEntity()->WorldScale());
    return size.x <= size.y && size.x <= size.z ? 0 : size.y <= size.z ? 1 : 2;
}

/// Whether the two points lie on one side of the box's thinnest middle.
bool OnOneSide(const BoxCollider& box, Vec3 one, Vec3 other) {
    const Entity& part = *box.GetEntity();
    const int thinnest = Thinnest(box);
    const float a = (part.InverseTransformPoint(one) - box.Center())[thinnest];
    const float b = (part.InverseTransformPoint(other) - box.Center())[thinnest];
    return (a < 0) == (b < 0);
}

/// The point moved across the box's thinnest way to `reach` in the world beyond its face on the side of `side`.
Vec3 BesideOnTheSideOf(const BoxCollider& box, Vec3 point, Vec3 side, float reach) {
    const Entity& part = *box.GetEntity();
    const int thinnest = Thinnest(box);
    Vec3 local = part.InverseTransformPoint(point) - box.Center();
    const float away = box.Size()[thinnest] / 2 + reach / std::max(std::abs(part.WorldScale()[thinnest]), 1e-4f);
    local[thinnest] = std::copysign(away, (part.InverseTransformPoint(side) - box.Center())[thinnest]);
    return part.TransformPoint(box.Center() + local);
}

} // namespace

REGISTER_COMPONENT(CameraControl);

void CameraControl::Describe(Fields& fields) {
    fields.Value("camSmoothSpeed", camSmoothSpeed);
    fields.Value("CameraAnglesAnim", CameraAnglesAnim);
    fields.Operation("SetSmoothing", &CameraControl::SetSmoothing);
}

void CameraControl::OnCreate() {
    player = GetInParent<Player>();
    createdTime = Time().Now();
    farthestNearClip = Get<Camera>()->nearClip;
}

void CameraControl::OnLateUpdate() {
    if (!Player::Inited() || !Player::CanControl()) return;
    if (player->cameraAnimator->NormalizedTime() > 0.99f) CameraAnglesAnim = {};
    Follow();
    Tilt();
}

void CameraControl::Follow() {
    const PlayerMovement& controller = *player->controller;
    const float delta = Time().Delta();
    const Vec3 right = player->GetEntity()->Right();
    const Vec3 targetPos = player->Position() + right * controller.leanPos;
    lerpSpeedAmt = Time().Now() < 0.75 ? 0.0f : MoveTowards(lerpSpeedAmt, camSmoothSpeed, delta);
    tempLerpPos = smooth ? SmoothDamp(tempLerpPos, targetPos, dampVel, lerpSpeedAmt, delta) : targetPos;
    dampOrg = smooth ? SmoothDamp(dampOrg, controller.midPos, dampVelocity, controller.camDampSpeed, delta)
                     : controller.midPos;

    const Vec2 bob = Vec2(player->cameraRootAnimations->camPosAnim) * player->cameraBobAnims->camPositionBobAmt;
    Vec3 wanted = tempLerpPos + right * bob.x + kUp * (dampOrg + bob.y);
    // The near plane follows the eye's height, and the way off the water's surface follows the near plane.
    const float free = wanted.y;
    for (int pass = 0; pass < 2; ++pass) {
        FitNearPlane(wanted.y - player->Position().y);
        wanted.y = OffTheSurface({wanted.x, free, wanted.z});
    }
    if (!smooth) lastEye.reset();
    const Vec3 camPos = KeptClear(wanted);
    lastEye = camPos;
    entity->Parent()->SetPosition(camPos);
    entity->SetPosition(camPos);
}

void CameraControl::FitNearPlane(float eyeHeight) {
    Camera& camera = *player->playerCamera;
    const CapsuleCollider& capsule = *player->controller->capsule;
    const float radius = capsule.Radius();
    const float straight = std::max(capsule.Height() / 2 - radius, 0.0f);
    const float overStraight = std::max(std::abs(eyeHeight - capsule.Center().y) - straight, 0.0f);
    const float bodyRoom = std::sqrt(std::max(radius * radius - overStraight * overStraight, 0.0f));
    const float slopeY = std::tan(glm::radians(camera.fieldOfView) / 2);
    const float slopeX = slopeY * camera.Aspect();
    const float cornerPerMetre = std::sqrt(1 + slopeY * slopeY + slopeX * slopeX);
    camera.nearClip = std::clamp((bodyRoom - 2 * kClearanceMargin) / cornerPerMetre, kNearestClip, farthestNearClip);
}

float CameraControl::NearPlaneReach() const {
    const Camera& camera = *player->playerCamera;
    const float halfHeight = camera.nearClip * std::tan(glm::radians(camera.fieldOfView) / 2);
    const float halfWidth = halfHeight * camera.Aspect();
    return std::sqrt(camera.nearClip * camera.nearClip + halfHeight * halfHeight + halfWidth * halfWidth) +
           kClearanceMargin;
}

float CameraControl::OffTheSurface(Vec3 eye) const {
    const std::optional<Bounds> water = player->controller->WaterBounds();
    if (!water || eye.x < water->min.x || eye.x > water->max.x || eye.z < water->min.z || eye.z > water->max.z)
        return eye.y;
    const float reach = NearPlaneReach();
    const float surface = water->max.y;
    return eye.y <= surface ? std::min(eye.y, surface - reach) : std::max(eye.y, surface + reach);
}

Vec3 CameraControl::KeptClear(Vec3 wanted) const {
    const float reach = NearPlaneReach();
    const Vec3 body = player->Position();
    // The body walks and jumps under a crown, a branch or a canopy, which keep only the view out, and its axis may
    // reach into them: the eye rises from the body's feet no higher than the first such thing above them. A box at
    // the height of the body is left by its sides below instead, and what reaches down to the knees already, such as
    // a leaf of a door or the fronds over a pot, is the body's to stand in: the feet of a body that lands among
    // fronds sink clear of their lower side, and the eye would drop under them to the floor.
    const CapsuleCollider& capsule = *player->controller->capsule;
    const Vec3 feet(body.x, capsule.WorldBounds().min.y + capsule.Radius(), body.z);
    const float soles = capsule.WorldBounds().min.y;
    const Vec3 knees(body.x, std::max(feet.y, soles + kKnees - reach), body.z);
    const std::vector<Collider*> atFeet = OverlapCapsule(feet, knees, reach, kSightLayers, Triggers::Ignore);
    const std::vector<Collider*> nearFeet =
        OverlapCapsule(feet, knees, reach + kStandsInAhead, kSightLayers, Triggers::Ignore);
    const auto standsIn = [&](const Collider* box) {
        return std::find(atFeet.begin(), atFeet.end(), box) != atFeet.end();
    };
    if (wanted.y > feet.y) {
        // Raised feet, on a pot, a porch or in a jump, bring a box over the head nearer to them: one that hangs over
        // where the body is going and reaches to near the eye is walked under as well, so the eye never rises out
        // through its top. The eye goes down under it as the body comes under its edge, the nearer the lower, rather
        // than all at once where the body's axis passes under the edge.
        const Vec3 eyeOnAxis(feet.x, wanted.y, feet.z);
        const float ramp = reach + kDuckAhead;
        float ducked = wanted.y;
        for (const Collider* each : OverlapCapsule(feet, eyeOnAxis, ramp, kSightLayers, Triggers::Ignore)) {
            const auto* box = dynamic_cast<const BoxCollider*>(each);
            if (!box || standsIn(box)) continue;
            const Bounds bounds = box->WorldBounds();
            const bool high = bounds.min.y > feet.y + kOverheadAboveFeet;
            if (bounds.min.y >= wanted.y || bounds.min.y <= soles + kKnees ||
                (!high && bounds.max.y <= wanted.y - kOverheadBelowEye))
                continue;
            // What stands lower than the near plane's reach below the eye, such as a sign on its post, is looked
            // over and not gone under: the eye dropped to the knees as soon as the post let the body by.
            if (!high && bounds.max.y <= wanted.y - reach) continue;
            const float within = std::clamp(wanted.y, bounds.min.y, bounds.max.y);
            const Vec3 level(feet.x, within, feet.z);
            const Vec3 edge = box->ClosestPoint(level);
            const float off = Crosses(*box, feet, eyeOnAxis) ? 0.0f : glm::length(Flat(level - edge));
            // Afloat, the eye keeps off the surface instead, and goes under only what the body is under.
            if (off >= ramp || (off > 0.0f && player->controller->Swimming())) continue;
            // A sill or a shelf with a wall or a cupboard under its edge is stood before, never under: the eye goes
            // down only as far as the body could come in under the edge.
            float share = std::clamp((ramp - off) / kDuckAhead, 0.0f, 1.0f);
            if (off > 0.0f) {
                // Beside the box, the eye gives up going down by degrees as its top comes to be looked over: rising
                // in a jump before the soap shelf on the back wall, the eye was held a third down to under it until
                // the shelf's top lay a reach below, and then let go, 0.3 m up in a frame. Under the box, it stays
                // down until then, as coming up by degrees would bring it into the box.
                if (!high) share *= std::clamp((bounds.max.y + reach - wanted.y) / kDuckAhead, 0.0f, 1.0f);
                const float girth = capsule.Radius() - kUnderTheEdge;
                const Vec3 low(body.x, soles + capsule.Radius(), body.z);
                const Vec3 top(body.x, std::max(low.y, std::min(bounds.min.y, capsule.WorldBounds().max.y) - girth),
                               body.z);
                const auto stop =
                    CapsuleCast(low, top, girth, Flat(edge - level) / off, off, kBodyLayers, Triggers::Ignore);
                if (stop) share *= std::clamp(1.0f - (off - stop->distance) / kUnderTheEdge, 0.0f, 1.0f);
            }
            const float under = std::max(feet.y, bounds.min.y - reach);
            // Under it lie the fronds that the body stands in, which the eye would then have to leave by a side. The
            // body comes into them by degrees, and so the eye gives up going down: under a washing line over a bush it
            // rose a metre in a frame as the body's feet came within reach of the bush.
            const Vec3 below(body.x, under, body.z);
            const auto beyondReach = [&](float gap) { return std::clamp((gap - reach) / kStandsInAhead, 0.0f, 1.0f); };
            for (const Collider* stood : nearFeet) {
                float atFeetGap = std::numeric_limits<float>::max();
                for (const Vec3& point : {feet, (feet + knees) / 2.0f, knees})
                    atFeetGap = std::min(atFeetGap, glm::distance(point, stood->ClosestPoint(point)));
                share *=
                    std::max(beyondReach(atFeetGap), beyondReach(glm::distance(below, stood->ClosestPoint(below))));
            }
            if (share <= 0.0f) continue;
            ducked = std::min(ducked, wanted.y - (wanted.y - under) * share);
        }
        // What is met on the way up and is not overhead, such as the roof of a cart that the body stands on, is left
        // by its sides below; the eye still rises no higher than what hangs over it beyond, such as a tree's crown
        // over the cart, deep in which nothing would keep it out.
        for (const RaycastHit& hit :
             SphereCastAll(feet, reach, kUp, wanted.y - feet.y, kSightLayers, Triggers::Ignore)) {
            const auto* box = dynamic_cast<const BoxCollider*>(hit.collider.Get());
            const bool overhead = !box || (box->WorldBounds().min.y > feet.y + kOverheadAboveFeet &&
                                           box->WorldBounds().min.y >= wanted.y);
            if (!overhead || standsIn(hit.collider.Get())) continue;
            wanted.y = feet.y + hit.distance;
            break;
        }
        wanted.y = std::min(wanted.y, ducked);
    }
    // The body's own axis at the eye's height lies inside the capsule, which the world keeps out of.
    const Vec3 axis(body.x, wanted.y, body.z);
    const auto castFrom = [&](Vec3 from, Vec3 to) {
        const Vec3 way = to - from;
        const float length = glm::length(way);
        if (length < 1e-4f) return to;
        const auto hit = SphereCast(from, reach, way, length, kSolidLayers, Triggers::Ignore);
        return hit ? from + way / length * hit->distance : to;
    };
    const auto cast = [&](Vec3 to) { return castFrom(axis, to); };
    // Whether the eye can go from the axis to a way out. The eye rests against what it is held off, such as a
    // window's box beside a palm's fronds, by exactly the reach, and a way out along it from the axis, a little
    // slantwise, grazes it: a cast of the full reach stopped 2 to 3 cm short of the fronds' top or of the side that
    // the eye was on, and the eye leapt a third of a metre between them. The way is open to a cast a hair thinner.
    const auto opens = [&](Vec3 to) {
        const Vec3 way = to - axis;
        const float length = glm::length(way);
        return length < 1e-4f ||
               !SphereCast(axis, reach - kCastStartsClear, way, length, kSolidLayers, Triggers::Ignore);
    };
    // What comes within reach of the axis all the same, such as a leaf that swings into the body, is not seen by a
    // cast that starts within its reach: the eye goes out from a start out of its reach instead, where it would stand
    // had the cast met it the frame before. What the axis lies in, the body stands in.
    Vec3 start = axis;
    const float clear = reach + kCastStartsClear;
    const std::vector<Collider*> near = OverlapSphere(axis, clear, kSolidLayers, Triggers::Ignore);
    std::vector<const Collider*> leftLeaves;
    for (int pass = 0; pass < kPassesOutOfReach; ++pass) {
        for (const Collider* each : near) {
            const Vec3 nearest = each->ClosestPoint(start);
            const float gap = glm::distance(start, nearest);
            if (gap <= 1e-4f || gap >= clear) continue;
            start = nearest + (start - nearest) / gap * clear;
            const auto* leaf = dynamic_cast<const BoxCollider*>(each);
            if (!leaf || !kSightLayers.Has(each->GetEntity()->Layer())) continue;
            const Bounds bounds = leaf->WorldBounds();
            const Vec3 size = leaf->Size() * glm::abs(leaf->GetEntity()->WorldScale());
            if (bounds.min.y <= soles + reach && bounds.max.y >= wanted.y && std::min({size.x, size.y, size.z}) < reach)
                leftLeaves.push_back(each);
        }
    }
    // The way from there to where the eye would be grazes a leaf that the start was stepped out of, such as an open
    // door's leaf, thin and standing from the floor to above the eye beside the body, and a lean along it was held
    // short and then let go past its end: such a leaf is passed here and left by its nearer side below, as the eye
    // moves along it. A way to its other side, as the body walks through it and the eye follows, or as a lean carries
    // the eye past the leaf's middle, is held on the start's side of the leaf, beside where it would go: stopped at
    // the leaf, the eye leaning along a door's leaf went back to the start, 0.2 m in a frame, as the lean passed the
    // middle.
    Vec3 eye = wanted;
    Vec3 aim = wanted;
    for (int pass = 0; pass < 2; ++pass) {
        const Vec3 way = aim - start;
        const float length = glm::length(way);
        eye = aim;
        const BoxCollider* crossed = nullptr;
        if (length >= 1e-4f) {
            for (const RaycastHit& hit : SphereCastAll(start, reach, way, length, kSolidLayers, Triggers::Ignore)) {
                const auto* leaf = dynamic_cast<const BoxCollider*>(hit.collider.Get());
                if (leaf && std::find(leftLeaves.begin(), leftLeaves.end(), leaf) != leftLeaves.end()) {
                    if (OnOneSide(*leaf, start, aim)) continue;
                    if (pass == 0) {
                        crossed = leaf;
                        break;
                    }
                }
                eye = start + way / length * hit.distance;
                break;
            }
        }
        if (!crossed) break;
        aim = BesideOnTheSideOf(*crossed, aim, start, reach);
    }
    // Somebody who has walked into the player, where the body could not give way, is stepped away from.
    for (int step = 0; step < kStepsAwayFromPeople; ++step) {
        const std::vector<Collider*> people = OverlapSphere(eye, reach, kPeopleLayers, Triggers::Ignore);
        if (people.empty()) break;
        Vec3 away(0);
        for (const Collider* person : people) away += Flat(eye - person->GetEntity()->Position());
        if (glm::length(away) < 1e-4f) away = -player->GetEntity()->Forward();
        eye = castFrom(start, eye + glm::normalize(Flat(away)) * kStepAwayFromPeople);
    }
    // A leaf that has swung into the eye, or that the body stands in, is left by its nearer side; a rail or a branch
    // that the body passes through, by its nearest point. A box that the eye has already left on the way out of
    // another is not pushed out of again, and no box is left by its top beyond where the eye would be: that leads
    // into what the box hangs under. A box that the body stands in, such as the fronds over a pot, hangs under nothing
    // and is left by its top as well. The way out of a box is the reach in the world, whatever the box's scale.
    for (const Collider* leaf : OverlapSphere(eye, reach, kSightLayers, Triggers::Ignore)) {
        const auto* box = dynamic_cast<const BoxCollider*>(leaf);
        if (!box) {
            const Vec3 nearest = leaf->ClosestPoint(eye);
            const float gap = glm::distance(eye, nearest);
            if (gap > 1e-4f && gap < reach) eye = cast(nearest + (eye - nearest) / gap * reach);
            continue;
        }
        const Entity& part = *box->GetEntity();
        const Vec3 local = part.InverseTransformPoint(eye) - box->Center();
        const Vec3 half = box->Size() / 2.0f + reach / glm::max(glm::abs(part.WorldScale()), Vec3(1e-4f));
        if (glm::any(glm::greaterThanEqual(glm::abs(local), half))) continue;
        const bool hangs = !standsIn(box);
        // The nearest side that the eye can reach from the body's axis; where a wall stands before every side, the
        // nearest side, as near as the wall lets.
        std::optional<Vec3> out, blocked;
        float shortest = std::numeric_limits<float>::max(), shortestBlocked = shortest;
        for (int i = 0; i < 3; ++i) {
            for (const float side : {-1.0f, 1.0f}) {
                Vec3 moved = local;
                moved[i] = side * half[i];
                const Vec3 to = part.TransformPoint(box->Center() + moved);
                if (hangs && to.y > std::max(wanted.y, eye.y) + kRiseOutOfSight &&
                    to.y - eye.y > glm::length(Flat(to - eye)))
                    continue;
                const float length = glm::distance(to, eye);
                if (opens(to) && glm::length(Flat(to - body)) <= kFarthestWayOut) {
                    if (length < shortest) shortest = length, out = to;
                } else if (length < shortestBlocked) {
                    shortestBlocked = length, blocked = cast(to);
                }
            }
        }
        if (out && lastEye) {
            // From where the eye was on one of the box's sides it goes round their common edge to the side chosen
            // now, no faster than a lean or a run moves it. The nearest way out of the fronds over a pot went from
            // their top to their side half a metre away, and back, as the near plane's reach changed with a crouch.
            Vec3 from = part.InverseTransformPoint(*lastEye) - box->Center();
            const Vec3 to = part.InverseTransformPoint(*out) - box->Center();
            const Vec3 perSlack = Vec3(1) / glm::max(glm::abs(part.WorldScale()), Vec3(1e-4f));
            // The side that the point lies nearest of those within the slack: a way out under the sill of a window
            // close over a crouched body lies on the bottom of the window's box and within the slack of its front,
            // and the way round from the front to the front went down through the box, blocked, and the eye leapt.
            const auto sideOf = [&](Vec3 point, float slack) {
                const Vec3 edge = perSlack * slack;
                int onSide = -1;
                float nearest = 1.0f;
                for (int i = 0; i < 3; ++i) {
                    const float off = (std::abs(point[i]) - half[i]) / edge[i];
                    if (off > 1.0f) return -1;
                    if (off >= -1.0f && std::abs(off) <= nearest) onSide = i, nearest = std::abs(off);
                }
                return onSide;
            };
            const int fromSide = sideOf(from, kHeldOffSideSlack), toSide = sideOf(to, kSideSlack);
            if (fromSide >= 0 && toSide >= 0 && (fromSide != toSide || (from[toSide] < 0) == (to[toSide] < 0))) {
                // The reach, and with it where the side lies, changes as the eye goes up and down.
                from[fromSide] = std::copysign(half[fromSide], from[fromSide]);
                Vec3 corner = from;
                corner[toSide] = to[toSide];
                const Vec3 a = part.TransformPoint(box->Center() + from),
                           b = part.TransformPoint(box->Center() + corner), c = *out;
                const float step = kRoundTheEdgeSpeed * Time().Delta();
                const auto round = [&](Vec3 side, Vec3 turn) {
                    const float first = glm::distance(side, turn);
                    if (first + glm::distance(turn, c) <= step) return c;
                    return step <= first
                               ? side + (turn - side) * (step / std::max(first, 1e-6f))
                               : turn + (c - turn) * ((step - first) / std::max(glm::distance(turn, c), 1e-6f));
                };
                // Where the way round is blocked, the eye waits on the side that it was on while that stays open.
                // Where something stands before the side, it goes round from as near the side as that lets: the
                // reach grows as a crouched eye goes down, the side of a palm's fronds that the eye was on came into
                // the shop's banner beside them, and the eye leapt to their top, 0.66 m in a frame.
                const Vec3 along = round(a, b);
                if (opens(along)) {
                    out = along;
                } else if (opens(a)) {
                    out = a;
                } else if (const Vec3 held = cast(a); glm::distance(held, a) <= kHeldOffSideSlack) {
                    if (const Vec3 heldAlong = round(held, b + (held - a)); opens(heldAlong)) out = heldAlong;
                }
            }
        }
        if (out || blocked) eye = out ? *out : *blocked;
    }
    return eye;
}

float CameraControl::LookRollAmount() const {
    const PlayerMovement& controller = *player->controller;
    const float slowness = 1.0f - Time().Scale();
    if (controller.Sprint() || controller.DashActive()) return slowness * -1000.0f;
    if (controller.BelowWater()) return player->cameraBobAnims->swimLookRoll * -100.0f;
    return slowness > 0.0f ? slowness * -500.0f : player->cameraBobAnims->lookRoll * -100.0f;
}

/// The clips and the rolls push the camera a little each frame, against a pull back to level.
void CameraControl::Tilt() {
    const PlayerMovement& controller = *player->controller;
    const CameraBobAnims& bob = *player->cameraBobAnims;
    const bool snapsLevel = !smooth || Time().Now() < createdTime + 0.5;
    const float returnSpeedAmt = snapsLevel                ? 64.0f
                                 : controller.BelowWater() ? bob.rollReturnSpeedSwim
                                                           : bob.rollReturnSpeed;
    const float pull = Time().Delta() * returnSpeedAmt;

    float rollAmt = controller.Sprint() || controller.DashActive() ? bob.sprintStrafeRoll : bob.walkStrafeRoll;
    if (!GameUtils::IsHeadBobOn() || controller.movementDisabled) rollAmt = 0.0f;

    const float deltaAmt = Clamp01(Time().Delta()) * 75.0f;
    const Vec3 sway = player->cameraRootAnimations->camAngleAnim * bob.camAngleBobAmt;
    Vec3 angles = smooth ? ToEuler(Lerp(entity->LocalRotation(), Quat(), pull)) : Vec3();
    angles += (CameraAnglesAnim - Vec3(sway.y, sway.x, sway.z)) * deltaAmt;
    angles.z -= (3.0f * controller.leanAmt + controller.inputX * rollAmt + bob.side * LookRollAmount()) * pull;
    entity->SetLocalEuler(angles);
}

} // namespace quellora
