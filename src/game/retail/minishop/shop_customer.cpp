/*
 * Runs a shop customer from spawning to leaving, as a state machine over a drawn shopping list.
 * For each product it walks to a shelf, queues, decides, and takes units as the animation's events
 * arrive; DecideWhatToDoNext then picks the same shelf, another shelf, the till or the exit. The
 * waiting lines call back into the customer to move it, and those callbacks act according to the
 * current state. _timer is shared by the walking, deciding and paying states, so each sets it on
 * entry. At the till, GetTotalPayment must run before CustomerLeave, which shows the stored sums.
 */
#include "game/retail/minishop/shop_customer.h"

#include "engine/base/random.h"
#include "game/laundry/customers/customer_canvas_script.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/laundry/prices/laundry_prices.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/retail/minishop/minishop_tutorial.h"
#include "game/retail/minishop/shelf_row.h"
#include "game/retail/minishop/shop_cashier.h"
#include "game/retail/minishop/shop_system.h"
#include "game/retail/minishop/shopping_shelf.h"
#include "game/retail/products/product_managers.h"
#include "game/story/characters/npc_animation_event.h"
#include "game/story/characters/npc_animator_controller_script.h"
#include "game/story/quests/quest_manager.h"

namespace quellora {
namespace {

using Step = ShopCustomerState;

constexpr int kBagIdleAnim = 13, kBagWalkAnim = 2, kTakeAnim = 0;

// Null when there is no shop system or it has no cashier, so callers test the result.
ShopCashier* Till() {
    ShopSystem* shop = ShopSystem::Existing();
    return shop ? shop->Cashier() : nullptr;
}

} // namespace

REGISTER_COMPONENT(ShopCustomer);

void ShopCustomer::Describe(Fields& fields) {
    LaundryCustomer::Describe(fields);
    fields.Value("baseTip", baseTip);
    fields.Value("queuePatienceDur", queuePatienceDur);
    fields.Value("shoppingBag", shoppingBag);
    fields.Value("_decidingDuration", _decidingDuration);
    fields.Operation("MakeCustomerExit", &ShopCustomer::MakeCustomerExit);
}

void ShopCustomer::OnCreate() {
    LaundryCustomer::OnCreate();
    EnableNavAgentAvoidance();
}

void ShopCustomer::BuildStates() {
    InitializeStates({
        {Step::Idle, {}},
        {Step::WalkToShelf, {.OnEnter = [this] { WalkToShelfEnter(); }, .OnUpdate = [this] { WalkToShelfUpdate(); }}},
        {Step::Deciding, {.OnEnter = [this] { DecidingEnter(); }, .OnUpdate = [this] { DecidingUpdate(); }}},
        {Step::TakingItem, {.OnEnter = [this] { TakingItemEnter(); }}},
        {Step::WalkToCashier,
         {.OnEnter = [this] { WalkToCashierEnter(); }, .OnUpdate = [this] { WalkToCashierUpdate(); }}},
        {Step::WaitingPayment,
         {.OnEnter = [this] { WaitingPaymentEnter(); }, .OnUpdate = [this] { WaitingPaymentUpdate(); }}},
        {Step::QueueingOnShelf, {.OnEnter = [this] { PlayIdle(); }}},
        {Step::WaitRestocking,
         {.OnUpdate =
              [this] {
                  if (!_targetShelfRow || !_targetShelfRow->IsStocking()) fsm.ChangeState(Step::TakingItem);
              }}},
    });
}

void ShopCustomer::SpawnShopCustomer(Entity&, Entity& exit) {
    BuildStates();
    fsm.ChangeState(Step::Idle);
    despawnPoint = &exit;

    ShopSystem* shop = ShopSystem::Existing();
    ShopProductManager* products = shop ? shop->productManager.Get() : nullptr;
    if (products) {
        // The upper bound is exclusive, so one to four products are drawn. Repeats are dropped,
        // not redrawn: draws of A, B, A give a list of two.
        const int count = Random().Range(MIN_SHOP_ITEM_COUNT, MAX_SHOP_ITEM_COUNT);
        for (int i = 0; i < count; ++i) {
            ShopProduct* product = products->GetRandomProduct();
            if (product && std::ranges::find(_customerShoppingList, product) == _customerShoppingList.end()) {
                _customerShoppingList.push_back(product);
            }
        }
    }
    if (_customerShoppingList.empty()) return Despawn();

    _currentShoppingListIdx = 0;
    ShoppingShelf* shelf = nullptr;
    // Stops at the first product that some shelf offers now. The ones passed over are not tried
    // again, since the index only moves forward. The shop is not null here, because a filled list
    // can only have come from its product manager.
    for (; _currentShoppingListIdx < std::ssize(_customerShoppingList); ++_currentShoppingListIdx) {
        _currentTargetProduct = _customerShoppingList[_currentShoppingListIdx];
        if ((shelf = shop->FindShoppingShelf(_currentTargetProduct))) break;
    }
    if (!shelf) return Despawn();
    targetShelf = shelf;

    if (auto* events = Get<NPCAnimationEvent>()) {
        // An event id that the animation data lacks is skipped. Taking depends on both events: the
        // first moves a unit into the bag, the second checks whether the count is reached.
        const auto bind = [&](std::string_view id, void (ShopCustomer::*handler)()) {
            if (AnimEventData* data = events->GetAnimEventData(id)) data->callback.Add(this, handler);
        };
        bind("on-taking-item", &ShopCustomer::OnTakeItemAnim);
        bind("on-finish-taking-item", &ShopCustomer::OnFinishTakeItemAnim);
    }
    canvas->HideAllPanel();
    fsm.ChangeState(Step::WalkToShelf);
}

bool ShopCustomer::IsNPCWalking() const {
    return CurrState() == Step::WalkToShelf || CurrState() == Step::WalkToCashier || CurrState() == Step::WalkToDespawn;
}

bool ShopCustomer::IsQueueing() const {
    return CurrState() == Step::WaitingPayment || CurrState() == Step::QueueingOnShelf;
}

// The bag's content alone selects the walk: animation 0 with nothing bought, the bag walk from the
// first unit on.
Gait ShopCustomer::BagGait() const {
    return {.isRandomAnim = false, .notRandomAnimType = bagContent.empty() ? 0 : kBagWalkAnim};
}

void ShopCustomer::PlayIdle() {
    if (bagContent.empty()) {
        anim->PlayIdleStanding(true);
    } else {
        anim->PlayIdleStanding(false, kBagIdleAnim);
    }
}

// Arrival is not tested until CHECK_DIST_DELAY has passed, half a second after the walk began.
// That is why the walking states set _timer to zero on entry.
bool ShopCustomer::Arrived() {
    _timer += Time().Delta();
    return _timer >= CHECK_DIST_DELAY && CheckArrival(Measure::InSpace);
}

void ShopCustomer::WalkToShelfEnter() {
    if (!targetShelf) return fsm.ChangeState(Step::WalkToDespawn);
    // Standing up after a fall comes back here: the place that it reserved is still its own.
    targetShelf->Line().ReserveQueue(*this);
    SetDestinationToTarget(targetShelf->Line().GetQueuePos(), BagGait());
    _timer = 0;
}

void ShopCustomer::WalkToShelfUpdate() {
    if (!Arrived()) return;
    StopMoving(false, bagContent.empty(), bagContent.empty() ? 0 : kBagIdleAnim);
    // The state changes before joining the line, because the line's callbacks ignore a customer
    // that is not queueing, and only QueueingOnShelf leads on to Deciding.
    fsm.ChangeState(Step::QueueingOnShelf);
    targetShelf->Line().AddQueue(*this);
}

void ShopCustomer::ReaimAt(Vec3 end) {
    if (CurrState() == Step::WalkToShelf) {
        SetDestinationToTarget(end, BagGait());
    } else if (_isHeadingToCashier && !IsQueueing()) {
        // The place is stored even when the customer is not walking at the moment.
        // WalkToCashierEnter reads it when the walk resumes, so the customer heads for the line's
        // present end and not for the old one.
        _cashierQueuePos = end;
        if (CurrState() == Step::WalkToCashier) SetDestinationToTarget(end, BagGait());
    }
}

void ShopCustomer::OnSnapToPosStart() {
    if (!IsQueueing()) return;
    // Blocks ServePayment until the move is finished.
    isCustomerRepositioning = true;
    anim->PlayWalking(false, BagGait().notRandomAnimType);
}

void ShopCustomer::OnSnapToPosFinish() {
    if (!IsQueueing()) return;
    isCustomerRepositioning = false;
    PlayIdle();
}

void ShopCustomer::OnSnapToShelfFinish() {
    OnSnapToPosFinish();
    // The line moves everybody whenever it changes, the one already choosing too.
    if (CurrState() == Step::QueueingOnShelf) fsm.ChangeState(Step::Deciding);
}

void ShopCustomer::DecidingEnter() {
    // Here _timer counts down from a random length between the two bounds, whereas in the walking
    // states it counts up.
    _timer = Random().Range(_decidingDuration.x, _decidingDuration.y);
    _purchaseItemCount = 0;
    PlayIdle();
}

void ShopCustomer::DecidingUpdate() {
    _timer -= Time().Delta();
    if (_timer >= 0) return;
    if (_currentTargetProduct && ItemWillBePurchase(_currentTargetProduct)) {
        ShelfRow* row = FindRow(*_currentTargetProduct);
        if (!row) {
            canvas->ShowComplaintDialogue(Complaint::ItemUnavailable);
            return DecideWhatToDoNext();
        }
        _targetShelfRow = row;
        const int count = row->CurrentItemAmount();
        // The upper bound is exclusive again, so a row of 10 gives 1 to 9 and the customer plans
        // to leave at least one unit. A row of one would leave an empty range, hence the separate
        // case.
        _purchaseItemCount = count <= 1 ? 1 : Random().Range(1, count);
        // A row that is being stocked is not touched until its stocking ends; WaitRestocking tests
        // this on each update.
        return fsm.ChangeState(row->IsStocking() ? Step::WaitRestocking : Step::TakingItem);
    }
    canvas->ShowComplaintDialogue(Complaint::ItemExpensive);
    anim->SetAngry(true);
    DecideWhatToDoNext();
}

bool ShopCustomer::ItemWillBePurchase(const ShopProduct* product) const { return product && product->WillBuy(); }

// Picks the fullest row of the product on the current shelf, and the earlier one on a tie: rows of
// 4, 9 and 9 give the second. Null when others have emptied the rows while this customer queued.
ShelfRow* ShopCustomer::FindRow(const ShopProduct& product) const {
    ShelfRow* best = nullptr;
    if (!targetShelf) return nullptr;
    for (const Ref<ShelfRow>& row : targetShelf->shelfRows) {
        if (!row || row->Content() != &product || row->CurrentItemAmount() < 1) continue;
        if (!best || row->CurrentItemAmount() > best->CurrentItemAmount()) best = row;
    }
    return best;
}

void ShopCustomer::TakingItemEnter() {
    if (shoppingBag) shoppingBag->SetActive(true);
    anim->SetInteracting(true, false, kTakeAnim);
}

int ShopCustomer::BagAmountOf(const ShopProduct& product) const {
    for (const ShoppingItem& item : bagContent) {
        if (item.product == &product) return item.amount;
    }
    return 0;
}

// Each event moves one unit from the row into the bag. The price is read only when the product's
// first unit goes in, so a price change while the customer is taking does not alter this purchase.
void ShopCustomer::OnTakeItemAnim() {
    if (CurrState() != Step::TakingItem || !_targetShelfRow || !_currentTargetProduct) return;
    _targetShelfRow->TakeItem(1);
    for (ShoppingItem& item : bagContent) {
        if (item.product == _currentTargetProduct) return item.AddAmount();
    }
    bagContent.push_back({_currentTargetProduct, _currentTargetProduct->CurrentPrice(), 1});
}

void ShopCustomer::OnFinishTakeItemAnim() {
    if (CurrState() != Step::TakingItem || !_currentTargetProduct) return;
    // The interaction stays on until the bag holds the planned count. With a count of 3, the
    // finish events at 1 and 2 units return here and the one at 3 goes on.
    if (BagAmountOf(*_currentTargetProduct) < _purchaseItemCount) return;
    anim->SetInteracting(false);
    DecideWhatToDoNext();
}

// The front customer is removed so that the line moves up, while one that is not at the front
// withdraws its own place. Must run while targetShelf still points to the shelf being left.
void ShopCustomer::LeaveShelfLine() {
    if (!targetShelf) return;
    WaitingLine<ShopCustomer>& line = targetShelf->Line();
    if (line.Front() == this) {
        line.RemoveCustomerFromQueue();
    } else {
        line.Cancel(*this);
    }
}

// Moves on to the next product, whether the last one was bought or refused. With no product left,
// or no shelf that offers the next one, shopping ends; products further down the list are then not
// looked for. An empty bag goes straight to the exit, without passing the till.
void ShopCustomer::DecideWhatToDoNext() {
    ++_currentShoppingListIdx;
    _currentTargetProduct = _currentShoppingListIdx < std::ssize(_customerShoppingList)
                                ? _customerShoppingList[_currentShoppingListIdx]
                                : nullptr;
    ShopSystem* shop = ShopSystem::Existing();
    ShoppingShelf* shelf = _currentTargetProduct && shop ? shop->FindShoppingShelf(_currentTargetProduct) : nullptr;
    if (!shelf) {
        LeaveShelfLine();
        targetShelf = nullptr;
        return fsm.ChangeState(bagContent.empty() ? Step::WalkToDespawn : Step::WalkToCashier);
    }
    // On the same shelf the customer keeps its place in the line and decides again without
    // walking.
    if (shelf == targetShelf.Get()) return fsm.ChangeState(Step::Deciding);
    LeaveShelfLine();
    targetShelf = shelf;
    fsm.ChangeState(Step::WalkToShelf);
}

void ShopCustomer::WalkToCashierEnter() {
    ShopCashier* till = Till();
    if (!till) return fsm.ChangeState(Step::WalkToDespawn);
    // The place at the till is reserved once. When the state is entered again, the flag keeps the
    // customer from taking a second place, and it walks to the stored position.
    if (!_isHeadingToCashier) {
        _cashierQueuePos = till->Line().GetQueuePos();
        till->Line().ReserveQueue(*this);
        _isHeadingToCashier = true;
    }
    SetDestinationToTarget(_cashierQueuePos, BagGait());
    _timer = 0;
}

void ShopCustomer::WalkToCashierUpdate() {
    if (!Arrived()) return;
    StopMoving(false, false, kBagIdleAnim);
    if (ShopCashier* till = Till()) till->Line().AddQueue(*this);
    fsm.ChangeState(Step::WaitingPayment);
}

void ShopCustomer::WaitingPaymentEnter() {
    // The patience upgrade lengthens the wait itself. Entering the state again restarts the timer,
    // but isOutOfPatience stays set once it is true.
    _timer = queuePatienceDur + LaundryManager::Instance()->custPatienceIncrease;
    PlayIdle();
    canvas->ShowCustNum(CustomerCanvasScript::kNoNumber);
    if (auto* lesson = QuestTutorialMinishopSceneInstance::AtStep(7)) lesson->CustomerBuyQ7();
}

void ShopCustomer::WaitingPaymentUpdate() {
    // Running out of patience does not make the customer leave. It stays in the line and can still
    // be served, but pays no tip and leaves a different remark.
    if (_timer <= 0) return;
    _timer -= Time().Delta();
    canvas->UpdatePatienceTimer(_timer, queuePatienceDur);
    if (_timer <= 0) isOutOfPatience = true;
}

// The order matters: the upgrade's bonus is added only to a drawn tip above zero, then RaisedTip
// applies, then impatience or a fall cancels the whole tip. The pay factor comes last and also
// multiplies the goods. Three units at 2 make 6 before the factor.
std::pair<float, float> ShopCustomer::GetTotalPayment() {
    float tip = Random().Range(baseTip.x, baseTip.y);
    if (tip > 0) tip += LaundryUpgradeManager::CurrValue(LaundryFeatureIDEnum::MiniShop);
    tip = RaisedTip(tip);
    if (isOutOfPatience || IsSlipped()) tip = 0;
    tip *= kPayFactor;
    float money = 0;
    for (const ShoppingItem& item : bagContent) money += item.TotalValue();
    money *= kPayFactor;
    _money = money;
    _tip = tip;
    return {money, tip};
}

void ShopCustomer::CustomerLeave() {
    // Impatience comes before a fall, so a customer with both gives the remark about slow service.
    const PayRemark remark = isOutOfPatience ? PayRemark::ShopSlow
                             : IsSlipped()   ? PayRemark::Slipped
                                             : PayRemark::ShopGood;
    canvas->ShowPay(_money, _tip, remark);
    exitGait = BagGait();
    fsm.ChangeState(Step::WalkToDespawn);
}

// Ignored in every other state, and once anything is in the bag, so a customer with goods still
// goes on to pay.
void ShopCustomer::MakeCustomerExit() {
    if (CurrState() != Step::WalkToShelf || !bagContent.empty()) return;
    // Sent away, it must not be called to the shelf again when the line next moves.
    if (targetShelf) targetShelf->Line().Cancel(*this);
    exitGait = BagGait();
    fsm.ChangeState(Step::WalkToDespawn);
}

void ShopCustomer::Despawn() {
    // Gives up the place first, so that the line does not keep a customer that is being removed.
    // targetShelf is null when no shelf was found on spawning or when shopping has ended.
    if (targetShelf) targetShelf->Line().Cancel(*this);
    LaundryCustomer::Despawn();
}

} // namespace quellora
