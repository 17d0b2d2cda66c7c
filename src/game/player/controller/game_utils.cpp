/*
 * Gives the controller its angle and nearest-point maths, plus delayed calls and volume fades that
 * run as routines on an owner component. Without an owner neither routine starts and the callback
 * is dropped, even at zero delay.
 */
#include "game/player/controller/game_utils.h"

#include "engine/audio/audio_source.h"
#include "game/save/offline_data_manager.h"

namespace quellora::GameUtils {
namespace {

Routine CallLater(float time, std::function<void()> callback) {
    co_await Seconds(time);
    if (callback) callback();
}

Routine Fade(Ref<AudioSource> source, float volume, float time, std::function<void()> callback) {
    const float start = source->volume;
    for (float elapsed = 0.0f; elapsed < time;) {
        elapsed += Time().Delta();
        // The final frame sets the target itself, so rounding leaves no remainder. From 0.8 to 0
        // over one second, 0.25 s in gives 0.6.
        source->volume = elapsed >= time ? volume : Lerp(start, volume, elapsed / time);
        co_await NextFrame();
    }
    if (callback) callback();
}

} // namespace

// An angle of -370 becomes -10 before the limits apply.
float ClampAngle(float angle, float min, float max) { return Clamp(std::fmod(angle, 360.0f), min, max); }

Vec3 GetClosestPointOnLine(Vec3 point, Vec3 start, Vec3 end) {
    const Vec3 along = Normalized(end - start);
    return start + along * Clamp(glm::dot(point - start, along), 0.0f, glm::distance(start, end));
}

Vec3 GetClosestPointOnRay(Vec3 point, Vec3 origin, Vec3 direction) {
    if (IsZero(direction)) return origin;
    // Dividing by the squared length spares the caller from normalizing: with direction (0, 0, 2)
    // and a point 6 ahead, 12 / 4 gives 3 steps of 2.
    return origin + direction * glm::dot(point - origin, direction) / glm::dot(direction, direction);
}

RoutineId WaitAndCall(Component* owner, float time, std::function<void()> callback) {
    if (!owner) return {};
    if (time > 0.0f) return owner->StartRoutine(CallLater(time, std::move(callback)));
    if (callback) callback();
    return {};
}

RoutineId SmoothVolume(Component* owner, AudioSource* source, float volume, float time,
                       std::function<void()> callback) {
    return owner ? owner->StartRoutine(Fade(source, volume, time, std::move(callback))) : RoutineId();
}

bool IsHeadBobOn() {
    const OfflineDataManager* store = OfflineDataManager::Instance();
    return store && store->global.headBob;
}

} // namespace quellora::GameUtils
