#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace quellora::velkor {

/// The SDK's main-thread loop: posted work, delays and every coroutine frame that is alive. The game drives it once
/// a frame with its scaled and unscaled frame times; tests drive it with times of their own.
class TaskLoop {
public:
    TaskLoop() = default;
    ~TaskLoop();
    TaskLoop(const TaskLoop&) = delete;
    TaskLoop& operator=(const TaskLoop&) = delete;

    /// May be called from any thread; the work runs on the next `Update`.
    void Post(std::function<void()> work);
    /// Runs posted work, then the delays that are due, then the per-frame hooks.
    void Update(double scaledSeconds, double realSeconds);
    /// Called once an update, on the main thread, for pollers such as the HTTP transport.
    void AddPoller(std::function<void()> poll) { pollers.push_back(std::move(poll)); }

    /// Destroys every frame that is still waiting, so that nothing resumes after the SDK is gone.
    void CancelAll();

    /// Milliseconds since the Unix epoch, UTC: the system's clock unless a test sets one.
    std::int64_t UtcNowMs() const;
    /// A clock of the test's own; an empty one gives the system's back.
    void SetUtcClock(std::function<std::int64_t()> clock) { utcClock = std::move(clock); }
    /// Monotonic seconds: real frame time when a test set a clock, else the system's steady clock.
    double MonotonicSeconds() const;
    /// The thread that made the loop.
    bool IsMainThread() const { return std::this_thread::get_id() == mainThread; }

    double ScaledNow() const { return scaledNow; }
    double RealNow() const { return realNow; }
    std::size_t LiveFrames() const { return frames.size(); }

    /// The loop of the running SDK; tests and the game install one.
    static TaskLoop& Current();
    static void SetCurrent(TaskLoop* loop);

    // Used by the awaitables below.
    std::uint64_t AddTimer(double seconds, bool scaled, std::function<void()> due);
    void CancelTimer(std::uint64_t id);
    void AddFrame(std::coroutine_handle<> frame) { frames.insert(frame.address()); }
    void RemoveFrame(std::coroutine_handle<> frame) { frames.erase(frame.address()); }

private:
    struct Timer {
        std::uint64_t id;
        double due;
        bool scaled;
        std::function<void()> run;
    };

    std::mutex postLock;
    std::vector<std::function<void()>> posted;
    std::vector<Timer> timers;
    std::vector<std::function<void()>> pollers;
    std::set<void*> frames;
    std::uint64_t nextTimer = 1;
    double scaledNow = 0;
    double realNow = 0;
    bool cancelling = false;
    std::function<std::int64_t()> utcClock;
    std::thread::id mainThread = std::this_thread::get_id();
};

/// A flag that a waiting delay watches. Copies share the flag.
class CancelToken {
public:
    CancelToken() : state(std::make_shared<State>()) {}
    void Cancel();
    bool IsCancelled() const { return state->cancelled; }
    /// Called at once when already cancelled. The hook is dropped when `Unsubscribe` is given its id.
    int Subscribe(std::function<void()> onCancel);
    void Unsubscribe(int id);

private:
    struct State {
        bool cancelled = false;
        int next = 1;
        std::vector<std::pair<int, std::function<void()>>> hooks;
    };
    std::shared_ptr<State> state;
};

/// Thrown into a delay that was cancelled.
struct TaskCancelled : std::exception {
    const char* what() const noexcept override { return "The task was cancelled"; }
};

namespace detail {
template <class T>
struct TaskState {
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    std::exception_ptr failure;
    bool done = false;
    std::coroutine_handle<> waiter;
    std::vector<std::function<void()>> onDone;

    void Finish() {
        done = true;
        for (auto& hook : std::exchange(onDone, {})) hook();
        if (waiter) std::exchange(waiter, {}).resume();
    }
};

template <class T, class Promise>
struct PromiseCore {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

    /// The loop that may destroy the frame; it outlives it, since it destroys what is left when it goes.
    TaskLoop* owner = &TaskLoop::Current();

    PromiseCore() { owner->AddFrame(std::coroutine_handle<Promise>::from_promise(Self())); }
    ~PromiseCore() {
        owner->RemoveFrame(std::coroutine_handle<Promise>::from_promise(Self()));
        // A frame destroyed before it finished never runs its completion hooks. Dropping them frees a detached task,
        // whose hook holds the task and so its own state.
        if (!state->done) {
            auto dropped = std::exchange(state->onDone, {});
        }
    }
    Promise& Self() { return static_cast<Promise&>(*this); }

    std::suspend_never initial_suspend() const noexcept { return {}; }
    std::suspend_never final_suspend() const noexcept { return {}; }
    void unhandled_exception() {
        state->failure = std::current_exception();
        state->Finish();
    }
};
} // namespace detail

/// A coroutine that starts at once and may be awaited once, or dropped: the frame frees itself when it ends, and the
/// loop destroys those still waiting when it is cancelled. Take parameters by value and capture nothing in a
/// coroutine lambda, since the frame outlives the call that made it.
template <class T = void>
class [[nodiscard]] Task {
public:
    struct promise_type : detail::PromiseCore<T, promise_type> {
        Task get_return_object() { return Task(this->state); }
        void return_value(T value) {
            this->state->value = std::move(value);
            this->state->Finish();
        }
    };

    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state(std::move(state)) {}

    bool IsDone() const { return state->done; }
    bool IsFailed() const { return state->done && state->failure; }
    /// The result of a finished task; rethrows its failure.
    T Get() const {
        if (state->failure) std::rethrow_exception(state->failure);
        return *state->value;
    }
    void OnDone(std::function<void()> hook) {
        if (state->done) return hook();
        state->onDone.push_back(std::move(hook));
    }

    bool await_ready() const { return state->done; }
    void await_suspend(std::coroutine_handle<> waiter) { state->waiter = waiter; }
    T await_resume() { return Get(); }

private:
    std::shared_ptr<detail::TaskState<T>> state;
};

template <>
class [[nodiscard]] Task<void> {
public:
    struct promise_type : detail::PromiseCore<void, promise_type> {
        Task get_return_object() { return Task(this->state); }
        void return_void() {
            this->state->value = true;
            this->state->Finish();
        }
    };

    explicit Task(std::shared_ptr<detail::TaskState<void>> state) : state(std::move(state)) {}

    bool IsDone() const { return state->done; }
    bool IsFailed() const { return state->done && state->failure; }
    void Get() const {
        if (state->failure) std::rethrow_exception(state->failure);
    }
    void OnDone(std::function<void()> hook) {
        if (state->done) return hook();
        state->onDone.push_back(std::move(hook));
    }

    bool await_ready() const { return state->done; }
    void await_suspend(std::coroutine_handle<> waiter) { state->waiter = waiter; }
    void await_resume() { Get(); }

private:
    std::shared_ptr<detail::TaskState<void>> state;
};

/// A one-shot completion: the first `Set` or `Fail` counts, later ones are ignored.
template <class T = void>
class Completion {
public:
    Completion() : state(std::make_shared<detail::TaskState<T>>()) {}

    template <class... Value>
    bool Set(Value&&... value) {
        if (state->done) return false;
        if constexpr (std::is_void_v<T>) {
            state->value = true;
        } else {
            state->value = T(std::forward<Value>(value)...);
        }
        state->Finish();
        return true;
    }
    bool Fail(std::exception_ptr failure) {
        if (state->done) return false;
        state->failure = std::move(failure);
        state->Finish();
        return true;
    }
    bool IsDone() const { return state->done; }
    Task<T> GetTask() const { return Task<T>(state); }

private:
    std::shared_ptr<detail::TaskState<T>> state;
};

/// Waits seconds of game time (`scaled`, standing still at time scale 0) or of real frame time. A cancelled token ends
/// the wait with `TaskCancelled`.
struct Delay {
    double seconds;
    bool scaled = true;
    std::optional<CancelToken> token{};

    bool await_ready() const { return token && token->IsCancelled(); }
    void await_suspend(std::coroutine_handle<> waiter);
    void await_resume() const {
        if (token && token->IsCancelled()) throw TaskCancelled();
    }

    std::uint64_t timer = 0;
    int hook = 0;
};

/// Moves the rest of a coroutine to the loop's next update, wherever it was running.
struct ToMainThread {
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<> waiter) {
        TaskLoop::Current().Post([waiter] { waiter.resume(); });
    }
    void await_resume() const {}
};

/// Ends when the first of the two ends; true when it was the first. The other goes on by itself.
template <class A, class B>
Task<bool> WhenAny(Task<A> first, Task<B> second) {
    Completion<bool> which;
    first.OnDone([which]() mutable { which.Set(true); });
    second.OnDone([which]() mutable { which.Set(false); });
    co_return co_await which.GetTask();
}

/// Runs a task to its end without awaiting it, sending a failure to `onFailure` when one is given.
void Detach(Task<void> task, std::function<void(std::exception_ptr)> onFailure = {});

} // namespace quellora::velkor
