/*
 * Turns an asset's maps into one flat list of live actions, samples them on each update, and saves
 * and restores the player's rebindings. The constructor drops the grouping, so a lookup by name
 * goes through the maps in order and the first match wins. An update passes over the whole list in
 * turn to collect the controls whose modifier is down, to sample and to notify. A rebinding is
 * stored as action name, default path and chosen path, and loading matches the first two against
 * the present bindings.
 */
#include "engine/input/input_actions.h"

#include "engine/base/fields.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/input/input.h"

namespace quellora {
namespace {

/// Names its binding by the default path, so that it still finds it after bindings have been added or reordered.
struct StoredOverride {
    void Describe(Fields& fields) {
        fields.Value("action", action);
        fields.Value("default", defaultPath);
        fields.Value("path", path);
    }

    std::string action;
    std::string defaultPath;
    std::string path;
};

struct StoredOverrides {
    void Describe(Fields& fields) { fields.Value("bindings", bindings); }

    std::vector<StoredOverride> bindings;
};

} // namespace

REGISTER_ASSET(InputActionAsset);

void InputActionMap::Describe(Fields& fields) {
    fields.Value("name", name);
    fields.Value("actions", actions);
}

void InputActionAsset::Describe(Fields& fields) { fields.Value("maps", maps); }

// Keeps a reference to the asset, which must outlive this object; each action works on its own
// copy of its definition.
InputActions::InputActions(const InputActionAsset& from) : asset(from) {
    for (const InputActionMap& map : asset.maps) {
        for (const InputActionDefinition& action : map.actions)
            actions.push_back(std::make_unique<InputAction>(action));
    }
}

InputAction* InputActions::FindAction(std::string_view name) const {
    for (const auto& action : actions) {
        if (action->Name() == name) return action.get();
    }
    return nullptr;
}

void InputActions::EnableMap(std::string_view name) {
    for (const InputActionMap& map : asset.maps) {
        if (map.name != name) continue;
        // The result is used unchecked: the constructor made an action for each definition, so the
        // lookup succeeds as long as the asset's maps stay as they were.
        for (const InputActionDefinition& action : map.actions) FindAction(action.name)->Enable();
    }
}

void InputActions::Update(const Input& input) {
    // Gathered over all actions first, because a modifier in one action silences the plain binding
    // of the same control in another: with Ctrl+S in one and S in another, holding Ctrl puts S
    // here.
    std::vector<Control> chorded;
    for (const auto& action : actions) {
        for (const InputAction::Source& source : action->sources) {
            if (source.control && source.modifier && input.IsDown(*source.modifier)) chorded.push_back(*source.control);
        }
    }
    // Every action has its new state before any listener asks.
    for (const auto& action : actions) action->Sample(input, chorded, isSuspended);
    for (const auto& action : actions) action->Notify();
}

void InputActions::Withdraw(Control control) {
    for (const auto& action : actions) action->Withdraw(control);
}

std::string InputActions::SaveBindingOverridesAsJson() const {
    StoredOverrides stored;
    for (const auto& action : actions) {
        for (const InputBinding& binding : action->Bindings()) {
            if (binding.overridePath.empty()) continue;
            stored.bindings.push_back({action->Name(), binding.path, binding.overridePath});
        }
    }
    return WriteJson(ToData(stored));
}

void InputActions::LoadBindingOverridesFromJson(std::string_view json) {
    RemoveAllBindingOverrides();
    const std::optional<Data> data = ParseJson(json);
    if (!data) {
        LogWarning("The stored key bindings cannot be read; using the defaults");
        return;
    }
    const auto stored = FromData<StoredOverrides>(*data, ReadContext::Mode::Lenient);
    for (const StoredOverride& entry : stored.bindings) {
        InputAction* action = FindAction(entry.action);
        // For an unknown action the loop does not run. Bindings of one action that share a default
        // path all get the override.
        for (size_t i = 0; action && i < action->Bindings().size(); ++i) {
            if (action->Bindings()[i].path == entry.defaultPath) action->ApplyBindingOverride(i, entry.path);
        }
    }
}

void InputActions::RemoveAllBindingOverrides() {
    for (const auto& action : actions) {
        for (size_t i = 0; i < action->Bindings().size(); ++i) action->RemoveBindingOverride(i);
    }
}

} // namespace quellora
