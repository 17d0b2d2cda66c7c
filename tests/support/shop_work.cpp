/*
 * Plays the shop's work as a person would, from the menu through washing, ironing and folding to
 * the end of the day, on whichever input device the player is set to. Larger jobs are built from
 * small ones: walk up, wait for an offer, take it, and check what came of it. What fails throws
 * StepFailed, which some methods catch to read a lesson or try again. Along the way onMoment is
 * called with the name of each notable point. The basket in the player's hand links the steps, so
 * their order matters.
 */
#include "support/shop_work.h"

#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/focus.h"
#include "engine/ui/label.h"
#include "engine/ui/rectangle.h"
#include "engine/ui/widget.h"
#include "game/core/game_input_manager.h"
#include "game/core/game_manager.h"
#include "game/core/scenes/scene_load_manager.h"
#include "game/items/world/pickables_script.h"
#include "game/items/world/placed_object_storage.h"
#include "game/laundry/baskets/laundry_basket_pickable_script.h"
#include "game/laundry/customers/customer_script.h"
#include "game/laundry/customers/customer_spawner_script.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/laundry/machines/drying_machine_pickable_script.h"
#include "game/laundry/machines/washing_machine_pickable_script.h"
#include "game/laundry/tables/dirty_laundry_table_script.h"
#include "game/phone/deliveries/delivery_crate.h"
#include "game/player/controller/player.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/progression/records/laundry_stat_tracking_system.h"
#include "game/save/offline_data_manager.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/menu/main_menu_manager.h"
#include "game/ui/windows/ui_utility_manager.h"
#include "playtest/inspector.h"
#include "support/table_play.h"

namespace quellora {
namespace {

/// Where the keys and the pad act, for screens that the pad goes through by its buttons alone.
void ExpectFocusOn(std::string_view name) {
    const Widget* focused = Service<Focus>().Current();
    if (!focused || focused->Name() != name)
        throw StepFailed("the focus is on {} in place of {}", focused ? focused->Name() : "nothing", name);
}

/// For an animation or a cooldown to end.
constexpr float kBeat = 0.5f;
// The limit for whatever should follow a press almost at once.
constexpr float kAnswerSeconds = 3;
// Six sides put the tries 60 degrees apart around the customer.
constexpr int kSidesToTry = 6;
constexpr int kPressesToTry = 4;
/// For somebody walking past to be out of the way.
constexpr float kMakeWaySeconds = 1.5f;
// How long each line of a talk stays up before it is answered or passed.
constexpr float kReadingSeconds = 4;
/// Longer than any wash, or any walk through the town.
constexpr float kLongWait = 120;
/// Just clear of a machine's flood.
constexpr float kFrontDistance = 1.6f;
constexpr float kThrowingDistance = 2.2f;

Entity& Find(std::string_view name) { return Inspector::Find(name); }
LaundryManager& Shop() { return *LaundryManager::Instance(); }
bool IsHolding() { return PickupPlaceScript::Existing()->GetCurrHeldItem(); }
bool IsTalking() { return GameInputManager::Instance()->IsInDialogueCutscene(); }

// Takes the first in list order that is idle and not IsRusak, and throws when there is none, so
// callers need no null check.
template <class Machine>
BasketMachine& FirstFree(const std::vector<Ref<Machine>>& machines) {
    for (Machine* machine : machines) {
        if (machine->CurrState() == MachineStateEnum::Idle && !machine->IsRusak()) return *machine;
    }
    throw StepFailed("none of the {} machines is free", machines.size());
}

} // namespace

void ShopWork::PlayFromMenu() {
    // The save must be loaded as well as the menu present, or Play could be pressed too early.
    player.WaitUntil(
        [] { return MainMenuManager::HasInstance() && OfflineDataManager::Instance()->hasFinishedLoadSaveFile; },
        "the menu");
    player.Wait(3);
    onMoment("menu");
    // This window does not come up on every start, so it is confirmed only when it is there.
    if (Find("Language Pop-up").IsActive()) player.Click("Confirm Language");
    player.Click("Play Button");
    // The game manager alone is not enough: the loading screen may still cover the town.
    player.WaitUntil([] { return GameManager::HasInstance() && !SceneLoadManager::IsLoadingScreenUp(); }, "the town");
    player.Wait(2);
}

// Returns as soon as the fade is over if no window is open, so other steps call it freely before
// they walk or press. A window of several pages takes one round for each press, and one still open
// after 21 rounds fails the step.
void ShopWork::ReadLessons() {
    player.WaitUntil([] { return !Find("Windows/Fade").IsActive(); }, "the fade to end");
    for (int clicks = 0; Find("Paged Window").IsActive(); ++clicks) {
        if (clicks > 20) throw StepFailed("a window will not close");
        player.Wait(kBeat);
        onMoment("lesson");
        // The focus leads through a window by itself.
        // A window that comes up while the player walks has no focus to lead it: it is clicked through.
        const bool isFocused = clicks < 3;
        if (player.device == InputDevice::Gamepad && isFocused) {
            player.Press(PadButton::South);
        } else if (player.device == InputDevice::Keyboard && isFocused) {
            player.Press(Key::Space);
        } else {
            // The OK button is preferred where it shows; until then the pages are turned.
            player.Click(Find("Window OK").IsActive() ? "Window OK" : "Page Buttons/Next Page");
        }
        player.Wait(kBeat);
    }
}

// Waits for the offer before pressing, so that a press is never spent on another one. With an
// empty offer the first interaction button is used, whatever it says.
void ShopWork::Interact(std::string_view offer) {
    player.WaitUntil([&] { return Find("Interaction 1").IsActive() && player.Sees(offer); },
                     fmt::format("the offer \"{}\"", offer), kAnswerSeconds);
    player.Wait(kBeat / 2);
    onMoment("offer");
    // The way marker may stand near what is offered, never on its words.
    Entity& indicator = Find("Quest Indicator");
    // Without its diamond the marker is not showing and cannot cover anything.
    if (indicator.FindDescendant("Badge/Diamond")->IsActive()) {
        for (const char* part : {"Badge", "Badge/Distance"}) {
            // Both rectangles are measured in the indicator's space, as only then can they be
            // compared.
            const Rect marker = Rectangle::Of(indicator.FindDescendant(part)).BoundsIn(&indicator);
            for (const char* button : {"Interaction 1", "Interaction 2", "Interaction 3", "Interaction 4"}) {
                if (Find(button).IsActive() && marker.Intersects(Rectangle::Of(&Find(button)).BoundsIn(&indicator)))
                    throw StepFailed("the way marker's {} covers the offer \"{}\"", part, offer);
            }
        }
    }
    player.Act("Interact", offer.empty() ? "Interaction 1" : offer);
    player.Wait(kBeat);
}

// Reads any open lesson and sets out again when one stopped the walk. A failure with no lesson on
// screen is passed on unchanged, as is the fifth failure in a row, so a blocked way does not loop
// forever.
void ShopWork::WalkUpTo(const Entity& target) {
    for (int lessons = 0;; ++lessons) {
        ReadLessons();
        try {
            player.WalkTo(target);
            return;
        } catch (const StepFailed&) {
            // A lesson that comes up on the way holds the player where they are.
            if (lessons > 3 || !Find("Paged Window").IsActive()) throw;
        }
    }
}

void ShopWork::Use(const Entity& target, std::string_view offer) {
    WalkUpTo(target);
    Interact(offer);
}

// Stands kFrontDistance along the target's forward direction and faces it, so the target must have
// its forward side turned to open floor.
void ShopWork::StepUpTo(const Entity& target) {
    ReadLessons();
    player.WalkTo(Flat(target.Position() + target.Forward() * kFrontDistance));
    player.LookAt(target);
}

void ShopWork::UseFromTheFront(const Entity& target, std::string_view offer) {
    StepUpTo(target);
    Interact(offer);
}

// Asks isDone before each press, so nothing is pressed when the work is already done. Up to four
// tries are made, with a pause before each repeat. A failed try is logged and counts like a press
// without effect.
void ShopWork::UseFromTheFrontUntil(const Entity& target, std::string_view offer, const std::function<bool()>& isDone) {
    for (int presses = 0; !isDone(); ++presses) {
        if (presses == kPressesToTry) throw StepFailed("\"{}\" at {} does nothing", offer, target.Name());
        if (presses > 0) player.Wait(kMakeWaySeconds);
        try {
            UseFromTheFront(target, offer);
        } catch (const StepFailed& failure) {
            // One who stands in the way for longer hides the offer.
            LogInfo("{}", failure.what());
        }
    }
}

void ShopWork::TalkTo(std::string_view name) {
    Use(Find(name), "Talk");
    HearOut();
}

// Passes line after line until the talk ends and always gives the first answer where there is a
// choice.
void ShopWork::HearOut() {
    player.WaitUntil(IsTalking, "the talk to begin", kAnswerSeconds);
    for (int lines = 0; IsTalking(); ++lines) {
        if (lines > 30) throw StepFailed("the talk will not end");
        player.Wait(kReadingSeconds);
        // The talk may end by itself during the reading time, and then there is nothing left to
        // press.
        if (!IsTalking()) break;
        onMoment("line");
        if (Find("Answer 1").IsActive()) {
            // The number keys that give the answers are shown only where there are number keys.
            const std::string& key = Find("Answer 1/Key").Get<Label>()->Text();
            // Wrong in both directions: a keyboard player without a key, or another device with
            // one.
            if (key.empty() == (player.device == InputDevice::Keyboard))
                throw StepFailed("the first answer shows the key \"{}\" on {}", key, EnumName(player.device));
        }
        Find("Answer 1").IsActive() ? player.Click("Answer 1") : player.Act("NextDialogue", "Next Line");
        player.Wait(2 * kBeat);
    }
    player.Wait(2 * kBeat);
}

// Opens the closed crate nearest to the camera and returns what came out of it.
Entity& ShopWork::OpenCrate() {
    std::vector<DeliveryCrate*> crates = FindComponents<DeliveryCrate>();
    // Opened crates may still stand about and would otherwise be chosen for being near.
    std::erase_if(crates, [](const DeliveryCrate* crate) { return crate->IsOpened(); });
    if (crates.empty()) throw StepFailed("there is no crate");
    const auto distance = [](const Component* other) {
        return glm::distance(other->Position(), Camera::Main()->Position());
    };
    Use(*std::ranges::min(crates, {}, distance)->GetEntity());
    player.Wait(2 * kBeat);
    // The newest child is taken to be the crate's content, so nothing else may be added to the
    // world during the wait.
    return *PlacedObjectStorage::Instance()->objectParent->Children().back();
}

// The hand must be empty at the start, because IsHolding cannot tell one item from another and
// would end the wait at once.
void ShopWork::PickUp(const Entity& item) {
    WalkUpTo(item);
    player.Wait(kBeat);
    onMoment("pick-up");
    const bool isPlaced = item.Get<PickablesScript>()->IsPlaced();
    // A placed item has to be held for a set time, and the extra 0.1 carries the press past that
    // limit. A loose one needs only a tap.
    player.Act("Pickup", "Pickup Button", isPlaced ? PickupPlaceScript::PICKUP_HOLD_DUR + 0.1f : 0.1f);
    player.WaitUntil(IsHolding, "the item to be lifted", kAnswerSeconds);
    player.Wait(kBeat);
}

void ShopWork::PlaceAt(Vec3 point, Vec3 from) {
    // A lesson may come up on the way, when the carried thing is the first of its kind.
    const auto isALessonUp = [] { return Find("Paged Window").IsActive(); };
    // The first round always runs. Later ones follow only when a lesson cut the walk short, and
    // each reads it before walking on, so the loop ends with no lesson in the way.
    for (int lessons = 0; lessons == 0 || isALessonUp(); ++lessons) {
        if (lessons > 3) throw StepFailed("lessons keep coming on the way");
        ReadLessons();
        player.WalkTo(point + from, 0.15f, isALessonUp);
    }
    player.LookAt(point);
    player.Wait(kBeat);
    onMoment("place");
    // Whether the item really left the hand is not checked here; PlaceMachine does that.
    player.Act("Pickup", "Place Button");
    player.Wait(kBeat);
}

void ShopWork::PlaceMachine(const Entity& machine, std::string_view spot, float sideways) {
    PickUp(machine);
    onMoment("carry");
    // Counted only after the pick-up, so that trouble on the way to the machine is not blamed on
    // carrying it. With 3 before and 5 at the end, the step fails with 2.
    const int bumps = player.sidesteps + player.reroutes;
    // The sideways shift is in the spot's own space, and the player stands 2 in front of it.
    PlaceAt(Find(spot).TransformPoint({sideways, 0, 0}), Find(spot).Forward() * 2.0f);
    if (IsHolding()) throw StepFailed("the machine does not fit at {}", spot);
    if (const int more = player.sidesteps + player.reroutes - bumps) {
        throw StepFailed("the machine stuck {} times on the way to {}", more, spot);
    }
}

// Leads the player by straight lines through the door and the gap between table and counter, with
// only those openings on the route that lie between start and goal.
void ShopWork::WalkThroughTheShop(Vec3 point) {
    const Entity& door = Find("Shop Door Spot");
    const Bounds table = Find("Dirty Table 1").Get<Collider>()->WorldBounds();
    const Bounds counter = Find("Laundry Building/Shop Counter").Get<Collider>()->WorldBounds();
    // Midway between the table's far edge and the counter's near edge: with edges at x = 2 and x =
    // 4 the gap is at 3. This needs the table on the lower x side.
    const Vec3 gap((table.max.x + counter.min.x) / 2, 0, counter.Center().z);
    const Vec3 outwards = door.Forward();
    // Grows inwards from the door: 0 on its line, negative in the street.
    const auto depth = [&](Vec3 at) { return glm::dot(Flat(at - door.Position()), -outwards); };
    // The front wall, and the line of the counters, each crossed through its opening, from a point before it to one
    // beyond it, with how far in each lies.
    const struct {
        float line;
        std::pair<std::string_view, Vec3> before, beyond;
    } crossings[] = {
        {0, {"door", door.Position() + outwards * 2.0f}, {"door-inside", door.Position() - outwards * 1.2f}},
        {depth(gap), {"gap", gap + outwards * 1.0f}, {"gap-inside", gap - outwards * 1.0f}},
    };
    const float from = depth(Player::Instance()->Position());
    const float to = depth(point);
    std::vector<std::pair<std::string_view, Vec3>> route;
    for (const auto& crossing : crossings) {
        // With the gap at depth 3, going from -5 to 6 crosses both lines, while going from 1 to 6
        // crosses the gap alone.
        if (std::min(from, to) < crossing.line && crossing.line < std::max(from, to))
            route.insert(route.end(), {crossing.before, crossing.beyond});
    }
    // Outwards the same way back.
    if (to < from) std::ranges::reverse(route);
    // A lesson that comes up on the way holds the player where they are, and is read first.
    const auto walk = [&](Vec3 to, float closeEnough) {
        try {
            player.WalkStraightTo(to, closeEnough);
        } catch (const StepFailed&) {
            if (!Find("Paged Window").IsActive()) throw;
            ReadLessons();
            player.WalkStraightTo(to, closeEnough);
        }
    };
    for (const auto& [moment, start] : route) {
        walk(start, 0.3f);
        onMoment(moment);
    }
    walk(point, 0.15f);
}

void ShopWork::CarryIn(const Entity& machine, std::string_view spot) {
    PickUp(machine);
    onMoment("carry");
    CarryHeldTo(spot);
}

void ShopWork::CarryHeldTo(std::string_view spot) {
    // Picking something up may have brought a lesson, which would hold the player before the first
    // step.
    ReadLessons();
    const Vec3 point = Find(spot).Position();
    WalkThroughTheShop(point + Find(spot).Forward() * 2.0f);
    player.LookAt(point);
    player.Wait(kBeat);
    onMoment("place");
    player.Act("Pickup", "Place Button");
    player.Wait(kBeat);
    // Something still in the hand means that the spot did not accept it.
    if (IsHolding()) throw StepFailed("the machine does not fit at {}", spot);
}

// Something must be in the hand, or the wait at the end is over at once.
void ShopWork::BinWhatIsHeld() {
    const Entity& bins = Find("Bins");
    // This reference turns empty when the entity is destroyed, which is how the hit is noticed.
    const Ref<Entity> rubbish = PickupPlaceScript::Existing()->GetCurrHeldItem();
    player.WalkTo(Flat(bins.Position() + bins.Forward() * kThrowingDistance));
    player.LookAt(bins.Position() + kUp * 0.6f);
    player.Act("Drop", "Drop Button");
    player.WaitUntil([&] { return !rubbish; }, "the throw to hit the bins", 3);
}

// Only turns the sign; OpenShop also answers the question and waits for the result.
void ShopWork::TurnSign() { UseFromTheFront(Find("Open Sign"), "the shop"); }

// During the tutorial no question about a boost is expected, so the sign alone has to open the
// shop.
void ShopWork::OpenShop() {
    TurnSign();
    if (!QuestManager::InTutorial() && player.device == InputDevice::Gamepad) {
        // The question before opening starts on opening without a boost, which the pad's confirm button takes.
        player.WaitUntil([] { return Find("Skip Boost").IsActive(); }, "the question of a boost", kAnswerSeconds);
        player.Wait(kBeat);
        ExpectFocusOn("Skip Boost");
        player.Press(PadButton::South);
    } else if (!QuestManager::InTutorial()) {
        player.Click("Skip Boost");
    }
    player.WaitUntil(LaundryManager::IsShopOpen, "the shop to open", kAnswerSeconds);
}

// Returns the customer's number, which HandBack later needs to find the owner.
int ShopWork::TakeBasket() {
    player.WaitUntil([] { return Shop().GetAvailableDirtyLaundryForStaff() != nullptr; }, "a basket", kLongWait);
    player.Wait(kBeat);
    const DirtyLaundryTableScript& table = *Shop().GetAvailableDirtyLaundryForStaff();
    // Read while the basket is still on the table, before taking it can change what the table
    // holds.
    const int number = table.CustNum();
    Use(*table.takeLaundryInteraction, "Take the dirty laundry");
    return number;
}

// Needs a load in the hand. One still held afterwards means that the machine did not take it.
void ShopWork::Load(BasketMachine& machine) {
    UseFromTheFront(*machine.GetEntity(), "Load the");
    if (IsHolding()) throw StepFailed("{} refused the basket", machine.Name());
}

// The same machine is used for loading, waiting and unloading, so the load that comes out is the
// one that went in.
void ShopWork::RunThrough(BasketMachine& machine) {
    Load(machine);
    player.Wait(2 * kBeat);
    onMoment("running");
    player.WaitUntil([&] { return machine.CurrState() == MachineStateEnum::Done; }, "the machine", kLongWait);
    player.Wait(kBeat);
    Unload(machine);
}

void ShopWork::Unload(BasketMachine& machine) {
    UseFromTheFront(*machine.GetEntity(), "Take the laundry out");
    player.WaitUntil(IsHolding, "the load to come out", kAnswerSeconds);
}

// Needs the dirty basket in the hand and leaves the washed load there for Dry.
void ShopWork::Wash() { RunThrough(FirstFree(Shop().activeWashingMachineList)); }

void ShopWork::Dry() { RunThrough(FirstFree(Shop().activeDryingMachineList)); }

// Takes two offers at the same table: the first puts the load down, the second starts the
// minigame.
void ShopWork::WorkAtTable(std::string_view table, std::string_view putDown, std::string_view start) {
    Use(Find(table), putDown);
    Interact(start);
    player.Wait(2 * kBeat);
    onMoment("minigame");
}

void ShopWork::Iron(const std::function<bool()>& handLifts) {
    WorkAtTable("Ironing Table", "Put on the ironing table", "Iron");
    Ironing(handLifts);
}

void ShopWork::Fold() {
    WorkAtTable("Folding Table", "Put on the folding table", "Fold");
    Folding();
}

// For a load that already lies on the table, so the step of putting it down is left out.
void ShopWork::IronWhatWaits(const Entity& table) {
    Use(table, "Iron");
    player.Wait(2 * kBeat);
    onMoment("minigame");
    Ironing();
}

void ShopWork::FoldWhatWaits(const Entity& table) {
    Use(table, "Fold");
    player.Wait(2 * kBeat);
    onMoment("minigame");
    Folding();
}

void ShopWork::Ironing(const std::function<bool()>& handLifts) {
    // Ironing is played with the mouse when the player is on the keyboard; other devices are
    // passed on as they are.
    PlayIroning(player, player.device == InputDevice::Keyboard ? InputDevice::Mouse : player.device, kAllPieces,
                handLifts);
    player.Wait(2 * kBeat);
}

void ShopWork::Folding() {
    PlayFolding(player, player.device);
    player.Wait(2 * kBeat);
}

// Ends on either outcome, the customer waiting to collect or gone, so that a customer who left is
// reported at once and not after the whole wait.
CustomerScript& ShopWork::AwaitReturn(int number) {
    ReadLessons();
    const Ref<CustomerScript> customer = CustomerSpawnerScript::Instance()->GetCustByNum(number);
    player.WaitUntil([&] { return !customer || customer->CurrState() == CustomerState::IdleDonePos; },
                     "the customer to come back", kLongWait);
    if (!customer) throw StepFailed("customer {} has left", number);
    return *customer;
}

// Checks first that the basket in the hand belongs to this customer, since a mix-up would
// otherwise look like a customer who refuses it.
void ShopWork::HandBack(int number) {
    const Entity* held = PickupPlaceScript::Existing()->GetCurrHeldItem();
    const auto* basket = held ? held->Get<LaundryBasketPickableScript>() : nullptr;
    if (!basket) throw StepFailed("there is no basket in hand for customer {}", number);
    if (basket->custNum != number) throw StepFailed("the basket in hand is {}'s, not {}'s", basket->custNum, number);
    const Ref<Entity> hands = AwaitReturn(number).GetEntity()->FindDescendant("Hand Over");
    // Other customers push past or stand in the way. Each new try is from another side.
    for (int tries = 0; IsHolding(); ++tries) {
        if (tries == kSidesToTry) throw StepFailed("customer {} does not take the basket", number);
        // One unit away from the hands: the second try stands at 60 degrees, the third at 120. The
        // first goes straight to them.
        const Vec3 side = hands->Position() + AngleAxis(360.0f * tries / kSidesToTry, kUp) * kForward;
        try {
            if (tries > 0) player.WalkTo(side);
            Use(*hands);
        } catch (const StepFailed& failure) {
            LogInfo("{}", failure.what());
        }
    }
}

// Each step leaves in the hand what the next one needs, and the number ties the end to the start.
void ShopWork::ServeBasket(bool irons) {
    const int number = TakeBasket();
    Wash();
    Dry();
    if (irons) Iron();
    Fold();
    HandBack(number);
}

void ShopWork::EndDay() {
    const auto today = [] { return LaundryStatTrackingSystem::Instance()->CurrentDay(); };
    // Taken before the report is opened, so that the wait below can see the day move on.
    const int day = today();
    Use(Find("Report Ledger"));
    player.Wait(4 * kBeat);
    onMoment("report");
    // The keys and the pad start on the way to the next day.
    const Widget* focused = Service<Focus>().Current();
    if (!focused || focused->GetEntity() != Find("Report Screen").FindDescendant("Next Day")) {
        throw StepFailed("the report opens with the focus on {}", focused ? focused->Name() : "nothing");
    }
    player.Click("Next day");
    player.WaitUntil([&] { return today() > day; }, "the morning");
    player.Wait(6 * kBeat);
    ReadLessons();
}

// Leaves the desktop open, as OrderMachines expects to find it.
void ShopWork::UsePc() {
    Use(Find("Office PC"));
    ReadLessons();
    player.WaitUntil([] { return Find("PC Desktop").IsActive(); }, "the desktop", kAnswerSeconds);
    player.Wait(2 * kBeat);
    onMoment("desktop");
}

// Puts one of each listed id into the cart, so an id given twice is ordered twice, then pays and
// leaves the PC.
void ShopWork::OrderMachines(const std::vector<std::string>& itemIds) {
    player.Click("Machine Shop Icon");
    player.Wait(kBeat);
    onMoment("shop");
    for (const std::string& id : itemIds) {
        Entity& product = *Find("Machine Shop").FindDescendant(id);
        if (!product.IsActive()) {
            // A product out of sight is on another tab, chosen by how its id begins: "dryer",
            // "coin", or anything else for the washers.
            player.Click(id.starts_with("dryer") ? "Dryers" : id.starts_with("coin") ? "Coin washers" : "Washers");
        }
        player.Click(*product.FindDescendant("More"));
    }
    player.Click("Cart");
    player.Wait(kBeat);
    onMoment("order");
    if (player.device == InputDevice::Gamepad) {
        // The cart opens on its order button and the question on its way back, so that the pad's buttons go on alone.
        ExpectFocusOn("Checkout");
        player.Press(PadButton::South);
        player.Wait(kBeat);
        onMoment("order");
        ExpectFocusOn("Decline");
        // The focus starts on the refusal, so one step to the right is needed before confirming.
        player.Press(PadButton::DpadRight);
        ExpectFocusOn("Confirm");
        player.Press(PadButton::South);
        player.Wait(kBeat);
    } else {
        for (const char* button : {"Checkout", "Confirm"}) {
            player.Click(button);
            player.Wait(kBeat);
            onMoment("order");
        }
    }
    LeavePc();
}

// Does nothing when the desktop is already closed. One press may not be enough, so up to six are
// made before the step fails.
void ShopWork::LeavePc() {
    for (int presses = 0; Find("PC Desktop").IsActive(); ++presses) {
        if (presses > 5) throw StepFailed("the PC will not close");
        player.Act("Back", "Switch Off");
        player.Wait(2 * kBeat);
    }
}

} // namespace quellora
