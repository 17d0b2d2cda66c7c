/*
 * Small components that switch objects on or off by a timer, by the player's gender or by the kind
 * of build. The timed one acts on its own entity each time it is enabled, while the others apply a
 * list of objects once, when they start.
 */
#include "game/core/game_manager.h"
#include "game/core/objects_to_activate_deactivate.h"
#include "game/save/offline_data_manager.h"

namespace quellora {

/// Switches its entity off a while after each time that it is switched on.
class AutomaticallyDeactivateObject final : public Component {
public:
    void Describe(Fields& fields) override { fields.Value("deactivateDelay", deactivateDelay); }

private:
    void OnEnable() override {
        pending = After(deactivateDelay, [this] { SetActive(false); });
    }
    // Without this an old timer would cut the next showing short. With a delay of 5, an object
    // shown at 0, hidden at 3 and shown again at 4 would vanish at 5 instead of 9.
    void OnDisable() override { Cancel(pending); }

    float deactivateDelay = 0;
    TweenId pending{};
};

class PlayerGenderObjectActivator final : public Component {
public:
    void Describe(Fields& fields) override { fields.Value("objectsActiveIfMale", objectsActiveIfMale); }

private:
    void OnStart() override {
        // The gender comes from the save slot, so it is read only once the game manager reports
        // that it is initialized.
        GameManager::WaitUntilInitialize(this, [this] {
            // Gender 0 passes true for the list, and any other value passes false.
            objectsActiveIfMale.ActivateDeactivateObjects(OfflineDataManager::Instance()->slot.gender == 0);
        });
    }

    ObjectsToActivateDeactivate objectsActiveIfMale;
};

/// Hides what belongs to a special build, since this is the full game. Subclasses name the list.
class BuildVariantActivator : public Component {
protected:
    void OnStart() override { objects.ActivateDeactivateObjects(false); }

    // Each subclass describes this same field under a key of its own, so content written for one
    // does not fit another. A subclass that leaves out Describe would have no list to fill.
    ObjectsToActivateDeactivate objects;
};

class DemoVersionObjectActivator final : public BuildVariantActivator {
    void Describe(Fields& fields) override { fields.Value("objectsInDemo", objects); }
};

class EventDemoBuildObjectActivator final : public BuildVariantActivator {
    void Describe(Fields& fields) override { fields.Value("objectsInEventDemoBuild", objects); }
};

class InternalBuildObjectActivator final : public BuildVariantActivator {
    void Describe(Fields& fields) override { fields.Value("objectsInInternalBuild", objects); }
};

REGISTER_COMPONENT(AutomaticallyDeactivateObject);
REGISTER_COMPONENT(PlayerGenderObjectActivator);
REGISTER_COMPONENT(DemoVersionObjectActivator);
REGISTER_COMPONENT(EventDemoBuildObjectActivator);
REGISTER_COMPONENT(InternalBuildObjectActivator);

} // namespace quellora
