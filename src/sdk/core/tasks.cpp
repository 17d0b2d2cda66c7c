/*
 * Runs the SDK's waiting work: each `Update` takes posted calls first, then pollers, then the
 * timers that are due. A `Delay` registers a timer and, with a token, a cancel hook; the first to
 * fire resumes the coroutine. Only the posted queue is locked, so timers, pollers and frames
 * belong to the thread that updates the loop.
 */
#include "sdk/core/tasks.h"

#include <algorithm>
#include <chrono>

namespace quellora::velkor {
namespace {

TaskLoop* current = nullptr;

} // namespace

TaskLoop::~TaskLoop() {
    CancelAll();
    if (current == this) current = nullptr;
}

TaskLoop& TaskLoop::Current() {
    // A loop of last resort, so that a task made before the SDK installs its own still has somewhere to wait.
    static TaskLoop fallback;
    return current ? *current : fallback;
}

void TaskLoop::SetCurrent(TaskLoop* loop) { current = loop; }

std::int64_t TaskLoop::UtcNowMs() const {
    if (utcClock) return utcClock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

double TaskLoop::MonotonicSeconds() const {
    if (utcClock) return realNow;
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void TaskLoop::Post(std::function<void()> work) {
    const std::lock_guard lock(postLock);
    posted.push_back(std::move(work));
}

void TaskLoop::Update(double scaledSeconds, double realSeconds) {
    scaledNow += std::max(0.0, scaledSeconds);
    realNow += std::max(0.0, realSeconds);

    // Swapped out under the lock and run outside it, so that work may call `Post` itself; what it
    // adds waits for the next update.
    std::vector<std::function<void()>> work;
    {
        const std::lock_guard lock(postLock);
        work.swap(posted);
    }
    for (auto& run : work) run();

    for (auto& poll : pollers) poll();

    // A due timer may add others; those wait for the next update.
    std::vector<Timer> due;
    std::erase_if(timers, [&](Timer& timer) {
        if (timer.due > (timer.scaled ? scaledNow : realNow)) return false;
        due.push_back(std::move(timer));
        return true;
    });
    // Timers due in one update run in the order they were made, not in the order of their due
    // times.
    std::stable_sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) { return a.id < b.id; });
    for (auto& timer : due) timer.run();
}

std::uint64_t TaskLoop::AddTimer(double seconds, bool scaled, std::function<void()> due) {
    const std::uint64_t id = nextTimer++;
    timers.push_back({id, (scaled ? scaledNow : realNow) + std::max(0.0, seconds), scaled, std::move(due)});
    return id;
}

void TaskLoop::CancelTimer(std::uint64_t id) {
    std::erase_if(timers, [id](const Timer& timer) { return timer.id == id; });
}

void TaskLoop::CancelAll() {
    if (cancelling) return;
    cancelling = true;
    timers.clear();
    {
        const std::lock_guard lock(postLock);
        posted.clear();
    }
    // Destroying one frame never destroys another, since tasks hold only shared results; still, look each one up.
    while (!frames.empty()) {
        void* frame = *frames.begin();
        // Erased before the destruction, because the promise's destructor calls `RemoveFrame` for
        // the same address.
        frames.erase(frames.begin());
        std::coroutine_handle<>::from_address(frame).destroy();
    }
    pollers.clear();
    cancelling = false;
}

void CancelToken::Cancel() {
    if (state->cancelled) return;
    state->cancelled = true;
    // The list is moved out first, so a hook may subscribe or unsubscribe without changing the
    // list being walked.
    for (auto& [id, hook] : std::exchange(state->hooks, {})) hook();
}

int CancelToken::Subscribe(std::function<void()> onCancel) {
    if (state->cancelled) {
        onCancel();
        return 0;
    }
    const int id = state->next++;
    state->hooks.emplace_back(id, std::move(onCancel));
    return id;
}

void CancelToken::Unsubscribe(int id) {
    std::erase_if(state->hooks, [id](const auto& hook) { return hook.first == id; });
}

void Delay::await_suspend(std::coroutine_handle<> waiter) {
    TaskLoop& loop = TaskLoop::Current();
    // Whichever comes first resumes the waiter; the other is withdrawn.
    auto resumed = std::make_shared<bool>(false);
    timer = loop.AddTimer(seconds, scaled, [this, waiter, resumed] {
        // `CancelTimer` can't find a timer that `Update` has already taken out; the shared flag
        // then keeps the waiter from being resumed twice.
        if (std::exchange(*resumed, true)) return;
        if (token) token->Unsubscribe(hook);
        waiter.resume();
    });
    if (token) {
        hook = token->Subscribe([this, waiter, resumed, &loop] {
            if (std::exchange(*resumed, true)) return;
            loop.CancelTimer(timer);
            // Resumed from the loop, never inside the call that cancelled.
            loop.Post([waiter] { waiter.resume(); });
        });
    }
}

void Detach(Task<void> task, std::function<void(std::exception_ptr)> onFailure) {
    // The hook holds a copy of the task and so keeps its state alive; `Finish` moves the hooks
    // out, which ends that cycle.
    task.OnDone([task, onFailure] {
        if (!task.IsFailed() || !onFailure) return;
        try {
            task.Get();
        } catch (...) {
            onFailure(std::current_exception());
        }
    });
}

} // namespace quellora::velkor
