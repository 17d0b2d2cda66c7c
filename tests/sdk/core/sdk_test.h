#pragma once

#include "sdk/core/tasks.h"
#include "support/engine_test.h"

namespace quellora::velkor {

/// A loop of the test's own, advanced by hand in game time, inside a running engine for the services.
class SdkTest : public EngineTest {
protected:
    SdkTest() { TaskLoop::SetCurrent(&loop); }
    ~SdkTest() override {
        loop.CancelAll();
        TaskLoop::SetCurrent(nullptr);
    }

    /// Advances both clocks by steps of a frame.
    void Advance(double seconds, double frame = 1.0 / 60) {
        for (double passed = 0; passed < seconds - 1e-9; passed += frame) loop.Update(frame, frame);
    }
    /// Updates until the task ends, at most for the time given.
    template <class T>
    bool RunUntilDone(const Task<T>& task, double seconds = 120) {
        for (double passed = 0; passed < seconds && !task.IsDone(); passed += 1.0 / 60) loop.Update(1.0 / 60, 1.0 / 60);
        return task.IsDone();
    }

    TaskLoop loop;
};

} // namespace quellora::velkor
