/*
 * Keeps the three-way state of the shop's light switch and turns the model on the wall to match.
 * Using the wall switch advances the manager's state, which informs the listeners of
 * OnStateChanged, then requests a save and updates the model. Loading a state informs the same
 * listeners, while the model is set once the game is initialized and after each use.
 */
#include "game/core/clock/light_switch_manager.h"

#include "game/core/game_manager.h"
#include "game/core/utility/generic_area_boundary_script.h"
#include "game/items/world/placed_object_storage.h"
#include "game/player/interaction/trigger_event_base_class.h"
#include "game/save/offline_data_manager.h"

namespace quellora {

/// The switch on the wall.
class LightSwitchInteraction final : public TriggerEventBaseClass {
public:
    void Describe(Fields& fields) override {
        TriggerEventBaseClass::Describe(fields);
        fields.Required("switchModel", switchModel);
        fields.Value("autoRotX", autoRotX);
        fields.Value("onRotX", onRotX);
        fields.Value("offRotX", offRotX);
    }

private:
    void OnStart() override {
        TriggerEventBaseClass::OnStart();
        // The state may still be waiting for the save when the scene starts, so the model is not
        // turned until loading is over.
        GameManager::WaitUntilInitialize(this, [this] { SetVisualSwitch(); });
    }

    void OnExecute() override {
        LightSwitchManager::Instance()->ChangeState();
        OfflineDataManager::Instance()->MarkSaveIsRequired();
        // Has to follow ChangeState, since it reads the manager's new state.
        SetVisualSwitch();
    }

    void SetVisualSwitch() {
        using enum LightSwitchStateEnum;
        const LightSwitchStateEnum state = LightSwitchManager::Instance()->currState;
        // A state other than On and Off takes the auto angle.
        switchModel->SetLocalEuler({state == On ? onRotX : state == Off ? offRotX : autoRotX, 0, 0});
    }

    Ref<Entity> switchModel;
    float autoRotX = 0;
    float onRotX = 0;
    float offRotX = 0;
};

REGISTER_COMPONENT(LightSwitchManager);
REGISTER_COMPONENT(LightSwitchInteraction);

void LightSwitchManager::ChangeState() {
    using enum LightSwitchStateEnum;
    // A state that none of the three is stays as it is.
    switch (currState) {
    case Auto: currState = On; break;
    case On: currState = Off; break;
    case Off: currState = Auto; break;
    }
    OnStateChanged.Invoke(currState);
}

void LightSwitchManager::Load(LightSwitchStateEnum savedState) {
    currState = savedState;
    OnStateChanged.Invoke(currState);
}

bool LightSwitchManager::IsObjectInArea(const Entity& object) {
    const PlacedObjectStorage* storage = PlacedObjectStorage::Existing();
    // One matching area is enough, and the object's position decides, not its extent. Without a
    // storage the answer is false.
    return storage && std::ranges::any_of(storage->areasToSavePlacedObject, [&](const GenericAreaBoundaryScript* area) {
               return area->IsWithinBoundary(object.Position());
           });
}

} // namespace quellora
