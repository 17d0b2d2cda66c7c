/*
 * Places one random item from the rewards list at spawnPos once a rewarded advert has been earned.
 * Opening the box switches giftBoxInteraction off and OnDayChange switches it on again, so that
 * entity's active state is the record of whether the box can be opened. ShowReward displays the
 * sprites that OnStart gathered from the same list.
 */
#include "game/progression/adverts/gift_box_system.h"

#include "engine/base/random.h"
#include "engine/render/effects/particle_system.h"
#include "game/core/audio/audio_manager.h"
#include "game/items/item_data.h"
#include "game/items/world/placed_object_storage.h"
#include "game/progression/adverts/tovanel_ads_manager.h"
#include "game/ui/rewards/reward_strips.h"

namespace quellora {

REGISTER_COMPONENT(GiftBoxSystem);

void GiftBoxSystem::Describe(Fields& fields) {
    fields.Required("giftBoxInteraction", giftBoxInteraction);
    fields.Required("spawnPos", spawnPos);
    fields.Required("unboxParticle", unboxParticle);
    fields.Required("rewardDisplay", rewardDisplay);
    fields.Required("rewards", rewards);
    fields.Operation("UnboxGift", &GiftBoxSystem::UnboxGift);
    fields.Operation("ShowReward", &GiftBoxSystem::ShowReward);
}

void GiftBoxSystem::OnStart() {
    // Gathered once, so a later change to the rewards would not show in the strip.
    for (const BuildItem* item : rewards) _rewardSprite.push_back(item->ItemSprite());
    giftBoxInteraction->SetActive(true);
}

void GiftBoxSystem::UnboxGift() {
    // No fail action is given, so an advert that is not loaded or is closed early leaves the box
    // ready for another try.
    TovanelAdsManager::Instance()->ShowRewarded(this, [this] { OnSuccessWatchAds(); });
}

void GiftBoxSystem::ShowReward() {
    if (!_rewardSprite.empty()) rewardDisplay->AnimOpen(_rewardSprite, false);
}

BuildItem* GiftBoxSystem::GetRandomReward() const { return Random().Pick(rewards); }

void GiftBoxSystem::OnSuccessWatchAds() {
    AudioManager::Instance()->PlaySFX("Claim Reward");
    Instantiate(GetRandomReward()->TemplateObject(), spawnPos->Position(), spawnPos->Rotation(),
                PlacedObjectStorage::Instance()->objectParent);
    giftBoxInteraction->SetActive(false);
    // The volume that would close the strip goes with the box.
    rewardDisplay->AnimClose();
    AudioManager::Instance()->PlaySFXAtPoint("Cardboard", Position());
    unboxParticle->Play();
}

} // namespace quellora
