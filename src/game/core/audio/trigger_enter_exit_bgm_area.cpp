#include "game/core/game_manager.h"

namespace quellora {

/// Tells the game that the player came into or left an area with music of its own. Wired to a trigger's events.
class TriggerEnterExitBGMArea final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Value("areaEnum", areaEnum);
        fields.Operation("EnterArea", &TriggerEnterExitBGMArea::EnterArea);
        fields.Operation("ExitArea", &TriggerEnterExitBGMArea::ExitArea);
    }

    void EnterArea() { GameManager::Instance()->EnterBGMArea(areaEnum); }
    void ExitArea() { GameManager::Instance()->ExitBGMArea(areaEnum); }

private:
    BGMAreaEnum areaEnum = BGMAreaEnum::Default;
};

REGISTER_COMPONENT(TriggerEnterExitBGMArea);

} // namespace quellora
