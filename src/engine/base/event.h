#pragma once

#include "engine/base/fields.h"

#include <memory>

namespace quellora {

/// Names one run-time listener of one event. The default names none.
enum class ListenerId : int {};

/// The part of an event that does not depend on its arguments.
class EventBase {
public:
    /// Removes that listener; a stale id removes nothing.
    void Remove(ListenerId id);
    /// Removes the listeners of that owner.
    void Remove(const Object* owner);
    /// Removes every run-time listener. What content wired stays.
    void RemoveAll();
    bool HasListener(const Object* owner) const;

    void ReadWires(const Data& data, ReadContext& context);
    void CopyWires(const EventBase& original, const Remap& remap);

protected:
    using Thunk = std::function<void(void* arguments)>;

    ListenerId AddThunk(const Object* owner, Thunk thunk);
    bool HasWires() const { return !wires.empty(); }
    void Dispatch(void* arguments, const Data& wiredArgument) const;

private:
    struct Listener {
        ListenerId id;
        Handle owner;
        Thunk thunk;
        bool removed = false;
    };
    /// A call that content connected. Without a target it goes to the manager of that type.
    struct Wire {
        Handle target;
        std::string type;
        std::string operation;
        std::optional<Data> constant;
    };

    static std::optional<Wire> ReadWire(const Data& data, ReadContext& context);
    static void CallWire(const Wire& wire, const Data& argument);
    void RemoveIf(const std::function<bool(const Listener&)>& matches);

    std::vector<Wire> wires;
    std::vector<std::shared_ptr<Listener>> listeners;
    int lastId = 0;
};

/// Calls what content wired, then the run-time listeners, each in the order of adding.
/// A listener ends with its owner. One added during a dispatch waits for the next; one removed is skipped.
template <class... Args>
class Event : public EventBase {
public:
    /// The listener takes the event's arguments, or none.
    template <class Listener>
    ListenerId Add(const Object* owner, Listener listener) {
        return AddThunk(owner, [listener = std::move(listener)]([[maybe_unused]] void* arguments) mutable {
            if constexpr (std::is_invocable_v<Listener&, Args&...>) {
                std::apply(listener, *static_cast<std::tuple<Args&...>*>(arguments));
            } else {
                listener();
            }
        });
    }
    template <class Owner, class Base, class Result, class... Parameters>
    ListenerId Add(Owner* owner, Result (Base::*method)(Parameters...)) {
        return Add(owner, [owner, method](Parameters... arguments) { (owner->*method)(arguments...); });
    }

    void Invoke(Args... arguments) const {
        std::tuple<Args&...> pack(arguments...);
        Dispatch(&pack, HasWires() ? WiredArgument(arguments...) : Data());
    }

private:
    static Data WiredArgument() { return {}; }
    template <class First, class... Rest>
    static Data WiredArgument([[maybe_unused]] const First& first, const Rest&...) {
        if constexpr (std::is_convertible_v<First, const Object*>) {
            return static_cast<const Object*>(first);
        } else if constexpr (std::is_convertible_v<const First*, const Object*>) {
            return static_cast<const Object*>(&first);
        } else if constexpr (PlainValue<First> || std::is_enum_v<First>) {
            return Codec<First>::Write(first);
        } else {
            return {};
        }
    }
};

template <class... Args>
struct Codec<Event<Args...>> {
    static void Read(EventBase& event, const Data& data, ReadContext& context) { event.ReadWires(data, context); }
    static Data Write(const EventBase&) { return {}; }
    static void Copy(EventBase& to, const EventBase& from, const Remap& remap) { to.CopyWires(from, remap); }
};

} // namespace quellora
