#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace quellora {

class Data;
class Fields;
class Object;

/// Names an object without keeping it alive. A slot's generation moves on when its object dies.
struct Handle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

    Object* Get() const;
    bool operator==(const Handle&) const = default;
};

/// Anything that a Ref can point at: entities, components and assets.
class Object {
public:
    using Test = bool (*)(Object*);

    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle GetHandle() const { return handle; }
    /// The name under which the type is registered.
    std::string_view TypeName() const;
    /// How log lines name this object.
    virtual std::string DebugName() const;

    /// Lists the fields and operations that content, copies and inspection can reach.
    virtual void Describe(Fields&) {}
    /// What every object of a family has, such as a component's `enabled`, so that no Describe repeats it.
    virtual void DescribeCommon(Fields&) {}
    /// Runs after a described field was written from outside, by a clip or an inspector.
    virtual void OnFieldsChanged() {}
    /// Run by the content test on everything authored: logs an error for each id that leads nowhere.
    virtual void CheckContent() {}

    /// The objects that answer for this one: itself and, for an entity, its components.
    virtual std::vector<Object*> Facets() { return {this}; }
    /// The first facet that passes the test.
    Object* FindFacet(Test test);
    /// Calls the operation of that name on every facet that has one. False when none has.
    bool Call(std::string_view operation);
    bool Call(std::string_view operation, const Data& argument, std::string_view onlyType = {});

private:
    Handle handle;
};

namespace detail {
struct ObjectSlot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};
extern ObjectSlot* objectSlots;
[[noreturn]] void ThrowDeadReference();
} // namespace detail

inline Object* Handle::Get() const {
    if (slot == 0) return nullptr;
    const detail::ObjectSlot& entry = detail::objectSlots[slot];
    return entry.generation == generation ? entry.object : nullptr;
}

/// A pointer that tests false once its object is gone, and throws when used then.
/// T is an Object, or an interface that an Object implements, and may be incomplete in headers.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(U* target) : pointer(target) {
        if (!target) return;
        if constexpr (std::is_base_of_v<Object, U>) {
            handle = target->GetHandle();
        } else {
            handle = dynamic_cast<const Object&>(*target).GetHandle();
        }
    }

    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Ref(const Ref<U>& other) : pointer(other.Get()), handle(other.GetHandle()) {}

    /// Null when unset or dead.
    T* Get() const { return handle.Get() ? pointer : nullptr; }
    operator T*() const { return Get(); }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!handle.Get()) detail::ThrowDeadReference();
        return pointer;
    }

    template <class U>
    U* As() const {
        return dynamic_cast<U*>(handle.Get());
    }
    Handle GetHandle() const { return handle; }

private:
    T* pointer = nullptr;
    Handle handle;
};

/// Logs the exception being handled as an error of that object.
void ReportException(Handle culprit);

/// Runs one hook, listener or step so that a slip abandons only that step.
template <class Step>
void Guarded(Handle culprit, Step&& step) {
    try {
        step();
    } catch (...) {
        ReportException(culprit);
    }
}

} // namespace quellora
