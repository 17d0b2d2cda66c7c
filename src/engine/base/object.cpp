#include "engine/base/object.h"

#include "engine/base/fields.h"
#include "engine/base/log.h"
#include "engine/base/type_registry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace quellora {
namespace {

// The table outlives a run, so that a Ref left over from one run is simply dead in the next.
struct SlotTable {
    std::vector<detail::ObjectSlot> slots{1};
    std::vector<std::uint32_t> free;
};

SlotTable& Slots() {
    static SlotTable table;
    return table;
}

} // namespace

detail::ObjectSlot* detail::objectSlots = nullptr;

void detail::ThrowDeadReference() { throw std::logic_error("used a reference that is unset or whose object is gone"); }

Object::Object() {
    SlotTable& table = Slots();
    if (table.free.empty()) {
        table.free.push_back(static_cast<std::uint32_t>(table.slots.size()));
        table.slots.emplace_back();
        detail::objectSlots = table.slots.data();
    }
    const std::uint32_t slot = table.free.back();
    table.free.pop_back();
    table.slots[slot].object = this;
    handle = {slot, table.slots[slot].generation};
}

Object::~Object() {
    SlotTable& table = Slots();
    table.slots[handle.slot] = {nullptr, handle.generation + 1};
    table.free.push_back(handle.slot);
}

std::string_view Object::TypeName() const {
    const TypeInfo* info = FindType(*this);
    return info ? info->name : typeid(*this).name();
}

std::string Object::DebugName() const {
    if (FindType(*this)) return std::string(TypeName());
    // An unregistered type has only the compiler's name, which is made readable here.
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(TypeName());
}

Object* Object::FindFacet(Test test) {
    for (Object* facet : Facets()) {
        if (test(facet)) return facet;
    }
    return nullptr;
}

bool Object::Call(std::string_view operation) { return Call(operation, Data()); }

bool Object::Call(std::string_view operation, const Data& argument, std::string_view onlyType) {
    bool answered = false;
    for (Object* facet : Facets()) {
        const Fields::BoundOperation bound = FindOperation(*facet, operation, onlyType);
        if (!bound.call) continue;
        answered = true;
        Guarded(facet->GetHandle(), [&] { bound.call(argument); });
    }
    return answered;
}

void ReportException(Handle culprit) {
    const std::string name = culprit.Get() ? culprit.Get()->DebugName() : "(no object)";
    try {
        throw;
    } catch (const std::exception& failure) {
        LogError("{}: {}", name, failure.what());
    } catch (...) {
        LogError("{}: unknown exception", name);
    }
}

} // namespace quellora
