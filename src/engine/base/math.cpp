/*
 * Supplies scalar, vector, rotation and bounds helpers on top of glm, with settled results where
 * the plain formula would divide by zero or have no single answer. Angles go in and out in degrees
 * and become radians only inside. The Vec2 and Vec3 overloads share the templates at the top.
 * Several rotation functions rely on Normalized returning exactly zero for a vector too short to
 * have a direction.
 */
#include "engine/base/math.h"

#include <limits>

namespace quellora {
namespace {

constexpr float kTinyLength = 1e-5f;

template <class Vector>
Vector NormalizedOrZero(Vector vector) {
    const float length = glm::length(vector);
    return length > kTinyLength ? vector / length : Vector(0);
}

template <class Vector>
Vector Shortened(Vector vector, float maxLength) {
    const float length = glm::length(vector);
    // The second test prevents a division by zero when a zero vector meets a negative maxLength.
    return length > maxLength && length > 0 ? vector * (maxLength / length) : vector;
}

template <class Vector>
Vector Stepped(Vector current, Vector target, float maxStep) {
    // Within reach the target itself is returned, so repeated steps arrive exactly and do not
    // swing around it.
    return glm::distance(current, target) <= maxStep ? target : current + Shortened(target - current, maxStep);
}

// The cross product with kUp shrinks towards zero as the vector nears the vertical, so kForward
// takes over there.
Vec3 AnyPerpendicular(Vec3 unit) { return glm::normalize(glm::cross(std::abs(unit.y) < 0.9f ? kUp : kForward, unit)); }

} // namespace

Quat LerpUnclamped(const Quat& from, const Quat& to, float t) { return glm::normalize(glm::slerp(from, to, t)); }

float InverseLerp(float from, float to, float value) { return from == to ? 0 : Clamp01((value - from) / (to - from)); }

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    return Lerp(from, to, t * t * (3 - 2 * t));
}

// Also wraps negative values upwards: Repeat(-30, 360) is -30 + 360 = 330.
float Repeat(float value, float length) {
    const float wrapped = value - std::floor(value / length) * length;
    // A tiny negative value can round up to length itself, which is outside the range and becomes
    // 0. A length of 0 gives NaN, which fails both comparisons and also becomes 0.
    return wrapped >= 0 && wrapped < length ? wrapped : 0;
}

// Rises to length and falls back: for PingPong(5, 3), Repeat gives 5 and the result is 3 - |5 - 3|
// = 1.
float PingPong(float value, float length) { return length - std::abs(Repeat(value, 2 * length) - length); }

// The shorter way round, above -180 and up to 180. From 10 to 350 the wrapped difference is 340,
// which becomes -20.
float DeltaAngle(float from, float to) {
    const float delta = Repeat(to - from, 360);
    return delta > 180 ? delta - 360 : delta;
}

// The tolerance is purely relative, so nothing but 0 is approximately 0.
bool Approximately(float a, float b) { return std::abs(a - b) <= 1e-6f * std::max(std::abs(a), std::abs(b)); }

// Converting a double outside the range of int is undefined, so it is clamped first: 3e9 gives
// 2147483647.
int TruncateToInt(double value) {
    using Limits = std::numeric_limits<int>;
    return std::isnan(value) ? 0 : static_cast<int>(Clamp(value, Limits::min(), Limits::max()));
}

int FloorToInt(float value) { return TruncateToInt(std::floor(value)); }
int CeilToInt(float value) { return TruncateToInt(std::ceil(value)); }
int RoundToInt(float value) { return TruncateToInt(RoundToEven(value)); }
// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
float RoundToEven(float value) { return std::nearbyint(value); }

float MoveTowards(float current, float target, float maxStep) {
    return std::abs(target - current) <= maxStep ? target : current + std::copysign(maxStep, target - current);
}
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxStep) { return Stepped(current, target, maxStep); }
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep) { return Stepped(current, target, maxStep); }

Vec2 Normalized(Vec2 vector) { return NormalizedOrZero(vector); }
Vec3 Normalized(Vec3 vector) { return NormalizedOrZero(vector); }
Vec2 ClampLength(Vec2 vector, float maxLength) { return Shortened(vector, maxLength); }
Vec3 ClampLength(Vec3 vector, float maxLength) { return Shortened(vector, maxLength); }

// The normal may have any length; one of zero length leaves the vector unchanged.
Vec3 ProjectOnPlane(Vec3 vector, Vec3 normal) {
    const Vec3 unit = Normalized(normal);
    return vector - unit * glm::dot(vector, unit);
}

// Needs no unit vectors and stays precise near 0 and 180, where an arc cosine would not. Adding
// 0.0f turns a dot product of -0 into +0, so that a zero vector gives 0 and not 180.
float Angle(Vec3 a, Vec3 b) { return Degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b) + 0.0f)); }

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    return glm::dot(axis, glm::cross(from, to)) < 0 ? -Angle(from, to) : Angle(from, to);
}

// The rightmost factor acts first: roll, then pitch, then yaw. ToEuler undoes exactly this order,
// so the two must change together.
Quat FromEuler(Vec3 degrees) {
    return AngleAxis(degrees.y, kUp) * AngleAxis(degrees.x, kRight) * AngleAxis(degrees.z, kForward);
}

Vec3 ToEuler(Quat rotation) {
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    // The horizontal length of the turned forward axis, which is the cosine of the pitch. Near 0
    // the terms for yaw and roll below both vanish.
    const double level = std::hypot(m[2].x, m[2].z);
    glm::dvec3 radians(std::atan2(-m[2].y, level), 0, 0);
    if (level > 1e-5) {
        radians.y = std::atan2(m[2].x, m[2].z);
        radians.z = std::atan2(m[0].y, m[1].y);
    } else {
        // Looking straight up or down, yaw and roll are one turn: call it yaw.
        radians.y = std::atan2(-m[0].z, m[0].x);
    }
    // Rounding noise must not turn 0 into 359.99997.
    const auto wrap = [](double angle) { return std::abs(angle) < 1e-4 ? 0 : Repeat(static_cast<float>(angle), 360); };
    const glm::dvec3 degrees = glm::degrees(radians);
    // Results lie from 0 up to below 360, so a pitch of -30 comes back as 330.
    return {wrap(degrees.x), wrap(degrees.y), wrap(degrees.z)};
}

Quat AngleAxis(float degrees, Vec3 axis) {
    const Vec3 unit = Normalized(axis);
    return unit == Vec3(0) ? Quat() : glm::angleAxis(Radians(degrees), unit);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = Normalized(forward);
    if (z == Vec3(0)) return {};
    Vec3 x = Normalized(glm::cross(up, z));
    // Reached when up is zero or parallel to forward. For a steep forward, kRight flattened
    // against it keeps the sideways axis near kRight.
    if (x == Vec3(0)) x = std::abs(z.y) > 0.9f ? Normalized(ProjectOnPlane(kRight, z)) : AnyPerpendicular(z);
    // The up axis is computed anew, because the given one need not be perpendicular to forward.
    return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    const Vec3 a = Normalized(from);
    const Vec3 b = Normalized(to);
    const float cosine = glm::dot(a, b);
    // For opposite directions both parts of the quaternion below vanish, and a half turn about any
    // perpendicular axis will do.
    if (cosine < -0.999999f) return AngleAxis(180, AnyPerpendicular(a));
    // Normalising this sum gives the half angle that a quaternion needs, without trigonometry. At
    // 90 degrees w is 1 and the axis part has length 1, so w becomes 0.707, the cosine of 45.
    return glm::normalize(Quat(1 + cosine, glm::cross(a, b)));
}

float Angle(Quat a, Quat b) {
    const Quat turn = glm::conjugate(a) * b;
    // A quaternion and its negative are the same rotation; the absolute value picks the shorter
    // turn, at most 180 degrees.
    return Degrees(2 * std::atan2(glm::length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)));
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = Angle(from, to);
    // With 90 degrees to go and a limit of 30, this moves a third of the way. Equal rotations take
    // the first branch, which avoids dividing by 0.
    return angle <= maxDegrees ? to : Lerp(from, to, maxDegrees / angle);
}

// Scales first, then rotates, then moves.
Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

// Boxes that merely touch count as intersecting.
bool Bounds::Intersects(const Bounds& other) const {
    return glm::all(glm::lessThanEqual(min, other.max)) && glm::all(glm::lessThanEqual(other.min, max));
}

void Bounds::Include(Vec3 point) { Include(Bounds{point, point}); }

void Bounds::Include(const Bounds& other) {
    min = glm::min(min, other.min);
    max = glm::max(max, other.max);
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
    const Vec3 size = Size();
    Vec3 newSize;
    // Summing absolute contributions gives the enclosing box without visiting eight corners. A
    // cube of side 2 turned 45 degrees about one axis measures 2 * 0.707 + 2 * 0.707 = 2.83 along
    // the other two.
    for (int axis = 0; axis < 3; ++axis) newSize += glm::abs(Vec3(matrix[axis])) * size[axis];
    return Around(Vec3(matrix * Vec4(Center(), 1)), newSize);
}

} // namespace quellora
