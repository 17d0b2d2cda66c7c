/*
 * Passes the player's HUD toggle on to a list of scene objects, listening only while this
 * component is enabled.
 */
#include "game/core/objects_to_activate_deactivate.h"
#include "game/player/player_script.h"

namespace quellora {
namespace {

/// Hides its objects while the player has switched the HUD off.
class ToggleF1GameobjectActivator final : public Component {
public:
    void Describe(Fields& fields) override { fields.Required("gameobjects", gameobjects); }
    void ToggleF1Listener(bool isActive) { SetAllActive(gameobjects, isActive); }

private:
    void OnEnable() override {
        // Scenes without a player have no toggle to follow, so the objects there are left as they
        // are.
        if (auto* player = PlayerScript::Existing())
            player->OnF1Toggle.Add(this, &ToggleF1GameobjectActivator::ToggleF1Listener);
    }
    void OnDisable() override {
        if (auto* player = PlayerScript::Existing()) player->OnF1Toggle.Remove(this);
    }

    std::vector<Ref<Entity>> gameobjects;
};

REGISTER_COMPONENT(ToggleF1GameobjectActivator);

} // namespace
} // namespace quellora
