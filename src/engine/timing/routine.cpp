/*
 * Runs coroutines on behalf of owners and resumes each one at the point in a frame where its wait
 * is due. Start runs a routine at once; when it reaches a Wait, await_suspend calls Suspend, which
 * notes on the current entry what to resume and when. ResumeAt later resumes the entries that are
 * due. Stopping only marks an entry, and the sweep at the end of ResumeAt destroys its frame.
 */
#include "engine/timing/routine.h"

#include "engine/timing/clock.h"

#include <memory>
#include <vector>

namespace quellora {

class RoutineRunner {
public:
    RoutineId Start(const Object* owner, Routine routine) {
        if (!owner) throw std::logic_error("a routine needs an owner");
        // Ids begin at 1, which leaves the default value 0 unused.
        const RoutineId id{++lastId};
        // Read before the move below, which leaves routine.frame null.
        const std::coroutine_handle<> first = routine.frame;
        entries.push_back(std::make_unique<Entry>(id, owner->GetHandle(), std::move(routine), first));
        Resume(*entries.back());
        return id;
    }

    void Suspend(std::coroutine_handle<> waiter, Wait wait) {
        // Inside a nested task this is the task's handle, not the routine's. When the task
        // finishes, its final suspend hands control back to the coroutine that awaited it.
        current->waiter = waiter;
        current->sinceFrame = Time().Frame();
        const bool real = wait.kind == Wait::Kind::RealSeconds;
        // A routine started by a late callback counts from the callback's moment, as tweens do.
        current->sinceTime = (real ? Time().RealNow() : Time().Now()) - Time().Lateness(real);
        current->wait = std::move(wait);
    }

    void ResumeAt(ResumePoint point) {
        // By index and only those that were there, because routines start routines.
        for (std::size_t index = 0, count = entries.size(); index < count; ++index) {
            Entry& entry = *entries[index];
            if (entry.IsLive() && IsDue(entry, point)) Resume(entry);
        }
        // Moved out first: the locals of a stopped routine may start or stop others as they die.
        std::vector<std::unique_ptr<Entry>> ended;
        // Routines whose owner is gone are swept here too, since IsLive asks the handle.
        for (std::unique_ptr<Entry>& entry : entries) {
            if (!entry->IsLive()) ended.push_back(std::move(entry));
        }
        // The null slots must go before ended is destroyed on return, because destructors run then
        // may reach Stop or IsRunning, which dereference every entry.
        std::erase(entries, nullptr);
    }

    template <class Matches>
    void Stop(Matches matches) {
        for (const std::unique_ptr<Entry>& entry : entries)
            entry->ended = entry->ended || matches(entry->id, entry->owner);
    }

    bool IsRunning(RoutineId id) const {
        return std::any_of(entries.begin(), entries.end(),
                           [id](const auto& entry) { return entry->id == id && entry->IsLive(); });
    }

private:
    struct Entry {
        Entry(RoutineId id, Handle owner, Routine routine, std::coroutine_handle<> waiter)
            : id(id), owner(owner), routine(std::move(routine)), waiter(waiter) {}
        bool IsLive() const { return !ended && owner.Get(); }

        RoutineId id;
        Handle owner;
        Routine routine;
        /// The innermost of the tasks that the routine is awaiting.
        std::coroutine_handle<> waiter;
        Wait wait;
        std::int64_t sinceFrame = 0;
        double sinceTime = 0;
        bool ended = false;
    };

    static bool IsDue(Entry& entry, ResumePoint point) {
        // Lets a wait end in the frame where the summed deltas miss the amount by rounding alone.
        constexpr double kSlack = 1e-6;
        const Wait& wait = entry.wait;
        if (wait.kind == Wait::Kind::PhysicsStep) return point == ResumePoint::PhysicsStep;
        if (wait.kind == Wait::Kind::EndOfFrame) return point == ResumePoint::EndOfFrame;
        if (point != ResumePoint::Frame) return false;
        if (wait.kind == Wait::Kind::Condition) return Holds(entry);

        const std::int64_t frames = Time().Frame() - entry.sinceFrame;
        // A wait for 2 frames begun in frame 10 is due in frame 12, and one for 0 frames in frame
        // 11.
        if (wait.kind == Wait::Kind::Frames) return frames > 0 && static_cast<double>(frames) >= wait.amount;
        const double now = wait.kind == Wait::Kind::RealSeconds ? Time().RealNow() : Time().Now();
        return frames > 0 && now - entry.sinceTime >= wait.amount - kSlack;
    }

    static bool Holds(Entry& entry) {
        try {
            // The condition may stop its own routine, which must then not be resumed.
            return entry.wait.condition() && !entry.ended;
        } catch (...) {
            entry.ended = true;
            ReportException(entry.owner);
            return false;
        }
    }

    void Resume(Entry& entry) {
        // Resumes nest when a running routine starts another, so the outer entry is put back
        // afterwards. Otherwise the outer routine's next wait would be recorded on the wrong
        // entry.
        Entry* const outer = std::exchange(current, &entry);
        entry.waiter.resume();
        current = outer;
        // Asked of the routine's own frame, since waiter may be a nested task that has finished
        // while the routine goes on.
        if (!entry.routine.frame.done()) return;
        entry.ended = true;
        // Rethrows, inside Guarded, an exception that the routine left in its promise.
        Guarded(entry.owner, [&] { entry.routine.await_resume(); });
    }

    // Held by pointer, so that current and an Entry& stay valid when a routine starts another and
    // the vector grows.
    std::vector<std::unique_ptr<Entry>> entries;
    Entry* current = nullptr;
    std::uint64_t lastId = 0;
};

namespace {

// The parameter lives in this coroutine's frame, which stays suspended until the inner routine is
// done, so the captures that it reads still exist.
Routine KeepingCaptures(std::function<Routine()> lambda) { co_await lambda(); }

} // namespace

void Wait::await_suspend(std::coroutine_handle<> waiter) { Service<RoutineRunner>().Suspend(waiter, *this); }

RoutineId StartRoutine(const Object* owner, Routine routine) {
    return Service<RoutineRunner>().Start(owner, std::move(routine));
}

RoutineId StartRoutine(const Object* owner, std::function<Routine()> lambda) {
    return StartRoutine(owner, KeepingCaptures(std::move(lambda)));
}

void StopRoutine(RoutineId id) {
    Service<RoutineRunner>().Stop([id](RoutineId other, Handle) { return other == id; });
}

void StopRoutines(const Object* owner) {
    Service<RoutineRunner>().Stop([owner](RoutineId, Handle other) { return other.Get() == owner; });
}

bool IsRunning(RoutineId id) { return Service<RoutineRunner>().IsRunning(id); }

void ResumeRoutines(ResumePoint point) { Service<RoutineRunner>().ResumeAt(point); }

} // namespace quellora
