/*
 * Wraps the outcome in a zero-delay call on real time; an empty callback schedules nothing.
 */
#include "engine/platform/completion.h"

#include "engine/timing/tween.h"

namespace quellora {

void CompleteLater(const Object* owner, DeviceCallback done, DeviceError error) {
    if (done) DelayedCall(owner, 0, [done = std::move(done), error = std::move(error)] { done(error); }).RealTime();
}

} // namespace quellora
