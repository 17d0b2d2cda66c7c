#pragma once

#include "engine/scene/component.h"
#include "game/businesses/bakso/bakso_ingredient.h"
#include "game/core/simple_fsm.h"

namespace quellora {

class IngredientObject;
class MangkokBakso;
class MinigameBaksoInputManager;
class UIMinigameBakso;

/// One ingredient's stock on the cart, and the models that show it.
struct BaksoIngredientContainer {
    void Describe(Fields& fields);

    bool IsOutOfStock() const { return currentStock < 1; }
    /// Exactly full: refills may take the stock above the top, and then it is not full.
    bool IsStockFull() const { return currentStock == maxStock; }

    void AddStock(int stock);
    /// Never below nothing.
    void TakeStock();
    void UpdateVisual();

    Ref<IngredientObject> interaction;
    bool hasPercetageVisual = false;
    Ref<Entity> visual;
    Ref<Entity> visual50percent;
    Ref<Entity> visual100Percet;
    BaksoIngredient ingredient = BaksoIngredient::Undefined;
    /// Never counted: the broth.
    bool alwaysAvailable = false;
    int maxStock = 10;
    int currentStock = 0;
};

/// The bakso cart: its stock, and the close-up where the player puts a bowl together by clicking the ingredients.
///
/// The broth goes in first; then one each of meatballs, sweet soy sauce and seasoning, and up to three spoons of
/// sambal. Assembled, the bowl waits on the cart until it is taken into the hand. Leaving or starting over gives the
/// units back, but for the broth.
class GerobakBakso final : public Component {
public:
    enum class BaksoMinigameState { Idle, OnGoing, BaksoReady };

    static constexpr float CAMERA_TWEEN_DUR = 0.75f;

    void Describe(Fields& fields) override;

    // The stock.
    BaksoIngredientContainer* GetIngredient(BaksoIngredient ingredient);
    BaksoIngredientContainer* GetIngredientContainer(BaksoIngredient ingredient) { return GetIngredient(ingredient); }
    const std::vector<BaksoIngredientContainer>& Containers() const { return baksoIngredient; }
    /// Adds a box's units. False for an ingredient without a container, or one that is exactly full.
    bool RefilStock(BaksoIngredient ingredient, int stock);
    /// The restock interaction hands over what the player holds.
    void AddStock(Entity* stock);
    /// What a staff member uses for one bowl: no broth.
    void StaffTakeStock(int sambalAmount);
    bool MainIngredientOutOfStock() const;
    bool SambalOutOfStock() const;
    /// The counted ingredients that are not full.
    std::vector<BaksoIngredient> GetAllEmptyStock() const;
    void UpdateVisual();
    void EnableCounterVisual(bool value);
    void DisplayStockCounter(bool display);

    // The minigame.
    void PrepareBakso();
    void AssebleBakso();
    void CancelBakso(bool isQuitMinigame);
    /// Wants an empty hand.
    void TakeBakso();
    void TakeStock(BaksoIngredient ingredient);
    void OnIngredientAdded(BaksoIngredient ingredient);
    void EnableIngredientInteraction(BaksoIngredient ingredient, bool enable);
    void EnableIngredientInteraction(bool enable);
    void ResetIngredientCounter();
    /// A staff member hides the cook interaction while it cooks.
    void EnableMinigameInteract(bool enable);
    void ActiveDeactiveInteraction(bool isActive);
    void EnableMinigameInput(bool enable);
    void MakeStaffBaksoWait();
    void MakeStaffBaksoReturn();

    BaksoMinigameState CurrState() const { return _fsm.currentstate; }
    bool IsPlayerInteracting() const { return isPlayerInteracting; }
    MangkokBakso* Bowl() const { return mangkokBakso; }
    UIMinigameBakso* Overlay() const { return UI; }
    /// Units taken for the bowl in progress.
    int Taken(BaksoIngredient ingredient) const;

    Ref<Entity> minigameCamera;
    Ref<Entity> minigameInteract;
    Ref<Entity> baksoInteract;
    Ref<Entity> restockInteract;

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnGoingUpdate();
    void StartMinigame(bool isDirect);
    void LeaveMinigame();
    void CameraBack();
    Routine BlendToCloseUp();

    std::vector<BaksoIngredientContainer> baksoIngredient;
    Ref<MinigameBaksoInputManager> inputManager;
    Ref<UIMinigameBakso> UI;
    Ref<MangkokBakso> mangkokBakso;

    simpleFSM<BaksoMinigameState> _fsm;
    std::string state;
    bool isPlayerInteracting = false;
    bool _isCounterDisplayed = false;
    int _currentMicin = 0;
    int _currentKecap = 0;
    int _currentBakso = 0;
    int _currentKuah = 0;
    int _currentSambal = 0;
    RoutineId blend{};
    TweenId cameraRestore{};
};

} // namespace quellora
