/*
 * Triggers that give the player a buff when used: a plain one, one behind a fade to black, and a
 * sink. All pass a buff type and a duration to the player's PlayerBuffManager, where 0 stands for
 * the buff's own default. The plain one acts through OnExecute, while the other two override
 * Execute to check the scene first and to hold the player still until their fade or washing time
 * is over.
 */
#include "engine/scene/entity.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/collections.h"
#include "game/core/game_input_manager.h"
#include "game/player/buffs/hand_washing.h"
#include "game/player/buffs/player_buff_manager.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/player/interaction/trigger_event_base_class.h"
#include "game/player/player_holds.h"
#include "game/player/player_script.h"
#include "game/ui/notices/notices.h"
#include "game/ui/windows/ui_utility_manager.h"

namespace quellora {
namespace {

/// Gives a buff for its default duration.
class OnTriggerActivatePlayerBuff : public TriggerEventBaseClass {
public:
    void Describe(Fields& fields) override {
        TriggerEventBaseClass::Describe(fields);
        fields.Required("buffToActivate", buffToActivate);
        fields.Value("sfxAudioID", sfxAudioID);
    }

protected:
    // The sound plays at the trigger's own position and is skipped when no id is set.
    void GiveBuff(float duration) {
        PlayerScript::Existing()->playerBuffManager->ActivateBuff(buffToActivate, duration);
        if (!sfxAudioID.empty()) AudioManager::Instance()->PlaySFXAtPoint(sfxAudioID, Position());
    }

    PlayerBuffTypeEnum buffToActivate = PlayerBuffTypeEnum::OneHitPunch;
    std::string sfxAudioID;

private:
    // Passing 0 selects the buff's defaultDuration, which is 60 seconds unless the scene sets
    // another.
    void OnExecute() override { GiveBuff(0); }
};

/// Gives its buff behind a discreet fade.
class OnTriggerBuffToilet final : public OnTriggerActivatePlayerBuff {
public:
    void Describe(Fields& fields) override {
        OnTriggerActivatePlayerBuff::Describe(fields);
        fields.Value("buffDuration", buffDuration);
        fields.Value("fadeToBlackDur", fadeToBlackDur);
        fields.Value("rumahScenes", rumahScenes);
    }

    void Execute() override {
        // An empty list contains no scene, so without entries this refuses everywhere, unlike the
        // sink below.
        if (!Contains(rumahScenes, Scenes().Active().Name())) return ShowNotice("cant-interact-here");
        HoldPlayerStill(true);
        // The fade may outlast this component, so the callback holds a Ref and tests it before
        // giving the buff. The release in onFadeOutDone uses nothing of the component, so the
        // player is freed either way.
        const auto flush = [self = Ref<OnTriggerBuffToilet>(this)] {
            if (self) self->GiveBuff(self->buffDuration);
        };
        UIUtilityManager::Instance()->FadeTransition({.onFadeInDone = flush,
                                                      .onFadeOutDone = [] { HoldPlayerStill(false); },
                                                      .fadeInDur = fadeToBlackDur,
                                                      .fadeOutDur = fadeToBlackDur});
    }

private:
    // Left at 0, it gives the buff's default duration.
    float buffDuration = 0;
    float fadeToBlackDur = 0.5f;
    /// The scenes in which it works.
    std::vector<std::string> rumahScenes;
};

/// The sink, which gives its buff while the player washes their hands.
class OnTriggerBuffWastafel final : public OnTriggerActivatePlayerBuff {
public:
    void Describe(Fields& fields) override {
        OnTriggerActivatePlayerBuff::Describe(fields);
        fields.Value("buffDuration", buffDuration);
        fields.Value("waterParticle", waterParticle);
        fields.Value("rumahScenes", rumahScenes);
    }

    void Execute() override {
        // Full hands are refused before the scene is looked at, so that notice wins when both
        // apply.
        if (PickupPlaceScript::Existing()->GetCurrHeldItem())
            return ShowNotice("wastafel-cant-interact-holding-object");
        if (!rumahScenes.empty() && !Contains(rumahScenes, Scenes().Active().Name()))
            return ShowNotice("cant-interact-here");
        HoldPlayerStill(true);
        GameInputManager::Instance()->SetHUDDisabled(true);
        if (!sfxAudioID.empty()) AudioManager::Instance()->PlaySFXAtPoint(sfxAudioID, Position());
        SetFlowing(waterParticle, true);
        // The buff starts with the washing, not after it, so its time already runs while the
        // player is held: of 60 seconds, about 57 are left when the player can move again.
        PlayerScript::Existing()->playerBuffManager->ActivateBuff(buffToActivate, buffDuration);
        // Undoes the hold, the HUD change and the water together; the buff runs on.
        After(kHandWashingSeconds, [this] {
            HoldPlayerStill(false);
            GameInputManager::Instance()->SetHUDDisabled(false);
            SetFlowing(waterParticle, false);
        });
    }

private:
    /// Without the base's, so that the outline keeps its authored look.
    void OnStart() override {
        // The water stays hidden until the first use, when SetFlowing activates it. Afterwards
        // only its emission stops, and the entity stays active.
        if (waterParticle) waterParticle->SetActive(false);
    }

    float buffDuration = 0;
    Ref<Entity> waterParticle;
    /// The scenes in which it works; with none, it works in all.
    std::vector<std::string> rumahScenes;
};

} // namespace

REGISTER_COMPONENT(OnTriggerActivatePlayerBuff);
REGISTER_COMPONENT(OnTriggerBuffToilet);
REGISTER_COMPONENT(OnTriggerBuffWastafel);

} // namespace quellora
