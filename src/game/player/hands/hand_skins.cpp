/*
 * Loads the hand model that fits the saved gender, type and skin colour, and puts it in place of
 * the one before. On start, HandModelLoader reads the save slot and spawns the model
 * asynchronously; when it arrives, the subclass connects it, the old hand is removed and the new
 * one is painted. The hands in play take over visibility, tools and animator from the old hand,
 * while those in a cut-scene get their own layers and clips. PlayerHandMotorTemplateTimeline loads
 * nothing and only paints a fixed model.
 */
#include "game/player/hands/hand_skins.h"

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/collections.h"
#include "game/core/game_manager.h"
#include "game/player/controller/player.h"
#include "game/player/controller/player_movement.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/player/player_script.h"
#include "game/save/offline_data_manager.h"

namespace quellora {

// HandModelLoader is not registered because it is abstract; content uses its subclasses.
REGISTER_COMPONENT(PlayerHandSkin);
REGISTER_COMPONENT(PlayerHandChangeSystem);
REGISTER_COMPONENT(PlayerHandTemplateForTimeline);
REGISTER_COMPONENT(PlayerHandMotorTemplateTimeline);

void SkinColor::Describe(Fields& fields) {
    fields.Value("colorID", colorID);
    fields.Required("color", color);
}

void PlayerHandSkin::Describe(Fields& fields) {
    fields.Required("skin", skin);
    fields.Value("CloverBracelet", CloverBracelet);
    fields.Value("FightingBracelet", FightingBracelet);
    fields.Operation("isUsingFightingBracelet", &PlayerHandSkin::IsUsingFightingBracelet);
    fields.Operation("isUsingCloverBracelete", &PlayerHandSkin::IsUsingCloverBracelete);
}

void PlayerHandSkin::OnStart() {
    // With a GameManager the bracelets keep whatever state they already have. Only a scene without
    // one switches both off here.
    if (GameManager::HasInstance()) return;
    IsUsingFightingBracelet(false);
    IsUsingCloverBracelete(false);
}

void PlayerHandSkin::ChangeSkinColor(Material* mat) {
    // Replaces one material slot, so the other materials on the mesh stay as they are.
    if (mat) skin->SetMaterial(mat, skinMaterialIdx);
}

void PlayerHandSkin::ChangeSkinColor(const std::vector<SkinColor>& skins, int skinID) {
    // Matches by id and not by position: with ids 3 and 7 in the list, skinID 7 gives the second
    // entry and skinID 1 gives none.
    if (const SkinColor* found = FindBy(skins, &SkinColor::colorID, skinID)) ChangeSkinColor(found->color);
}

void PlayerHandSkin::IsUsingFightingBracelet(bool value) {
    if (FightingBracelet) FightingBracelet->SetActive(value);
}

void PlayerHandSkin::IsUsingCloverBracelete(bool value) {
    if (CloverBracelet) CloverBracelet->SetActive(value);
}

void HandModelLoader::Describe(Fields& fields) {
    fields.Value("defaultHandSkin", currSpawnedHand);
    fields.Required("handModelRoot", handModelRoot);
    fields.Required("maleHandTemplates", maleHandTemplates);
    fields.Required("femaleHandTemplates", femaleHandTemplates);
    fields.Required("skinMaterial", skinMaterial);
    fields.Operation("LoadCurrentHandSkin", &HandModelLoader::LoadCurrentHandSkin);
}

void HandModelLoader::OnStart() {
    // Without a GameManager there is no initialization to wait for, so the model is loaded at
    // once.
    if (!GameManager::HasInstance()) return LoadCurrentHandSkin();
    GameManager::WaitUntilInitialize(this, [this] { LoadCurrentHandSkin(); });
}

void HandModelLoader::LoadCurrentHandSkin() {
    const PlayerData_Storage_Per_Slot& slot = OfflineDataManager::Instance()->slot;
    SetHandModel(slot.gender, slot.handTypeIdx, slot.skinColorIdx);
}

// Every gender other than 0 uses the female list. With three models, type 2 gives the last, while
// 5 or -1 falls back to index 0. The chosen list must not be empty, or at() throws.
Entity* HandModelLoader::GetHandModel(int gender, int type) const {
    const std::vector<Ref<Entity>>& models = gender == 0 ? maleHandTemplates : femaleHandTemplates;
    return models.at(type >= 0 && type < std::ssize(models) ? type : 0);
}

void HandModelLoader::SetHandModel(int gender, int type, int skinColor) {
    // The order in here matters. OnHandLoaded still needs the old hand, so DespawnModel follows
    // it, and SetSkinColor paints currSpawnedHand, so it has to come after the assignment. Each
    // arrival removes the hand before it, so two loads close together still leave just one.
    InstantiateAsync(this, GetHandModel(gender, type), {}, {}, [this, skinColor](Entity* hand) {
        hand->SetParent(handModelRoot, false);
        OnHandLoaded(*hand);
        DespawnModel();
        currSpawnedHand = hand;
        SetSkinColor(skinColor);
    });
}

void HandModelLoader::SetSkinColor(int skinID) {
    if (currSpawnedHand) currSpawnedHand->Get<PlayerHandSkin>()->ChangeSkinColor(skinMaterial, skinID);
}

void HandModelLoader::ApplySavedSkin(PlayerHandSkin& hands) const {
    hands.ChangeSkinColor(skinMaterial, OfflineDataManager::Instance()->slot.skinColorIdx);
}

void HandModelLoader::DespawnModel() {
    if (Entity* hand = std::exchange(currSpawnedHand, nullptr)) {
        // Hidden first, so that it is not seen beside the new hand even if destruction takes
        // effect later.
        hand->SetActive(false);
        hand->Destroy();
    }
}

void PlayerHandChangeSystem::OnHandLoaded(Entity& hand) {
    PlayerScript& player = *PlayerScript::Instance();
    // Reads the visibility of the old hand, so it must run before mainPlayerHand is replaced.
    hand.SetActive(player.mainPlayerHand->IsActiveSelf());
    // The tools hang from the old hand, and would go with it.
    player.pickupScript->objectParentOnHandModel->SetParent(hand.FindDescendant("Grip"), false);
    player.mainPlayerHand = &hand;
    // Both references have to move to the new animator, since the old one goes with its hand.
    // ShowGrip, for one, reaches the hand through mainPlayerHandAnimator.
    player.playerMovementScript->controller->handAnimator = player.mainPlayerHandAnimator = hand.Get<Animator>();
}

void PlayerHandTemplateForTimeline::Describe(Fields& fields) {
    HandModelLoader::Describe(fields);
    fields.Value("overrideAnimIdle", overrideAnimIdle);
    fields.Value("overrideAnim1", overrideAnim1);
    fields.Value("overrideAnim2", overrideAnim2);
    fields.Value("overrideAnim3", overrideAnim3);
    fields.Operation("PlayAnim", &PlayerHandTemplateForTimeline::PlayAnim);
}

void PlayerHandTemplateForTimeline::OnHandLoaded(Entity& hand) {
    // The hand and the parts right under it; deeper ones keep their layers.
    hand.SetLayer(0);
    for (Entity* part : hand.Children()) part->SetLayer(0);
    // A model without an animator is allowed; PlayAnim then does nothing.
    _handAnimator = hand.GetInChildren<Animator>();
    if (_handAnimator) OverrideHandAnimation(*_handAnimator);
}

// The strings are the keys by which the animator finds the clips to replace, so they must match
// the clip names exactly.
void PlayerHandTemplateForTimeline::OverrideHandAnimation(Animator& animator) const {
    animator.OverrideClip("Game_engine|Tangan_Idle", overrideAnimIdle);
    animator.OverrideClip("Hand Timeline Anim 1", overrideAnim1);
    animator.OverrideClip("Hand Timeline Anim 2", overrideAnim2);
    animator.OverrideClip("Hand Timeline Anim 3", overrideAnim3);
}

void PlayerHandTemplateForTimeline::PlayAnim(int anim) {
    constexpr std::array kTriggers{"playAnim1", "playAnim2", "playAnim3"};
    // Turns the number from 1 to 3 into an index: 2 fires kTriggers[1], "playAnim2". Other
    // numbers, and calls before the model has arrived, are ignored.
    if (_handAnimator && anim >= 1 && anim <= std::ssize(kTriggers)) _handAnimator->SetTrigger(kTriggers[anim - 1]);
}

void PlayerHandMotorTemplateTimeline::Describe(Fields& fields) {
    fields.Required("skinModel", skinModel);
    fields.Required("skinMaterial", skinMaterial);
}

// The model is already part of the scene, so it can be painted without waiting for a load.
void PlayerHandMotorTemplateTimeline::OnStart() { SetSkinColor(OfflineDataManager::Instance()->slot.skinColorIdx); }

} // namespace quellora
