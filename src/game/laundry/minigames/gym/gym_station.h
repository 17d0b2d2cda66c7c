#pragma once

#include "game/core/scene_instance.h"
#include "game/laundry/minigames/scored/on_trigger_interact_mini_game.h"

#include "engine/physics/queries.h"

namespace quellora {

class QuestDialogScript;

/// What the trainer's dumbbells and the set at home have in common. Each can be used once a day.
struct GymStation {
    /// Adds its fields to those of its owner.
    void Describe(Fields& fields);

    bool IsUsedToday() const;
    void MarkUsedToday() const;
    /// Hands the station and its values to the minigame, before that is called.
    void SetGym() const;

    /// Its entry in the save's daily list.
    std::string id;
    /// For one tap.
    float defaultScore = 5;
    int maxScore = 0;
    float timer = 10;
    bool isUsingFade = false;
    Ref<Entity> minigameCamera;
    /// The arms that lift.
    Ref<Entity> gymObject;
};

/// The trainer's dumbbells.
class InteractedGymNPC final : public SceneInstance<InteractedGymNPC> {
public:
    void Describe(Fields& fields) override;

    void Execute();
    /// Also uses up the day's turn.
    void AddHP();
    int GetHealthIncreaseValue() const { return FloorToInt(HealthIncrease()); }

    GymStation station;
    int payment = 0;

private:
    float HealthIncrease() const;

    int defaultHealthIncrease = 2;
    MiniGameResultEvents results;
};

/// The trainer. The answers of the dialogue pay, place the player and start the lift.
class NPCGym final : public Component {
public:
    void Describe(Fields& fields) override;

    void Interact();
    void GivePayment(bool pay);
    void TeleportToDumbell();
    void ExecuteMiniGame();
    void SetInteractionTrigger(bool active);

private:
    void CheckAndStartDialogue();

    Ref<QuestDialogScript> dialogScript;
    Ref<InteractedGymNPC> dumbellGym;
    Ref<Entity> playerPos;
    Ref<Entity> interactionTrigger;
};

/// The set at home, which works only in the sleeping area.
class OnTriggerInteractGymMiniGame final : public OnTriggerInteractMiniGame {
public:
    void Describe(Fields& fields) override;
    void Execute() override;

private:
    void OnExecute() override;
    bool CheckRaycastAreaTidur() const;

    LayerMask raycastLayerMask;
    GymStation station;
};

} // namespace quellora
