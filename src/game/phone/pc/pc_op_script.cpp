/*
 * Turns an interaction with the desk PC into a notice, a first-use lesson or the PC screen itself,
 * depending on quest progress.
 */
#include "game/story/chapters/quest_tutorial_scene_instance.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/notices/notices.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "game/ui/tutorials/one_time_pop_up_managers.h"

namespace quellora {

/// The PC on the office desk. Its first use comes with a lesson.
class PcOpScript final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Required("pcVirtualCam", pcVirtualCam);
        fields.Operation("Interacted", &PcOpScript::Interacted);
    }

    void Interacted() {
        if (QuestManager::InTutorial()) return ShowNotice("finish-tutorial-first");
        // The camera ref is captured by value, so the callback does not need this component if the
        // tutorial runs it later.
        const auto open = [camera = pcVirtualCam] { GameUIScreensManager::Instance()->OpenPcOpScreen(camera); };
        if (QuestManager::IsClaimed("tutorial-pc-1")) return open();
        if (auto* lesson = QuestTutorialPcSceneInstance::IfStepOpen("tutorial-pc-1")) lesson->OpenPcProgressQ1();
        // Opening is left to the tutorial here, which gets the same callback in both places.
        ShowTutorial(OneTimePopUpTypeEnum::AppPcShop, open, open, true);
    }

private:
    void OnStart() override { pcVirtualCam->SetActive(false); }

    Ref<Entity> pcVirtualCam;
};

REGISTER_COMPONENT(PcOpScript);

} // namespace quellora
