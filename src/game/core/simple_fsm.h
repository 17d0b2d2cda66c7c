#pragma once

#include "engine/timing/clock.h"

#include <functional>
#include <map>

namespace quellora {

/// What happens in one state. Any action may be left out: `{.OnEnter = [this] { IdleEnter(); }}`.
struct State {
    std::function<void()> OnEnter{};
    std::function<void()> OnUpdate{};
    std::function<void()> OnExit{};
};

/// A state machine keyed by an enum. Entering a state that the table lacks throws.
template <class T>
class simpleFSM {
public:
    /// Runs no action: the machine rests in the enum's zero value until the first ChangeState.
    void Initialize(std::map<T, State> stateList) {
        States = std::move(stateList);
        currentstate = T{};
        StateElapseTime = 0;
    }

    /// Changing to the running state enters it again without leaving it.
    void ChangeState(T state) {
        if (StateInitialized && state != currentstate) ValidateState(States.at(currentstate).OnExit);
        currentstate = state;
        ValidateState(States.at(state).OnEnter);
        StateElapseTime = 0;
        StateInitialized = true;
    }

    /// The owner calls this once a frame, while StateInitialized.
    void Update() {
        StateElapseTime += Time().Delta();
        ValidateState(States.at(currentstate).OnUpdate);
    }

    T currentstate{};
    /// Scaled seconds.
    float StateElapseTime = 0;
    bool StateInitialized = false;

private:
    static void ValidateState(const std::function<void()>& action) {
        if (action) action();
    }

    std::map<T, State> States;
};

} // namespace quellora
