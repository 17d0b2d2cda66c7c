/*
 * Holds the steps that the monkey takes while it is free in the town. ActInWorld draws one by
 * weight; many of them gather candidates under a name, let Choose pick one, walk up to it and
 * press a key. Trouble is thrown as StepFailed and left to Attempt, which also lets go of what was
 * held. Walking and waiting let the game run on, so a target that is needed afterwards is kept in
 * a Ref, and the hand is asked for anew through Hand.
 */
#include "engine/input/input.h"
#include "engine/platform/device_info.h"
#include "engine/scene/scene.h"
#include "game/core/clock/day_night_manager.h"
#include "game/items/item_data.h"
#include "game/items/placement/object_placer.h"
#include "game/items/tools/tool_targets.h"
#include "game/items/world/pickables_script.h"
#include "game/laundry/baskets/laundry_basket_pickable_script.h"
#include "game/laundry/customers/customer_script.h"
#include "game/laundry/customers/customer_spawner_script.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/laundry/machines/drying_machine_pickable_script.h"
#include "game/laundry/machines/washing_machine_pickable_script.h"
#include "game/laundry/tables/dirty_laundry_table_script.h"
#include "game/laundry/tables/folding_table_script.h"
#include "game/laundry/tables/ironing_table_script.h"
#include "game/player/controller/player.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/player/interaction/player_interact_script.h"
#include "game/player/interaction/trigger_event_base_class.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "playtest/inspector.h"
#include "support/monkey.h"
#include "support/table_play.h"

namespace quellora {
namespace {

using Candidates = std::multimap<std::string, Entity*>;

// Looked up at each call, since a step may leave the scene. The throw then ends the step, and
// Attempt goes on with the run.
PickupPlaceScript& Hand() {
    if (!PickupPlaceScript::Existing()) throw StepFailed("the player has left the scene");
    return *PickupPlaceScript::Existing();
}

// Files what passes under its type name. Choose draws names first, so the types share the chance
// evenly, however many there are of each.
template <class T>
void AddEach(Candidates& candidates, const std::function<bool(const T&)>& isWanted) {
    for (T* thing : FindComponents<T>()) {
        if (isWanted(*thing)) candidates.emplace(thing->TypeName(), thing->GetEntity());
    }
}

/// Where the held basket should go next.
Candidates NextStations(const BasketProperties& basket) {
    const auto isIdle = [](const BasketMachine& machine) { return machine.CurrState() == MachineStateEnum::Idle; };
    const auto hasRoom = [](const FoldingIroningTable& table) { return table.HasFreePlace(); };
    Candidates stations;
    switch (basket.state) {
    case LaundryBasketStateEnum::Dirty: AddEach<WashingMachinePickableScript>(stations, isIdle); break;
    case LaundryBasketStateEnum::Washed: AddEach<DryingMachinePickableScript>(stations, isIdle); break;
    // A dried basket may go to either kind of table, and so be folded without ironing; an ironed
    // one is taken to the folding table alone.
    case LaundryBasketStateEnum::Dried: AddEach<FoldingIroningTable>(stations, hasRoom); break;
    case LaundryBasketStateEnum::Ironed: AddEach<FoldingTableScript>(stations, hasRoom); break;
    // In any other state the basket goes to its own customer, and only once that customer is in
    // IdleDonePos. Until then the list stays empty.
    default:
        AddEach<CustomerScript>(stations, [&](const CustomerScript& who) {
            return who.CurrState() == CustomerState::IdleDonePos &&
                   &who == CustomerSpawnerScript::Instance()->GetCustByNum(basket.custNum);
        });
    }
    return stations;
}

/// Where a basket waits for somebody with an empty hand.
Candidates WaitingWork() {
    Candidates work;
    AddEach<BasketMachine>(work, [](auto& machine) { return machine.CurrState() == MachineStateEnum::Done; });
    AddEach<FoldingIroningTable>(work, [](auto& table) { return !table.spawnedBaskets.empty(); });
    for (const DirtyLaundryTableScript* table : FindComponents<DirtyLaundryTableScript>()) {
        if (table->IsLaundryAvailable()) work.emplace("counter", table->takeLaundryInteraction);
    }
    return work;
}

} // namespace

void Monkey::ActInWorld() {
    // The last step may have rebound a key or turned the look upside down.
    RestoreControls();
    // A factor of 0 takes PutDown and Throw out of the draw when the hand is empty. UseHeldItem
    // keeps a weight of 1, as it may pick something up first. On a computer with the shop open and
    // an empty hand the weights add up to 56, so Work has 15 in 56.
    const int holding = Hand().GetCurrHeldItem() ? 1 : 0;
    Do({{LaundryManager::IsShopOpen() ? 15 : 3, &Monkey::Work},
        {14, &Monkey::UseSomething},
        {2, &Monkey::UsePc},
        {5, &Monkey::PickSomethingUp},
        {6 * holding, &Monkey::PutDown},
        {2 * holding, &Monkey::Throw},
        {1 + 3 * holding, &Monkey::UseHeldItem},
        {3, &Monkey::UseATool},
        {4, &Monkey::SwitchSlot},
        {6, &Monkey::OpenAScreen},
        {2, &Monkey::Wander},
        {1, &Monkey::Visit},
        {2, &Monkey::Mash},
        {Service<DeviceInfo>().IsMobile() ? 8 : 0, &Monkey::ClickSomething},
        {1, &Monkey::Idle}});
}

void Monkey::MoveAnItem() {
    if (!IsFree()) return Do({{12, &Monkey::DragSomething}, {2, &Monkey::Navigate}, {1, &Monkey::GoBack}});
    if (Chance(0.1f)) return player.Press(Key::I);
    Do({{3, &Monkey::PickSomethingUp},
        {3, &Monkey::PutDown},
        {2, &Monkey::Throw},
        {4, &Monkey::SwitchSlot},
        {2, &Monkey::UseStorage}});
}

void Monkey::UseStorage() {
    Candidates places;
    AddEach<TriggerEventBaseClass>(places, [](const TriggerEventBaseClass& trigger) {
        return trigger.TypeName() == "Chest" || trigger.GetEntity()->Path().find("Rack/Bay") != std::string::npos;
    });
    player.WalkTo(*Choose(places));
    player.Press(Key::E);
}

Entity* Monkey::Choose(const Candidates& candidates) {
    if (candidates.empty()) throw StepFailed("there is nothing to choose");
    std::vector<std::string> names;
    for (const auto& [name, entity] : candidates) {
        if (names.empty() || names.back() != name) names.push_back(name);
    }
    // With fifty baskets and one chest each name has an even chance, and then each basket 1 in 50.
    // Two such draws are made, and the nearer wins; both may be the same entity.
    const auto draw = [&] {
        const std::string& name = random.Pick(names);
        return std::next(candidates.lower_bound(name), random.Range(0, int(candidates.count(name))))->second;
    };
    const auto distance = [](const Entity* to) {
        return glm::distance(to->Position(), Player::Instance()->Position());
    };
    return std::ranges::min({draw(), draw()}, {}, distance);
}

void Monkey::UseSomething() {
    Candidates triggers;
    for (TriggerEventBaseClass* trigger : FindComponents<TriggerEventBaseClass>()) {
        if (!trigger->Get<PickablesScript>() || trigger->Get<PickablesScript>()->IsPlaced())
            triggers.emplace(trigger->interactionNameStringID, trigger->GetEntity());
    }
    // Two times in five it wants something new. The names are those that Interact notes under
    // "used". If all are used up, Choose throws and the step is given up.
    if (Chance(0.4f)) std::erase_if(triggers, [&](const auto& one) { return reached["used"].contains(one.first); });
    Use(*Choose(triggers));
}

void Monkey::UsePc() { Use(Inspector::Find("Office PC")); }

void Monkey::Use(const Entity& target) {
    player.WalkTo(target);
    // Gives the game time to offer the target, since Interact goes by the offers.
    player.Wait(0.2f);
    Interact();
}

void Monkey::Interact() {
    const PlayerInteractScript* look = PlayerInteractScript::Existing();
    if (!look) return;
    for (const TriggerEventBaseClass* trigger : look->OfferedTriggers()) {
        if (!trigger) continue;
        Note("used", trigger->interactionNameStringID);
        NoteBusiness(*trigger->GetEntity());
    }
    if (look->OfferedTriggers().size() > 1 && Chance(0.5f)) player.Send(WheelEvent{{0, -1}});
    player.Press(Chance(0.8f) ? Control(Key::E) : Control(PadButton::West));
    // A second key in the middle of what the first began.
    if (Chance(0.1f))
        Do({{1, &Monkey::OpenAScreen}, {1, &Monkey::Mash}, {1, &Monkey::SwitchSlot}, {1, &Monkey::Throw}});
    player.Wait(random.Range(0.0f, 1.0f));
}

void Monkey::Work() {
    if (!LaundryManager::HasInstance()) return UseSomething();
    // With the shop shut no chores are done: it goes to the ledger at night and to the sign by
    // day.
    if (!LaundryManager::IsShopOpen())
        return Use(Inspector::Find(DayNightManager::Instance()->IsNight() ? "Report Ledger" : "Open Sign"));
    for (int chores = random.Range(1, 12); chores > 0 && IsFree(); --chores) DoAChore();
}

void Monkey::DoAChore() {
    // A slot whose basket has somewhere to go, or else an empty one.
    Candidates places;
    std::optional<int> slot;
    // Stops at the first basket that has somewhere to go, and remembers the first empty slot on
    // the way. With slot 0 empty and a dirty basket in slot 1, an idle washing machine makes it 1;
    // with none idle it stays 0, and the empty hand takes waiting work.
    for (int i = 0; i < Hand().maxHandItems && places.empty(); ++i) {
        const Entity* item = Hand().handItems[i];
        const auto* basket = item ? item->Get<LaundryBasketPickableScript>() : nullptr;
        if (basket) places = NextStations(basket->Properties());
        if (!places.empty() || (!item && !slot)) slot = i;
    }
    // All slots are full and no basket in them can move on, so a hand has to be emptied.
    if (!slot) return Throw();
    if (places.empty()) places = WaitingWork();
    if (places.empty()) return player.Wait(1);
    SelectSlot(*slot);

    const Ref<Entity> place = Choose(places);
    Use(*place);
    const auto* table = place->Get<FoldingIroningTable>();
    // Being still free means that the work at the table has not begun, so it is used once more.
    if (table && IsFree()) Interact();
    if (!table || !table->IsPlayerUsing() || Chance(0.3f)) return;
    if (place->Get<FoldingTableScript>()) return PlayFolding(player);
    PlayIroning(player);
}

void Monkey::PickSomethingUp() {
    Candidates items;
    for (PickablesScript* item : FindComponents<PickablesScript>()) {
        if (item->itemToPlace && item->GetEntity() != Hand().GetCurrHeldItem())
            items.emplace(item->itemToPlace->ItemID(), item->GetEntity());
    }
    player.WalkTo(*Choose(items));
    player.Hold(Key::F, random.Range(0.3f, 1.2f));
}

void Monkey::PutDown() {
    // Up to four random looks, aimed a little downwards, for a spot that the placer accepts. The
    // key is pressed even if none was found.
    for (int tries = 0; tries < 4 && IsFree() && !Hand().objPlacerScript->canPlace; ++tries)
        player.LookAt(Player::Instance()->Position() + random.InsideUnitSphere() * 3.0f - kUp);
    if (Chance(0.3f)) player.Press(Key::R);
    player.Press(Chance(0.8f) ? Control(Key::F) : Control(PadButton::North));
    player.Wait(random.Range(0.0f, 0.5f));
}

void Monkey::Throw() { player.Press(Chance(0.8f) ? Control(Key::G) : Control(PadButton::DpadDown)); }

void Monkey::UseHeldItem() {
    if (Chance(0.5f)) PickSomethingUp();
    player.Hold(Chance(0.7f) ? MouseButton::Left : MouseButton::Right, random.Range(0.05f, 3.0f));
}

void Monkey::UseATool() {
    // Indexed by the target's typeEnum, so the order has to follow that enum. An index past the
    // end throws out_of_range, a logic_error that Attempt catches.
    constexpr std::array kWheel = {"Hand", "Brush", "Wrench", "Bat", "Can", "Scissors", "Roller"};
    Candidates targets;
    for (auto* target : FindComponents<TargetInteractablePickableBaseClass>())
        targets.emplace(EnumName(target->typeEnum), target->GetEntity());
    const Ref<Entity> target = Choose(targets);
    // Read before the walk, since the target may be gone after it.
    const auto type = target->Get<TargetInteractablePickableBaseClass>()->typeEnum;
    player.WalkTo(*target);
    player.Press(Key::Q);
    player.Click(fmt::format("Wheel/{} Button", kWheel.at(static_cast<size_t>(type))));
    player.Wait(0.6f);
    Note("worked with", std::string(EnumName(type)));
    for (int strokes = random.Range(1, 8); strokes > 0; --strokes) {
        player.Hold(MouseButton::Left, random.Range(0.05f, 1.0f));
        if (Chance(0.1f)) Do({{1, &Monkey::OpenAScreen}, {1, &Monkey::SwitchSlot}});
    }
}

void Monkey::SwitchSlot() {
    if (Chance(0.3f)) return Scroll();
    // One more than there are slots, so the number key past the last slot is tried too.
    SelectSlot(random.Range(0, Hand().maxHandItems + 1));
    player.Wait(random.Range(0.0f, 0.4f));
}

// Slots count from 0 and keys from 1: slot 2 is Digit3. This needs the digit keys to follow one
// another in Key.
void Monkey::SelectSlot(int slot) { player.Press(static_cast<Key>(static_cast<int>(Key::Digit1) + slot)); }

void Monkey::OpenAScreen() {
    // Repeats are weights: Tab comes up three times in twelve.
    constexpr std::array kOpeners = {Key::Escape, Key::I, Key::I, Key::J,   Key::K,   Key::M,
                                     Key::H,      Key::Q, Key::Q, Key::Tab, Key::Tab, Key::Tab};
    player.Press(random.Pick(kOpeners));
    player.Wait(random.Range(0.0f, 0.5f));
}

void Monkey::Wander() {
    constexpr std::array kMoves = {Key::W, Key::A, Key::D, Key::Space, Key::LeftShift, Key::LeftCtrl, Key::V, Key::Z};
    player.LookAt(Player::Instance()->Position() + random.InsideUnitSphere() * 20.0f);
    player.Down(Key::W);
    for (int moves = random.Range(1, 6); moves > 0; --moves) {
        const Key key = random.Pick(kMoves);
        player.Hold(key, random.Range(0.1f, 1.0f));
    }
    player.Up(Key::W);
}

void Monkey::Visit() {
    Candidates businesses;
    for (const char* name : {"Coin Ride", "Delivery Staff"}) {
        if (Entity* business = FindEntity(name); business && business->IsActive()) businesses.emplace(name, business);
    }
    const Ref<Entity> business = Choose(businesses);
    player.WalkTo(*business);
    player.Wait(random.Range(1.0f, 4.0f));
    // No key is pressed here, so Interact notes nothing. The visit counts if the player ends up
    // within 4 of the place.
    if (business && glm::distance(business->Position(), Player::Instance()->Position()) < 4) NoteBusiness(*business);
}

void Monkey::Idle() { player.Wait(random.Range(1.0f, 8.0f)); }

} // namespace quellora
