#pragma once

#include "engine/base/random.h"
#include "engine/scene/component.h"

namespace quellora {

class AudioSource;

/// Small helpers of the first-person controller.
namespace GameUtils {

/// Takes whole turns off the angle, keeping its sign, before limiting it.
float ClampAngle(float angle, float min, float max);
inline bool IsZero(float number) { return std::abs(number) < 1e-10f; }
inline bool IsZero(Vec3 vector) { return glm::dot(vector, vector) < 1e-10f; }
Vec3 GetClosestPointOnLine(Vec3 point, Vec3 start, Vec3 end);
Vec3 GetClosestPointOnRay(Vec3 point, Vec3 origin, Vec3 direction);

/// An empty value for an empty list.
template <class T>
T Random(const std::vector<T>& list) {
    return list.empty() ? T() : quellora::Random().Pick(list);
}

// Both end, without the callback, when the owner is deactivated.

/// Calls at once when there is no time to wait.
RoutineId WaitAndCall(Component* owner, float time, std::function<void()> callback);
RoutineId SmoothVolume(Component* owner, AudioSource* source, float volume, float time,
                       std::function<void()> callback = {});

/// The player's setting.
bool IsHeadBobOn();

} // namespace GameUtils
} // namespace quellora
