/*
 * Keeps the cart's stock and runs the minigame in which the player fills a bowl. PrepareBakso
 * leads from Idle to OnGoing, a finished bowl to BaksoReady, and TakeBakso or a quitting
 * CancelBakso back to Idle. TakeStock moves units from a container into the bowl and counts them
 * in the _current fields, from which CancelBakso gives them back. BaksoReady covers both a
 * finished bowl in the close-up and one waiting on the cart, and inputManager->EnableInput tells
 * these apart. Staff use StaffTakeStock, which touches neither the states nor those counts.
 */
#include "game/businesses/bakso/gerobak_bakso.h"

#include "game/businesses/bakso/bakso_stock_box.h"
#include "game/businesses/bakso/ingredient_object.h"
#include "game/businesses/bakso/mangkok_bakso.h"
#include "game/businesses/bakso/quest_tutorial_bakso_scene_instance.h"
#include "game/businesses/bakso/ui_minigame_bakso.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/game_input_manager.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/player/input/input_manager.h"
#include "game/player/player_script.h"
#include "game/staff/bakso_staff.h"
#include "game/ui/notices/notices.h"
#include "game/ui/tutorials/one_time_pop_up_managers.h"

namespace quellora {
namespace {

using enum BaksoIngredient;
using Step = GerobakBakso::BaksoMinigameState;

// What a staff member's bowl uses once each. Sambal is taken by the spoon, and the broth is not
// taken at all.
constexpr std::array kMainIngredients{Micin, KecapManis, Bakso};

void Show(const Ref<Entity>& object, bool shown) {
    if (object) object->SetActive(shown);
}

} // namespace

REGISTER_COMPONENT(GerobakBakso);

void BaksoIngredientContainer::Describe(Fields& fields) {
    fields.Value("interaction", interaction);
    fields.Value("hasPercetageVisual", hasPercetageVisual);
    fields.Value("visual", visual);
    fields.Value("visual50percent", visual50percent);
    fields.Value("visual100Percet", visual100Percet);
    fields.Required("ingredient", ingredient);
    fields.Value("alwaysAvailable", alwaysAvailable);
    fields.Value("maxStock", maxStock);
    fields.Value("currentStock", currentStock);
}

void BaksoIngredientContainer::AddStock(int stock) {
    if (stock == 0 || alwaysAvailable) return;
    // There is no cap: with a maximum of 10, a stock of 8 and a box of 10 make 18, which
    // UpdateVisual marks as overflow.
    currentStock += stock;
    UpdateVisual();
}

void BaksoIngredientContainer::TakeStock() {
    if (alwaysAvailable) return;
    // Stops at zero, so staff who take more than there is do not leave a debt for the next refill
    // to pay off.
    currentStock = std::max(currentStock - 1, 0);
    UpdateVisual();
}

void BaksoIngredientContainer::UpdateVisual() {
    // With a maximum of 5 the half is 2.5: 1 or 2 units show the half-full model, 3 or more the
    // full one, and 0 neither. At most one of the two is on.
    if (hasPercetageVisual) {
        const float half = float(maxStock) * 0.5f;
        Show(visual50percent, currentStock > 0 && float(currentStock) <= half);
        Show(visual100Percet, float(currentStock) > half);
    } else {
        Show(visual, currentStock > 0);
    }
    if (IngredientCounterCanvas* canvas = interaction ? interaction->canvas.Get() : nullptr) {
        canvas->UpdateCounter(currentStock);
        canvas->SetOverflow(currentStock > maxStock);
    }
}

void GerobakBakso::Describe(Fields& fields) {
    fields.Required("baksoIngredient", baksoIngredient);
    fields.Required("minigameCamera", minigameCamera);
    fields.Required("minigameInteract", minigameInteract);
    fields.Required("baksoInteract", baksoInteract);
    fields.Required("restockInteract", restockInteract);
    fields.Required("inputManager", inputManager);
    fields.Required("UI", UI);
    fields.Required("mangkokBakso", mangkokBakso);
    fields.Operation("PrepareBakso", &GerobakBakso::PrepareBakso);
    fields.Operation("AssebleBakso", &GerobakBakso::AssebleBakso);
    fields.Operation("CancelBakso", &GerobakBakso::CancelBakso);
    fields.Operation("TakeBakso", &GerobakBakso::TakeBakso);
    fields.Operation("AddStock", &GerobakBakso::AddStock);
    fields.Operation("DisplayStockCounter", &GerobakBakso::DisplayStockCounter);
    fields.Operation("ActiveDeactiveInteraction", &GerobakBakso::ActiveDeactiveInteraction);
}

// The stock.

BaksoIngredientContainer* GerobakBakso::GetIngredient(BaksoIngredient ingredient) {
    const auto found = std::ranges::find(baksoIngredient, ingredient, &BaksoIngredientContainer::ingredient);
    return found == baksoIngredient.end() ? nullptr : &*found;
}

// True means that the delivery was used up, and AddStock destroys the box in the player's hand on
// that answer alone. An unknown ingredient or a full container returns false and changes nothing.
bool GerobakBakso::RefilStock(BaksoIngredient ingredient, int stock) {
    BaksoIngredientContainer* container = GetIngredient(ingredient);
    if (!container) return false;
    if (container->currentStock == container->maxStock) {
        ShowNotice("ui-bakso-popup-stock-full");
        return false;
    }
    if (stock != 0 && !container->alwaysAvailable) {
        container->currentStock += stock;
        container->UpdateVisual();
    }
    AudioManager::Instance()->PlaySFX("Bakso Restock");
    BaksoStaff::OfferCustomer();
    return true;
}

void GerobakBakso::AddStock(Entity* stock) {
    const BaksoStockBox* box = stock ? stock->Get<BaksoStockBox>() : nullptr;
    // A refused refill ends here, so the player keeps the box.
    if (!box || !RefilStock(box->ingredientType, box->stockCount)) return;
    if (PickupPlaceScript* hand = PickupPlaceScript::Existing()) hand->DestroyCurrHeldItem();
    if (auto* lesson = QuestTutorialBaksoSceneInstance::AtStep(10)) lesson->RestockBaksoQ10();
}

// An order of 2 spoons takes one unit each of Micin, KecapManis and Bakso and two of Sambal. None
// of it enters the minigame's counts, so a cancel by the player does not bring it back.
void GerobakBakso::StaffTakeStock(int sambalAmount) {
    for (const BaksoIngredient ingredient : kMainIngredients) {
        if (BaksoIngredientContainer* container = GetIngredient(ingredient)) container->TakeStock();
    }
    BaksoIngredientContainer* sambal = GetIngredient(Sambal);
    for (int spoon = 0; sambal && spoon < sambalAmount; ++spoon) sambal->TakeStock();
}

// Every counted container but Sambal matters here, because a bowl can be made without sambal.
bool GerobakBakso::MainIngredientOutOfStock() const {
    return std::ranges::any_of(baksoIngredient, [](const BaksoIngredientContainer& container) {
        return container.ingredient != Sambal && !container.alwaysAvailable && container.currentStock <= 0;
    });
}

bool GerobakBakso::SambalOutOfStock() const {
    const auto found = std::ranges::find(baksoIngredient, Sambal, &BaksoIngredientContainer::ingredient);
    return found != baksoIngredient.end() && found->currentStock < 1;
}

// Lists whatever is below its maximum, not just what has run out: 9 of 10 is included. The first
// test matters only for a container whose maximum is zero.
std::vector<BaksoIngredient> GerobakBakso::GetAllEmptyStock() const {
    std::vector<BaksoIngredient> wanted;
    for (const BaksoIngredientContainer& container : baksoIngredient) {
        if (!container.alwaysAvailable && (container.currentStock < 1 || container.currentStock < container.maxStock))
            wanted.push_back(container.ingredient);
    }
    return wanted;
}

void GerobakBakso::UpdateVisual() {
    for (BaksoIngredientContainer& container : baksoIngredient) container.UpdateVisual();
}

void GerobakBakso::EnableCounterVisual(bool value) {
    for (BaksoIngredientContainer& container : baksoIngredient) {
        if (container.interaction && container.interaction->canvas) container.interaction->canvas->ShowCanvas(value);
    }
}

void GerobakBakso::DisplayStockCounter(bool display) {
    // Repeated calls with the same value stop here and leave the canvases alone.
    if (display == _isCounterDisplayed) return;
    _isCounterDisplayed = display;
    EnableCounterVisual(display);
}

// How many units the current bowl has taken so far. The counts return to zero when the bowl is
// assembled or cancelled.
int GerobakBakso::Taken(BaksoIngredient ingredient) const {
    switch (ingredient) {
    case Micin: return _currentMicin;
    case KecapManis: return _currentKecap;
    case Sambal: return _currentSambal;
    case Kuah: return _currentKuah;
    case Bakso: return _currentBakso;
    case Undefined: break;
    }
    return 0;
}

// The minigame.

void GerobakBakso::OnStart() {
    // Only OnGoing has work to do on each update; the other two states wait for a call from
    // outside.
    _fsm.Initialize({
        {Step::Idle, {}},
        {Step::OnGoing, {.OnUpdate = [this] { OnGoingUpdate(); }}},
        {Step::BaksoReady, {}},
    });
    _fsm.ChangeState(Step::Idle);
    mangkokBakso->ResetMangkok();
    Show(baksoInteract, false);
    Show(minigameInteract, true);
    Show(restockInteract, true);
    Show(minigameCamera, false);
    EnableCounterVisual(false);
    UpdateVisual();
}

void GerobakBakso::OnUpdate() {
    if (!_fsm.StateInitialized) return;
    _fsm.Update();
    state = EnumName(_fsm.currentstate);
    // Back leaves the close-up as its close button does, as at the ironing and folding tables.
    const InputManager* input = InputManager::Instance();
    // Input stays enabled only during the close-up, so Back does not cancel a bowl that already
    // waits on the cart.
    if (input && inputManager->EnableInput && UI->IsExitShown() && input->backAction->WasPressedThisFrame()) {
        CancelBakso(true);
    }
}

void GerobakBakso::OnGoingUpdate() {
    // The bowl is asked on every update. Leaving OnGoing ends the asking, so the assemble button
    // is brought up once for each finished bowl.
    if (!mangkokBakso->IsBaksoFinish()) return;
    _fsm.ChangeState(Step::BaksoReady);
    UI->ShowAssembleButton(true);
}

void GerobakBakso::PrepareBakso() {
    if (CurrState() != Step::Idle) return;
    if (auto* lesson = QuestTutorialBaksoSceneInstance::AtStep(3)) {
        lesson->InteractServeBaksoQ3();
        const auto start = [this] { StartMinigame(false); };
        // Both callbacks of the pop-up start the minigame, so the lesson goes on whichever of them
        // is called.
        ShowTutorial(OneTimePopUpTypeEnum::TutorialBaksoQ3BikinBakso, start, start);
        return;
    }
    StartMinigame(true);
}

void GerobakBakso::StartMinigame(bool isDirect) {
    UI->ShowUI();
    inputManager->EnableInput = true;
    EnableMinigameInput(true);
    // All ingredients go off first and then the broth comes on, since it has to go in before the
    // others. OnIngredientAdded opens the rest once it is in.
    EnableIngredientInteraction(false);
    EnableIngredientInteraction(Kuah, true);
    DisplayStockCounter(true);
    mangkokBakso->ResetMangkok();
    Show(minigameInteract, false);
    Show(restockInteract, false);
    Show(baksoInteract, false);
    // A restore still pending from the last close-up would switch the dialogue camera off in the
    // middle of this one.
    Cancel(cameraRestore);
    StopRoutine(blend);
    blend = StartRoutine(BlendToCloseUp());
    _fsm.ChangeState(Step::OnGoing);
    // From the lesson's pop-up the staff are left where they are.
    if (!isDirect) return;
    isPlayerInteracting = true;
    MakeStaffBaksoWait();
}

Routine GerobakBakso::BlendToCloseUp() {
    if (PlayerScript* player = PlayerScript::Existing()) player->SetDialogueCam(true);
    // The dialogue camera must show the player's view for a frame, or the view would cut to the cart.
    co_await EndOfFrame();
    minigameCamera->SetActive(true);
}

void GerobakBakso::CameraBack() {
    // If the player leaves within the first frame, the waiting routine would otherwise switch the
    // close-up camera on after the exit.
    StopRoutine(blend);
    if (PlayerScript* player = PlayerScript::Existing()) player->SetDialogueCamDefaultBlendDur(CAMERA_TWEEN_DUR);
    minigameCamera->SetActive(false);
    Cancel(cameraRestore);
    // The dialogue camera is held until the blend back is over. The player is looked up again
    // then, because it may be gone after the delay.
    cameraRestore = After(CAMERA_TWEEN_DUR, [] {
        PlayerScript* player = PlayerScript::Existing();
        if (!player) return;
        player->SetDialogueCam(false);
        player->ResetDialogueCamDefaultBlendDur();
    });
}

// The part of leaving that assembling and quitting share. What can be used on the cart afterwards
// differs, so each caller sets those objects itself.
void GerobakBakso::LeaveMinigame() {
    UI->CloseUI();
    UI->ResetUI();
    inputManager->EnableInput = false;
    EnableMinigameInput(false);
    EnableIngredientInteraction(false);
    DisplayStockCounter(false);
    CameraBack();
}

void GerobakBakso::AssebleBakso() {
    // Needs the close-up still open. LeaveMinigame then turns the input off, which stops a second
    // call and is also what lets TakeBakso through.
    if (CurrState() != Step::BaksoReady || !inputManager->EnableInput) return;
    LeaveMinigame();
    Show(baksoInteract, true);
    Show(restockInteract, true);
    // The units are in the bowl now.
    ResetIngredientCounter();
    if (auto* lesson = QuestTutorialBaksoSceneInstance::AtStep(4)) lesson->CompleteMinigameBaksoQ4();
    isPlayerInteracting = false;
    MakeStaffBaksoReturn();
}

// True quits the close-up, while false empties the bowl and starts over inside it. Both give the
// counted units back.
void GerobakBakso::CancelBakso(bool isQuitMinigame) {
    if (CurrState() == Step::Idle) return;
    if (isQuitMinigame) {
        LeaveMinigame();
        Show(minigameInteract, true);
        Show(restockInteract, true);
        Show(baksoInteract, false);
        _fsm.ChangeState(Step::Idle);
        isPlayerInteracting = false;
        MakeStaffBaksoReturn();
    } else {
        EnableIngredientInteraction(false);
        EnableIngredientInteraction(Kuah, true);
        UI->ResetUI();
        // A reset empties a finished bowl, and in BaksoReady AssebleBakso would still accept it.
        if (CurrState() == Step::BaksoReady) _fsm.ChangeState(Step::OnGoing);
    }
    // The broth is never counted, so it is not given back.
    const std::array<std::pair<BaksoIngredient, int>, 4> taken{
        {{Bakso, _currentBakso}, {KecapManis, _currentKecap}, {Sambal, _currentSambal}, {Micin, _currentMicin}}};
    for (const auto& [ingredient, count] : taken) {
        // A bowl with one Bakso and two Sambal puts back 1 and 2; a count of zero changes nothing.
        // This must come before ResetIngredientCounter, which wipes the counts. Always available
        // containers lost nothing in TakeStock and gain nothing here.
        if (BaksoIngredientContainer* container = GetIngredient(ingredient)) container->AddStock(count);
    }
    mangkokBakso->ResetMangkok();
    ResetIngredientCounter();
}

void GerobakBakso::TakeBakso() {
    // In BaksoReady with the input still on, the bowl is finished but not assembled, so it cannot
    // be taken yet.
    if (CurrState() != Step::BaksoReady || inputManager->EnableInput) return;
    PickupPlaceScript* hand = PickupPlaceScript::Existing();
    if (!hand) return;
    // The bowl would take the selected slot, and what is held there would be lost.
    if (hand->GetCurrHeldItem()) return ShowNotice("popup-need-empty-hand");
    mangkokBakso->TakeMangkok();
    // The restock trigger needs no change, as AssebleBakso has shown it already.
    Show(minigameInteract, true);
    Show(baksoInteract, false);
    _fsm.ChangeState(Step::Idle);
    if (auto* lesson = QuestTutorialBaksoSceneInstance::AtStep(5)) lesson->TakeBaksoQ5();
}

void GerobakBakso::TakeStock(BaksoIngredient ingredient) {
    BaksoIngredientContainer* container = GetIngredient(ingredient);
    if (!container) return;
    // A fourth spoon would not go into the bowl, and would only be counted.
    if (ingredient == Sambal && mangkokBakso->SambalCount() >= MangkokBakso::maxSambal) return;
    if (!container->alwaysAvailable) {
        // An empty container ends the call before the bowl, the UI or the counts hear of it, so
        // these stay in agreement.
        if (container->currentStock < 1) return;
        --container->currentStock;
        container->UpdateVisual();
    }
    // Runs before the bowl gets the ingredient, so its question about the mandatory ones is
    // answered for the bowl as it was.
    OnIngredientAdded(ingredient);
    mangkokBakso->AddIngredient(ingredient);
    switch (ingredient) {
    case Micin: ++_currentMicin; break;
    case KecapManis: ++_currentKecap; break;
    case Sambal: ++_currentSambal; break;
    case Kuah: ++_currentKuah; break;
    case Bakso: ++_currentBakso; break;
    case Undefined: break;
    }
}

void GerobakBakso::OnIngredientAdded(BaksoIngredient ingredient) {
    UI->AddIngredient(ingredient);
    if (!mangkokBakso->IsMandatoryIngredientAdded()) UI->ShowResetButton(true);
    switch (ingredient) {
    case Micin:
    case KecapManis:
    // These go in once, so each is switched off after its first use.
    case Bakso: EnableIngredientInteraction(ingredient, false); break;
    case Kuah:
        EnableIngredientInteraction(Kuah, false);
        for (const BaksoIngredient next : {Micin, KecapManis, Sambal, Bakso}) EnableIngredientInteraction(next, true);
        break;
    // Sambal stays on for further spoons; TakeStock sets the limit.
    case Sambal:
    case Undefined: break;
    }
}

// Switches every container of this ingredient, where GetIngredient would find only the first.
void GerobakBakso::EnableIngredientInteraction(BaksoIngredient ingredient, bool enable) {
    for (BaksoIngredientContainer& container : baksoIngredient) {
        if (container.ingredient == ingredient && container.interaction)
            container.interaction->EnableInteraction(enable);
    }
}

void GerobakBakso::EnableIngredientInteraction(bool enable) {
    for (BaksoIngredientContainer& container : baksoIngredient) {
        if (container.interaction) container.interaction->EnableInteraction(enable);
    }
}

void GerobakBakso::ResetIngredientCounter() {
    _currentMicin = _currentKecap = _currentBakso = _currentKuah = _currentSambal = 0;
}

void GerobakBakso::EnableMinigameInteract(bool enable) { Show(minigameInteract, enable); }

// Touches only what belongs to the current state, so switching back on does not offer a new bowl
// while one is waiting. During OnGoing it does nothing.
void GerobakBakso::ActiveDeactiveInteraction(bool isActive) {
    if (CurrState() == Step::BaksoReady) Show(baksoInteract, isActive);
    if (CurrState() == Step::Idle) Show(minigameInteract, isActive);
}

// The two flags go on and off together. Each StartMinigame therefore needs a LeaveMinigame, or the
// game would stay in its panel mode with Escape disabled.
void GerobakBakso::EnableMinigameInput(bool enable) {
    GameInputManager* context = GameInputManager::Instance();
    context->SetInUIPanel(enable);
    context->isEscapeDisabled = enable;
}

void GerobakBakso::MakeStaffBaksoWait() {
    for (BaksoStaff* member : BaksoStaff::Unlocked()) member->OnPlayerInteractingCart();
}

void GerobakBakso::MakeStaffBaksoReturn() {
    for (BaksoStaff* member : BaksoStaff::Unlocked()) member->BackToIdlePos();
}

} // namespace quellora
