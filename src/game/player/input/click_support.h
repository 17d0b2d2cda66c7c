/*
 * Vector helpers for swipes: the unit direction from a to b, and their distance.
 */
#pragma once

#include "engine/base/math.h"

namespace quellora::ClickSupport {

inline Vec3 GetMovementDirectionForPoints(Vec3 a, Vec3 b) { return Normalized(b - a); }
inline float GetDistanceBetweenTwoVectors(Vec3 a, Vec3 b) { return glm::distance(a, b); }

} // namespace quellora::ClickSupport
