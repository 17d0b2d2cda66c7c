#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/asset.h"
#include "engine/input/input_action.h"

namespace quellora {

struct InputActionMap {
    void Describe(Fields& fields);

    std::string name;
    std::vector<InputActionDefinition> actions;
};

/// Actions and their default bindings, as content writes them. `Input::Actions` gives the live ones.
class InputActionAsset final : public Asset {
public:
    void Describe(Fields& fields) override;

    std::vector<InputActionMap> maps;
};

/// The live actions of one asset. All begin disabled.
class InputActions {
public:
    explicit InputActions(const InputActionAsset& asset);

    bool IsMadeFrom(const InputActionAsset& other) const { return &asset == &other; }

    /// In whichever map; null when there is none. The action lives as long as the run.
    InputAction* FindAction(std::string_view name) const;
    const std::vector<std::unique_ptr<InputAction>>& All() const { return actions; }
    void EnableMap(std::string_view map);

    std::string SaveBindingOverridesAsJson() const;
    /// Replaces all overrides. Entries that no longer fit are skipped; text that cannot be read leaves the defaults.
    void LoadBindingOverridesFromJson(std::string_view json);
    void RemoveAllBindingOverrides();

    /// While set, no action answers, as when another application is in front. Each stays enabled or disabled.
    bool isSuspended = false;

private:
    friend class Input;

    void Update(const Input& input);
    /// This frame's press of the control no longer counts for any action.
    void Withdraw(Control control);

    const InputActionAsset& asset;
    std::vector<std::unique_ptr<InputAction>> actions;
};

} // namespace quellora
