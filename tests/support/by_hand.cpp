/*
 * Shared steps that drive the game through the player's keys, clicks and walking, with waits
 * between them for animations and panels. Fixed waits cover movements of known length, while
 * WaitUntil covers events whose moment varies. The bat helper also reaches into the game's
 * managers directly. Each helper expects the player to be free to act when it starts.
 */
#include "support/by_hand.h"

#include "game/businesses/delivery/delivery_laundry_system.h"
#include "game/core/game_input_manager.h"
#include "game/items/tools/tools_manager.h"
#include "game/phone/smartphone_phone_screen.h"
#include "game/phone/smartphone_ui_script.h"
#include "game/player/hands/pickup_place_script.h"
#include "playtest/inspector.h"

#include <gtest/gtest.h>

namespace quellora {
namespace {

bool IsTalking() { return GameInputManager::Instance()->IsInDialogueCutscene(); }

} // namespace

void TakeFromTheWheel(PlayerDriver& player, std::string_view button) {
    player.Press(Key::Q);
    player.Click(button);
    player.Wait(0.6f);
}

void StrokeOnce(PlayerDriver& player, const Entity& target) {
    player.WalkTo(target);
    player.LookAt(target);
    player.Press(MouseButton::Left);
    player.Wait(0.8f);
}

void RaiseTheBat(PlayerDriver& player) {
    ToolsManager& tools = *ToolsManager::Instance();
    // The tier is written first, because the refresh brings the inventory in line with it; the
    // wheel is opened only after that.
    tools.GetToolContainer(ToolTypeEnum::BaseballBat)->currTier = 0;
    tools.GetToolContainer(ToolTypeEnum::BaseballBat)->RefreshToolInInventory();
    TakeFromTheWheel(player, "Bat Button");
    PickupPlaceScript::Existing()->TrySecondaryInteractPicable();
    player.Wait(0.3f);
}

void OpenPcApp(PlayerDriver& player, std::string_view icon) {
    const Entity& spot = Inspector::Find("PC Spot");
    // Offsets are in the spot's own space, so the player ends up on the same side of the desk
    // however it is turned.
    player.Teleport(spot.TransformPoint({0, -0.76f, 1.6f}));
    player.Wait(0.2f);
    player.LookAt(spot.TransformPoint({0, 0.3f, 0}));
    player.Wait(0.2f);
    player.Press(Key::E);
    player.Wait(0.3f);
    player.Click(Inspector::Find(icon));
    player.Wait(0.5f);
}

void AnswerTheDeliveryCall(PlayerDriver& player, int answer) {
    const SmartphonePhoneScreen& phone = *SmartphoneUIScript::Existing()->phonePanel;
    player.WaitUntil([&] { return !phone.IsIncomingCallAvailable(); }, "the phone to ring",
                     DeliveryLaundrySystem::Instance()->DeliverySpawnDelay() + 1);
    player.Press(Key::Tab);
    player.Wait(0.6f);
    player.Click("Calls Icon");
    player.Click("Answer Call");
    player.WaitUntil(IsTalking, "the customer");
    const std::string button = fmt::format("Answer {}", answer);
    // Space moves the talk on until the wanted answer shows, which is then clicked. Forty taps at
    // 0.3 s bound it to about 12 s of waiting.
    for (int taps = 0; taps < 40 && IsTalking(); ++taps, player.Wait(0.3f))
        Inspector::Find(button).IsActive() ? player.Click(button) : player.Press(Key::Space);
    ASSERT_FALSE(IsTalking());
    player.Press(Key::Tab);
    player.Wait(0.6f);
}

void ClaimTheRevealedRewards(PlayerDriver& player) {
    Entity& reveal = Inspector::Find("Reveal");
    Entity& claim = *reveal.FindDescendant("Next");
    while (reveal.IsActive()) {
        // Either outcome ends the wait, since the last claim may close the reveal; hence the
        // second check before clicking.
        player.WaitUntil([&] { return claim.IsActive() || !reveal.IsActive(); }, "a reward to claim", 5);
        if (reveal.IsActive()) player.Click(claim);
        player.Wait(0.3f);
    }
    player.WaitUntil([] { return Inspector::Find("Lootbox Store").IsActive(); }, "the store", 5);
    // Keys do nothing until the fade has cleared.
    player.Wait(1.6f);
}

} // namespace quellora
