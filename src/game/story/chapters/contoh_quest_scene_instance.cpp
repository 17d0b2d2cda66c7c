/*
 * Stages the end of a chapter: one timeline, a boss fight, and a closing screen. BossFightQ16
 * prepares the arena and starts listening for the player's respawn, and that subscription is also
 * what IsBossFightRunning reports. A beaten boss leads to BossQ16Dies, which claims the final
 * quest, while a respawn leads to BossFightPlayerDies, which resets it; both stop the listening.
 * Scene changes that must not be seen are run at full black through the fades.
 */
#include "game/story/chapters/contoh_quest_scene_instance.h"

#include "engine/platform/analytics.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/game_input_manager.h"
#include "game/core/game_manager.h"
#include "game/events/combat/enemy_base_class.h"
#include "game/player/health/player_health_system.h"
#include "game/player/interaction/player_interact_script.h"
#include "game/player/player_script.h"
#include "game/save/offline_data_manager.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/map/map_screen_script.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "game/ui/windows/ui_utility_manager.h"

namespace quellora {
namespace {

constexpr float kTrashAreaShownFor = 0.5f;
constexpr float kChapterCompleteDelay = 0.1f;

QuestManager& Quests() { return *QuestManager::Instance(); }

// An unset reference is skipped, so content can leave out objects that a scene does not have.
void Show(const Ref<Entity>& object, bool active) {
    if (object) object->SetActive(active);
}

} // namespace

REGISTER_COMPONENT(ContohQuestSceneInstance);

void ContohQuestSceneInstance::Describe(Fields& fields) {
    using Self = ContohQuestSceneInstance;
    // Without this call the fields and operations of the base would not be described for this
    // class.
    BaseStorySceneInstance::Describe(fields);
    fields.Value("timelineQ15", timelineQ15);
    fields.Value("OnQ15CutsceneFinished", OnQ15CutsceneFinished);
    fields.Value("objectsDuringBossFightQ16", objectsDuringBossFightQ16);
    fields.Value("bossQ16", bossQ16);
    fields.Value("playerBossFightQ16Pos", playerBossFightQ16Pos);
    fields.Value("bossBossFightQ16Pos", bossBossFightQ16Pos);
    fields.Value("bossFightQ16Stuff", bossFightQ16Stuff);
    fields.Value("trashAreaBossFightQ16", trashAreaBossFightQ16);
    fields.Value("OnBossQ16Dies", OnBossQ16Dies);
    fields.Value("chapterCompleteImage", chapterCompleteImage);
    fields.Value("chapterCompleteDur", chapterCompleteDur);
    fields.Value("OnChCompleteFinished", OnChCompleteFinished);

    // Content reaches these methods by the quoted names, so renaming one breaks the scenes that
    // wire it.
    fields.Operation("StartTimelineQ15", &Self::StartTimelineQ15);
    fields.Operation("TimelineQ15Finished", &Self::TimelineQ15Finished);
    fields.Operation("StartBossFightQ16", &Self::StartBossFightQ16);
    fields.Operation("BossFightQ16", &Self::BossFightQ16);
    fields.Operation("BossQ16Dies", &Self::BossQ16Dies);
    fields.Operation("BossFightPlayerDies", &Self::BossFightPlayerDies);
    fields.Operation("InitializeQ16", &Self::InitializeQ16);
    fields.Operation("ShowChapterComplete", &Self::ShowChapterComplete);
    fields.Operation("AddAnalytics", &Self::AddAnalytics);
}

// The subscription is registered under `this`, so it has to go before the instance does.
void ContohQuestSceneInstance::OnDestroy() { ListenToRespawn(false); }

void ContohQuestSceneInstance::StartTimelineQ15() { StartTimeline(timelineQ15, OnQ15CutsceneFinished); }

void ContohQuestSceneInstance::TimelineQ15Finished() { FinishTimeline(OnQ15CutsceneFinished); }

void ContohQuestSceneInstance::StartBossFightQ16(bool isFade) {
    // Without a fade the fight is set up at once, in view; with one, the same setup waits until
    // the screen is black.
    if (!isFade) return BossFightQ16();
    BehindFade([this] { BossFightQ16(); });
}

void ContohQuestSceneInstance::BossFightQ16() {
    if (auto* map = MapScreenScript::Existing()) map->ClearMapMarker();
    GameManager::Instance()->overrideBGM = true;
    AudioManager::Instance()->PlayBGM("Fight Theme");
    objectsDuringBossFightQ16.ActivateDeactivateObjects(true);
    if (auto* interactions = PlayerInteractScript::Existing()) interactions->ClearAllTriggerEvents();
    if (auto* player = PlayerScript::Existing(); player && playerBossFightQ16Pos) {
        // The player is held for the length of the teleport only. Without a position marker the
        // fight starts wherever the player stands.
        player->SetPlayerCanMove(false);
        player->TeleportPlayer(playerBossFightQ16Pos->Position(), playerBossFightQ16Pos->Euler());
        player->SetPlayerCanMove(true);
    }
    Show(bossFightQ16Stuff, true);
    // Listening begins before the boss is sent to attack, so a death early in the fight is already
    // covered.
    ListenToRespawn(true);
    // The boss waits idle until the fight is started.
    if (bossQ16) bossQ16->AttackTarget();
    Show(trashAreaBossFightQ16, true);
    After(kTrashAreaShownFor, [this] { Show(trashAreaBossFightQ16, false); });
}

void ContohQuestSceneInstance::BossQ16Dies() {
    UIUtilityManager::Instance()->FadeInTransition(
        {},
        [self = Ref<ContohQuestSceneInstance>(this)] {
            if (!self) return;
            // The boss's death is told once, but a second telling must not hand the quest in again.
            if (!QuestManager::IsClaimed(kFinalQuestID)) {
                const std::string id(kFinalQuestID);
                Quests().StartQuest(id);
                Quests().AddQuestProgress(id, 1);
                Quests().ClaimCompletedQuest(id);
            }
            Show(self->bossFightQ16Stuff, false);
            // Raised while the respawn subscription is still held and the fight's objects are
            // still switched on, so listeners see IsBossFightRunning answer true.
            self->OnBossQ16Dies.Invoke();
            if (auto* bar = GameUIScreensManager::Find<EnemyBossHealthDisplay>()) bar->HideHealth(true);
            self->ListenToRespawn(false);
            self->objectsDuringBossFightQ16.ActivateDeactivateObjects(false);
        },
        -1, 0.5f, TweenEaseType::easeInSine);
}

void ContohQuestSceneInstance::ResetFinalQuest() {
    // The quest's progress is cleared before the scene is set up again at that quest. The boss is
    // not touched here, which is why BossFightPlayerDies sets him back itself.
    Quests().ResetQuestProgress(kFinalQuestID);
    OfflineDataManager::Instance()->MarkSaveIsRequired();
    ReinitializeStory(std::string(kFinalQuestID));
}

void ContohQuestSceneInstance::BossFightPlayerDies() {
    ResetFinalQuest();
    if (bossQ16) bossQ16->InitializeEnemy(true);
    Show(bossFightQ16Stuff, false);
    objectsDuringBossFightQ16.ActivateDeactivateObjects(true);
    // Without a marker this step does not move the boss.
    if (bossQ16 && bossBossFightQ16Pos) {
        bossQ16->GetEntity()->SetPosition(bossBossFightQ16Pos->Position());
        bossQ16->GetEntity()->SetRotation(bossBossFightQ16Pos->Rotation());
    }
    ListenToRespawn(false);
}

void ContohQuestSceneInstance::InitializeQ16() { ResetFinalQuest(); }

void ContohQuestSceneInstance::ListenToRespawn(bool isListening) {
    auto* health = PlayerHealthSystem::Existing();
    // Removing first keeps repeated calls with true from stacking up: two calls still leave one
    // subscription, and one death calls BossFightPlayerDies once.
    if (health) health->onRespawn.Remove(this);
    // With no health system there is nothing to listen to, so the fight counts as not running even
    // when true was asked for.
    isListeningToRespawn = isListening && health;
    if (isListeningToRespawn) health->onRespawn.Add(this, &ContohQuestSceneInstance::BossFightPlayerDies);
}

void ContohQuestSceneInstance::ShowChapterComplete() {
    // Each step starts the next from inside its own callback: delay, fade, image, wait, second
    // fade. The controls are locked before the first fade and given back at the second black.
    After(kChapterCompleteDelay, [this] {
        SetPlayerCanMove(false);
        SetPlayerLook(false);
        GameInputManager::Instance()->SetInTimelineCutscene(true);
        BehindFade(
            [this] {
                Show(chapterCompleteImage, true);
                GameManager::Instance()->overrideBGM = true;
                AudioManager::Instance()->PlaySFX("basketCheer3");
                AudioManager::Instance()->PlayBGM("bgmwin", 1, true);
                // The wait is counted from the first black, so with the default of 4 the fade back
                // in takes up part of the time that the image is shown.
                After(chapterCompleteDur, [this] {
                    BehindFade([this] {
                        AudioManager::Instance()->PlaySFX("Claim Reward");
                        // Also ends the override that BossFightQ16 sets for the fight music.
                        GameManager::Instance()->overrideBGM = false;
                        GameManager::Instance()->PlaySceneBGM();
                        SetPlayerCanMove(true);
                        SetPlayerLook(true);
                        GameInputManager::Instance()->SetInTimelineCutscene(false);
                        // Raised at full black with the image still active, so listeners can
                        // change the scene before it comes back into view.
                        OnChCompleteFinished.Invoke();
                        Show(chapterCompleteImage, false);
                    });
                });
            },
            TweenEaseType::easeOutSine);
    });
}

void ContohQuestSceneInstance::AddAnalytics() { Service<Analytics>().NewDesignEvent("Quest:Chapter1:Completed"); }

} // namespace quellora
