#include "game/player/interaction/trigger_event_base_class.h"
#include "game/save/offline_data_manager.h"

namespace quellora {

/// A place in the world where the player saves.
class OnTriggerSave final : public TriggerEventBaseClass {
    void OnExecute() override { OfflineDataManager::Instance()->SaveAtSavePoint(); }
};

REGISTER_COMPONENT(OnTriggerSave);

} // namespace quellora
