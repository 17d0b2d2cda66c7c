/*
 * Keeps two lists for an event: wires that content names as text, and listeners that code adds at
 * run time. ReadWires turns the text into resolved wires while content loads, CopyWires points
 * them at the counterparts of a copied object, and Dispatch calls what both lists hold. The
 * listener records are shared with the copy that a running Dispatch walks, so marking one as
 * removed takes effect there at once.
 */
#include "engine/base/event.h"

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/base/type_registry.h"

namespace quellora {
namespace {

// The first facet that has the operation wins; later facets with the same operation are not
// called.
Fields::BoundOperation FindFacetOperation(Object& target, std::string_view name, std::string_view onlyType) {
    for (Object* facet : target.Facets()) {
        if (Fields::BoundOperation found = FindOperation(*facet, name, onlyType); found.call) return found;
    }
    return {};
}

// Carries over the origin of the data that the word was cut from, since a word on its own would
// not say where it was written.
Data WordAt(std::string_view word, const Data& origin) {
    Data data = Data::FromWord(word);
    data.CopyOrigin(origin);
    return data;
}

} // namespace

ListenerId EventBase::AddThunk(const Object* owner, Thunk thunk) {
    if (!owner) throw std::logic_error("a listener needs an owner");
    // Listeners whose owner has gone are dropped here, so the list does not keep growing as
    // short-lived owners come and go.
    RemoveIf([](const Listener& listener) { return !listener.owner.Get(); });
    // Counting starts at 1, so no listener gets 0, the value of a default ListenerId.
    const ListenerId id{++lastId};
    listeners.push_back(std::make_shared<Listener>(Listener{id, owner->GetHandle(), std::move(thunk)}));
    return id;
}

// The assignment in the predicate does two jobs: its value decides what is erased, and the mark it
// leaves tells a Dispatch that still holds the record to skip it.
void EventBase::RemoveIf(const std::function<bool(const Listener&)>& matches) {
    std::erase_if(listeners,
                  [&](const std::shared_ptr<Listener>& listener) { return listener->removed = matches(*listener); });
}

void EventBase::Remove(ListenerId id) {
    RemoveIf([id](const Listener& listener) { return listener.id == id; });
}

void EventBase::Remove(const Object* owner) {
    RemoveIf([owner](const Listener& listener) { return listener.owner.Get() == owner; });
}

void EventBase::RemoveAll() {
    RemoveIf([](const Listener&) { return true; });
}

bool EventBase::HasListener(const Object* owner) const {
    return std::any_of(listeners.begin(), listeners.end(),
                       [owner](const auto& listener) { return listener->owner.Get() == owner; });
}

void EventBase::Dispatch(void* arguments, const Data& wiredArgument) const {
    // Both are copied, because a listener may change or even destroy this event.
    const std::vector<std::shared_ptr<Listener>> snapshot = listeners;
    // A constant written in content replaces the argument of the event.
    for (const Wire& wire : std::vector(wires)) CallWire(wire, wire.constant ? *wire.constant : wiredArgument);
    for (const std::shared_ptr<Listener>& listener : snapshot) {
        // Both conditions are tested just before each call, because an earlier wire or listener
        // may have removed this one or destroyed its owner.
        if (!listener->removed && listener->owner.Get()) Guarded(listener->owner, [&] { listener->thunk(arguments); });
    }
}

void EventBase::CallWire(const Wire& wire, const Data& argument) {
    // A handle that was never set means the manager, which ReadWire allows only for a type that
    // has an instance. A handle whose object has since gone yields null instead, and the wire then
    // does nothing.
    Object* target = wire.target == Handle() ? FindType(wire.type)->instance() : wire.target.Get();
    if (target) target->Call(wire.operation, argument, wire.type);
}

// The text has the form path:Type.Operation(word), where the operation alone is enough. For
// "lamp:Light.SetLevel(3)" the constant becomes "3", the path "lamp", the type "Light" and the
// operation "SetLevel".
std::optional<EventBase::Wire> EventBase::ReadWire(const Data& data, ReadContext& context) {
    const std::string& written = data.IsMap() ? data["call"].Text() : data.Text();
    std::string_view text = written;
    Wire wire;
    if (const Data* constant = data.Find("with")) wire.constant = *constant;
    if (const std::size_t open = text.find('('); open != std::string_view::npos && text.ends_with(')')) {
        const std::string_view word = text.substr(open + 1, text.size() - open - 2);
        // A word in brackets overrides "with"; empty brackets leave it as it was.
        if (!word.empty()) wire.constant = WordAt(word, data);
        text = text.substr(0, open);
    }
    // The brackets are cut off by now, so a colon inside the argument cannot be taken for the end
    // of the path.
    const std::size_t colon = text.rfind(':');
    const bool hasPath = colon != std::string_view::npos;
    const std::vector<std::string> names = Split(hasPath ? text.substr(colon + 1) : text, ".");
    wire.operation = names.back();
    if (names.size() > 1) wire.type = names.front();

    Fields::BoundOperation operation;
    // A path always means an entity, even when the type is that of a manager.
    const TypeInfo* manager = hasPath ? nullptr : FindType(wire.type);
    if (manager && manager->instance) {
        // Asked of a spare object, since the real manager must not come to life while content is read.
        operation = FindOperation(*manager->create(), wire.operation, wire.type);
    } else if (Object* target = context.FindEntity(WordAt(hasPath ? text.substr(0, colon) : ".", data))) {
        wire.target = target->GetHandle();
        operation = FindFacetOperation(*target, wire.operation, wire.type);
    } else {
        return std::nullopt;
    }
    if (!operation.call) {
        context.Problem(data, fmt::format("\"{}\" names no operation", written));
        return std::nullopt;
    }
    // The reference is resolved now, while the reading context can still look up entities;
    // CallWire has no such context.
    if (operation.takesEntity && wire.constant) {
        wire.constant = detail::ReadReference(*wire.constant, context, false, [](Object*) { return true; });
    }
    return wire;
}

// Adds to the wires already present. An item that cannot be read is left out and the others still
// count.
void EventBase::ReadWires(const Data& data, ReadContext& context) {
    for (const Data* item : detail::ListItems(data, context)) {
        // Lists may nest, so that a template can add a parameter's wires to its own.
        if (item->IsList()) {
            ReadWires(*item, context);
        } else if (std::optional<Wire> wire = ReadWire(*item, context)) {
            wires.push_back(std::move(*wire));
        }
    }
}

// Replaces the wires and leaves the run-time listeners alone. A target for which remap returns
// nothing is kept, so the copy calls the same object as the original.
void EventBase::CopyWires(const EventBase& original, const Remap& remap) {
    wires = original.wires;
    for (Wire& wire : wires) {
        if (Object* target = remap(wire.target.Get())) wire.target = target->GetHandle();
        if (wire.constant && wire.constant->AsObject()) wire.constant = remap(wire.constant->AsObject());
    }
}

} // namespace quellora
