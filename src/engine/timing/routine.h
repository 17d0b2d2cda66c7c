#pragma once

#include "engine/base/object.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace quellora {

/// Something that a routine can `co_await`.
struct [[nodiscard]] Wait {
    enum class Kind { Frames, EndOfFrame, PhysicsStep, Seconds, RealSeconds, Condition };

    Kind kind = Kind::Frames;
    double amount = 0;
    std::function<bool()> condition{};

    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<> waiter);
    void await_resume() const {}
};

/// Frames pass at time scale 0 too.
inline Wait Frames(int count) { return {Wait::Kind::Frames, static_cast<double>(count)}; }
inline Wait NextFrame() { return Frames(1); }
inline Wait EndOfFrame() { return {Wait::Kind::EndOfFrame}; }
inline Wait PhysicsStep() { return {Wait::Kind::PhysicsStep}; }
/// Ends on a later frame, however short.
inline Wait Seconds(float seconds) { return {Wait::Kind::Seconds, seconds}; }
inline Wait RealSeconds(float seconds) { return {Wait::Kind::RealSeconds, seconds}; }
/// Tested once a frame, after the updates and tweens.
inline Wait Until(std::function<bool()> condition) { return {Wait::Kind::Condition, 0, std::move(condition)}; }

namespace detail {
struct PromiseBase {
    struct Finish {
        std::coroutine_handle<> next;

        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<>) const noexcept { return next; }
        void await_resume() const noexcept {}
    };

    std::suspend_always initial_suspend() const { return {}; }
    Finish final_suspend() const noexcept { return {awaiter}; }
    void unhandled_exception() { failure = std::current_exception(); }

    std::coroutine_handle<> awaiter = std::noop_coroutine();
    std::exception_ptr failure;
};
template <class T>
struct Promise : PromiseBase {
    void return_value(T value) { result = std::move(value); }

    std::optional<T> result;
};
template <>
struct Promise<void> : PromiseBase {
    void return_void() const {}
};
} // namespace detail

/// A coroutine with a result or an exception. It runs once it is started or awaited.
/// Take parameters by value: a reference does not outlive the first wait.
template <class T>
class [[nodiscard]] Task {
public:
    struct promise_type : detail::Promise<T> {
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    };

    Task(Task&& other) noexcept : frame(std::exchange(other.frame, {})) {}
    ~Task() {
        if (frame) frame.destroy();
    }

    bool await_ready() const { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiter) {
        frame.promise().awaiter = awaiter;
        return frame;
    }
    T await_resume() {
        if (frame.promise().failure) std::rethrow_exception(frame.promise().failure);
        if constexpr (!std::is_void_v<T>) return std::move(*frame.promise().result);
    }

private:
    friend class RoutineRunner;
    explicit Task(std::coroutine_handle<promise_type> frame) : frame(frame) {}

    std::coroutine_handle<promise_type> frame;
};

using Routine = Task<void>;

/// The default names no routine.
enum class RoutineId : std::uint64_t {};

/// Runs it to its first wait inside this call. It ends with its owner.
RoutineId StartRoutine(const Object* owner, Routine routine);
/// For a lambda, whose captures are kept for as long as it runs.
RoutineId StartRoutine(const Object* owner, std::function<Routine()> lambda);
/// A stale id stops nothing. A routine may stop itself, and then ends at its next wait.
void StopRoutine(RoutineId id);
void StopRoutines(const Object* owner);
bool IsRunning(RoutineId id);

/// The places in a frame where routines go on.
enum class ResumePoint { PhysicsStep, Frame, EndOfFrame };
void ResumeRoutines(ResumePoint point);

} // namespace quellora
