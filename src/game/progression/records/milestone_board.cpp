/*
 * Opens the milestone board from an object in the office and leads on from it to one of the record
 * screens. The trigger refuses during the tutorial. The board hides the advert banner while it is
 * open, and CloseUI brings it back, also when OpenRecord swaps the board for another screen.
 */
#include "game/player/interaction/trigger_event_base_class.h"
#include "game/progression/adverts/tovanel_ads_manager.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/notices/notices.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "game/ui/screens/ui_screen.h"

namespace quellora {

/// The board on the office's wall.
class TriggerInteractionMilestoneBoard final : public TriggerEventBaseClass {
public:
    void Execute() override {
        // Returns before the base's Execute, so the base does nothing with the interaction during
        // the tutorial.
        if (QuestManager::InTutorial()) return ShowRefusal("finish-tutorial-first");
        TriggerEventBaseClass::Execute();
    }

private:
    void OnExecute() override { GameUIScreensManager::Instance()->OpenMilestoneBoardScreen(); }
};

/// The choice between the memories, the statistics and the achievements.
class MilestoneBoardUIScript final : public UIScreen {
public:
    void Describe(Fields& fields) override {
        UIScreen::Describe(fields);
        fields.Operation("OpenRecord", &MilestoneBoardUIScript::OpenRecord);
    }

    void OpenMenu() override {
        UIScreen::OpenMenu();
        TovanelAdsManager::Instance()->HideBanner();
    }

    void CloseUI() override {
        TovanelAdsManager::Instance()->ShowBanner();
        UIScreen::CloseUI();
    }

    /// That screen takes the board's place.
    void OpenRecord(Entity& screen) {
        // Closing comes first, so the banner is back before the next screen opens and that screen
        // can still hide it.
        CloseUI();
        GameUIScreensManager::Instance()->OpenScreen(screen.Get<IUIScreen>());
    }
};

REGISTER_COMPONENT(TriggerInteractionMilestoneBoard);
REGISTER_COMPONENT(MilestoneBoardUIScript);

} // namespace quellora
