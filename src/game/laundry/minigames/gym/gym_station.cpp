/*
 * Connects two places to lift, the trainer's dumbbells and the set at home, with the shared gym
 * minigame. Each holds a GymStation, which hands its values to MiniGameManager and notes its use
 * in the save's daily list. The trainer's dialogue offers payment, teleport and the lift as
 * operations, while the set at home checks place, day and tutorial itself. The AddHP operations of
 * both raise the player's maximum health. The day's turn is spent at different moments: at the
 * trainer with AddHP, at home before play.
 */
#include "game/laundry/minigames/gym/gym_station.h"

#include "game/core/collections.h"
#include "game/core/entity_enum_flag.h"
#include "game/core/game_manager.h"
#include "game/laundry/minigames/scored/mini_game_manager.h"
#include "game/player/controller/player.h"
#include "game/player/health/player_health_system.h"
#include "game/player/player_script.h"
#include "game/progression/skills/skill_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/story/dialogue/quest_dialog_script.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/notices/notices.h"

#include <fmt/format.h>

namespace quellora {
namespace {

constexpr float kFloorRayLength = 10;

void RaiseMaxHealth(float amount) {
    PlayerHealthSystem& health = *PlayerHealthSystem::Existing();
    // The limit goes up first, so that the same amount of health has room beneath it.
    health.AddMaxHealt(amount);
    health.AddHealth(amount);
    // The minigame has saved by now, without the gain.
    OfflineDataManager::Instance()->MarkSaveIsRequired();
}

} // namespace

/// Takes the pose of the player's eyes whenever it is switched on.
class GymPickableCameraPosition final : public Component {
    void OnEnable() override {
        const Entity& eyes = *Player::Instance()->cameraRoot;
        entity->SetPose(eyes.Position(), eyes.Rotation());
    }
};

REGISTER_COMPONENT(GymPickableCameraPosition);
REGISTER_COMPONENT(InteractedGymNPC);
REGISTER_COMPONENT(NPCGym);
REGISTER_COMPONENT(OnTriggerInteractGymMiniGame);

void GymStation::Describe(Fields& fields) {
    fields.Required("id", id);
    fields.Value("defaultScore", defaultScore);
    fields.Value("maxScore", maxScore);
    fields.Value("timer", timer);
    fields.Value("isUsingFade", isUsingFade);
    fields.Required("minigameCamera", minigameCamera);
    fields.Required("gymObject", gymObject);
}

bool GymStation::IsUsedToday() const { return Contains(OfflineDataManager::Instance()->slot.dailyStringList, id); }

// The id joins the list that IsUsedToday searches, so two stations with the same id would share
// one turn.
void GymStation::MarkUsedToday() const { OfflineDataManager::Instance()->slot.dailyStringList.push_back(id); }

void GymStation::SetGym() const {
    MiniGameManager& manager = *MiniGameManager::Instance();
    manager.miniGameType = MiniGameType::Gym;
    manager.SetGymEnvironment(*this);
    // A station left at maxScore 0, or below, gets the default.
    manager.SetMaxScore(maxScore > 0 ? maxScore : kDefaultMaxScore);
    manager.SetValueScore(defaultScore);
    manager.SetTimer(timer);
}

void InteractedGymNPC::Describe(Fields& fields) {
    station.Describe(fields);
    results.Describe(fields);
    fields.Value("payment", payment);
    fields.Value("defaultHealthIncrease", defaultHealthIncrease);
    fields.Operation("AddHP", &InteractedGymNPC::AddHP);
}

float InteractedGymNPC::HealthIncrease() const {
    // Nothing is rounded here: 1.5 skill points with the default 2 give 3.5, which AddHP passes on
    // in full and GetHealthIncreaseValue reports as 3.
    return SkillManager::Points(SkillStatBuffTypeEnum::GymMaxHealthIncrease) + float(defaultHealthIncrease);
}

void InteractedGymNPC::Execute() {
    station.SetGym();
    MiniGameManager::Instance()->Call();
    MiniGameManager::Instance()->SetEvent(results.Callbacks(*this));
}

void InteractedGymNPC::AddHP() {
    RaiseMaxHealth(HealthIncrease());
    // The turn is spent with the reward, so a lift that never gets to AddHP leaves it open.
    station.MarkUsedToday();
}

void NPCGym::Describe(Fields& fields) {
    fields.Required("dialogScript", dialogScript);
    fields.Required("dumbellGym", dumbellGym);
    fields.Required("playerPos", playerPos);
    fields.Value("interactionTrigger", interactionTrigger);
    fields.Operation("Interact", &NPCGym::Interact);
    fields.Operation("GivePayment", &NPCGym::GivePayment);
    fields.Operation("TeleportToDumbell", &NPCGym::TeleportToDumbell);
    fields.Operation("ExecuteMiniGame", &NPCGym::ExecuteMiniGame);
    fields.Operation("SetInteractionTrigger", &NPCGym::SetInteractionTrigger);
}

void NPCGym::Interact() { QuestManager::InTutorial() ? ShowNotice("finish-tutorial-first") : CheckAndStartDialogue(); }

// The first reason to refuse wins: the day's turn, then the health limit, then the money. With a
// fee of 50, a balance of exactly 50 gets the offer, and {money} reads "50Lp".
void NPCGym::CheckAndStartDialogue() {
    const PlayerHealthSystem& health = *PlayerHealthSystem::Existing();
    if (dumbellGym->station.IsUsedToday()) return dialogScript->StartStartingCutscene("npc-gym-maaf-dialogue");
    if (health.MaxHealthPoint() >= health.MaxHealthPointLimit())
        return dialogScript->StartStartingCutscene("npc-gym-temp-limit-dialogue");

    // The fee is spoken as the bare number with the money's short name, as the coach says it.
    const int fee = dumbellGym->payment;
    dialogScript->StartStartingCutscene(GameManager::Instance()->GetCurrency(MoneyType::Lp) >= float(fee)
                                            ? "npc-gym-dialogue"
                                            : "npc-gym-nomoney-dialogue",
                                        {.additionalSubstituteText = {{"{money}", fmt::format("{}Lp", fee)}}});
}

void NPCGym::GivePayment(bool pay) {
    // The balance was compared with the fee when the dialogue was chosen, so it is not tested
    // again here.
    if (pay) GameManager::Instance()->ReduceCurrency(MoneyType::Lp, float(dumbellGym->payment));
}

void NPCGym::TeleportToDumbell() {
    PlayerScript::Instance()->TeleportPlayer(playerPos->Position(), playerPos->Euler());
}

void NPCGym::ExecuteMiniGame() {
    // Stays off until SetInteractionTrigger is called again, which the scene can do as an
    // operation.
    SetInteractionTrigger(false);
    BaseMiniGame::HoldPlayer(true);
    dumbellGym->Execute();
}

void NPCGym::SetInteractionTrigger(bool active) {
    if (interactionTrigger) interactionTrigger->SetActive(active);
}

void OnTriggerInteractGymMiniGame::Describe(Fields& fields) {
    OnTriggerInteractMiniGame::Describe(fields);
    station.Describe(fields);
    fields.Required("raycastLayerMask", raycastLayerMask);
    // Leaves the daily list alone, because OnExecute has already marked the station.
    fields.Operation("AddHP", [](int amount) { RaiseMaxHealth(float(amount)); });
}

bool OnTriggerInteractGymMiniGame::CheckRaycastAreaTidur() const {
    // The ray starts above the set's position, so that it does not begin inside the floor, and
    // runs along the set's own down direction. Hitting nothing counts as the wrong place.
    const auto hit = Raycast(Ray{Position() + kUp, -entity->Up()}, kFloorRayLength, raycastLayerMask);
    return hit && EntityEnumFlag::Has(hit->GetEntity(), EntityEnum::SleepArea);
}

void OnTriggerInteractGymMiniGame::Execute() {
    if (!CheckRaycastAreaTidur()) return ShowNotice("popup-gym-home-equipment-cant-do");
    if (station.IsUsedToday()) return ShowNotice("popup-gym-home-equipment");
    // The minigame would refuse too, but only after the day's turn was spent.
    if (QuestManager::InTutorial()) return ShowRefusal("finish-tutorial-first");
    OnTriggerInteractMiniGame::Execute();
}

void OnTriggerInteractGymMiniGame::OnExecute() {
    // Marked before play, so a failed lift uses up the day too.
    station.MarkUsedToday();
    station.SetGym();
    OnTriggerInteractMiniGame::OnExecute();
}

} // namespace quellora
