#include "game/progression/adverts/tovanel_ads_manager.h"
#include "game/story/quests/quest_manager.h"

namespace quellora {

/// What the pause panel's resume button does after closing it.
class UIPauseScript final : public Component {
public:
    void Describe(Fields& fields) override { fields.Operation("Resume", &UIPauseScript::Resume); }

    void Resume() {
        if (!QuestManager::InTutorial())
            TovanelAdsManager::Instance()->ShowInterstitial(AdType::InterstitialEveryMinute);
    }
};

REGISTER_COMPONENT(UIPauseScript);

} // namespace quellora
