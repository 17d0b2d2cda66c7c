/*
 * Forwards named clip events to Event fields. For each pair, Describe registers a field to which
 * content attaches listeners and an operation that invokes it, so the components need no logic of
 * their own beyond that wiring.
 */
#include "engine/scene/component.h"
#include "game/core/audio/audio_manager.h"

// Beside an Animator: each turns the events of its clips into events that content wires.
namespace quellora {
namespace {

// The operation keeps a reference to the event, not a copy, so the event must live as long as the
// registration; callers pass members of the component being described. A clip that calls
// "OnDoneCutting", for example, raises onDoneInteract.
void Relay(Fields& fields, std::string_view operation, std::string_view eventName, Event<>& event) {
    fields.Value(eventName, event);
    fields.Operation(operation, [&event] { event.Invoke(); });
}

} // namespace

class AnimationEventHandler final : public Component {
public:
    void Describe(Fields& fields) override {
        Relay(fields, "OnAnimationStart", "OnAnimationStartEvent", OnAnimationStartEvent);
        Relay(fields, "OnAnimationComplete", "OnAnimationCompleteEvent", OnAnimationCompleteEvent);
    }

private:
    Event<> OnAnimationStartEvent;
    Event<> OnAnimationCompleteEvent;
};

class BaseballBatAnimEvent final : public Component {
public:
    void Describe(Fields& fields) override {
        Relay(fields, "onInteractCallback", "onInteract", onInteract);
        Relay(fields, "onSecondaryInteractCallback", "onSecondaryInteract", onSecondaryInteract);
        Relay(fields, "OnParryCallback", "onParry", onParry);
        // No listener is involved here: the clip plays the sound directly.
        fields.Operation("PlayBatSwingAudio", [] { AudioManager::Instance()->PlaySFX("Baseball Bat Swing"); });
    }

private:
    Event<> onInteract;
    Event<> onSecondaryInteract;
    Event<> onParry;
};

class GuntingAnimEvent final : public Component {
public:
    void Describe(Fields& fields) override {
        Relay(fields, "OnStartCutting", "onStartInteract", onStartInteract);
        Relay(fields, "OnDoneCutting", "onDoneInteract", onDoneInteract);
    }

private:
    Event<> onStartInteract;
    Event<> onDoneInteract;
};

class WateringCanAnimationEvent final : public Component {
public:
    void Describe(Fields& fields) override {
        Relay(fields, "OnPouringDoneCallback", "onPouringDone", onPouringDone);
        Relay(fields, "OnPullUpStartCallback", "onPullUp", onPullUp);
        // Mind the pairing: the end of the pull-up raises onInteractDone, while onPullUp belongs
        // to its start. Both strings are looked up as data, so renaming either one breaks existing
        // clips or wiring.
        Relay(fields, "OnPullUpDoneCallback", "onInteractDone", onInteractDone);
        Relay(fields, "OnInteract", "onInteract", onInteract);
    }

private:
    Event<> onPouringDone;
    Event<> onPullUp;
    Event<> onInteractDone;
    Event<> onInteract;
};

REGISTER_COMPONENT(AnimationEventHandler);
REGISTER_COMPONENT(BaseballBatAnimEvent);
REGISTER_COMPONENT(GuntingAnimEvent);
REGISTER_COMPONENT(WateringCanAnimationEvent);

} // namespace quellora
