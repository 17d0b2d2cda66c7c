/*
 * Carries a press on the screen through to an ingredient of the cart. While input is enabled, the
 * press becomes a ray from the main camera, and the interactable it hits is told to act. The
 * ingredient checks the bowl's state, asks the cart to take stock, then shows what is left on its
 * canvas. Animated ingredients take a second path: the start locks the ingredient and hides its
 * number, and OnAnimateDone takes the stock and unlocks it, so every start needs that call before
 * the ingredient can animate again.
 */
#include "game/businesses/bakso/ingredient_object.h"

#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/queries.h"
#include "engine/render/camera.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/outline.h"
#include "engine/ui/label.h"
#include "game/businesses/bakso/gerobak_bakso.h"
#include "game/businesses/bakso/mangkok_bakso.h"
#include "game/player/input/gamepad_virtual_mouse.h"
#include "game/player/input/input_manager.h"
#include "game/ui/animation/animation_open_close.h"

namespace quellora {

REGISTER_COMPONENT(IngredientCounterCanvas);
REGISTER_COMPONENT(IngredientObject);
REGISTER_COMPONENT(MinigameBaksoInputManager);

void IngredientCounterCanvas::Describe(Fields& fields) {
    fields.Required("counter", counter);
    fields.Value("anim", anim);
    fields.Value("normalColor", normalColor);
    fields.Value("overflowColor", overflowColor);
}

void IngredientCounterCanvas::ShowCanvas(bool enable) {
    // Without an animation the canvas switches at once; with one, closing only starts the
    // animation and leaves the entity active here.
    if (!anim) return SetActive(enable);
    if (enable) {
        SetActive(true);
        anim->AnimationOpen();
    } else {
        anim->AnimationClose();
    }
}

void IngredientCounterCanvas::UpdateCounter(int value) { counter->SetText(std::to_string(value)); }

void IngredientCounterCanvas::SetOverflow(bool overflow) { counter->SetColor(overflow ? overflowColor : normalColor); }

void IngredientObject::Describe(Fields& fields) {
    fields.Required("ingredient", ingredient);
    fields.Value("isMainIngredient", isMainIngredient);
    fields.Value("outline", outline);
    fields.Value("anim", anim);
    fields.Value("particle", particle);
    fields.Required("gerobak", gerobak);
    fields.Value("canvas", canvas);
    fields.Operation("UseIngredient", &IngredientObject::UseIngredient);
    fields.Operation("OnAnimateDone", &IngredientObject::OnAnimateDone);
    fields.Operation("SetActiveParticle", &IngredientObject::SetActiveParticle);
}

// In an empty bowl that wants broth first, broth passes and sambal is refused; once the broth is
// in, both pass.
bool IngredientObject::IsAllowedYet() const {
    const MangkokBakso* bowl = gerobak->Bowl();
    return ingredient == bowl->mandatoryIngredient || bowl->IsMandatoryIngredientAdded();
}

void IngredientObject::OnInteract() {
    if (!_interactionEnable || !IsAllowedYet()) return;
    gerobak->TakeStock(ingredient);
    // Looked up after the stock is taken, so the canvas shows the new number. An ingredient
    // without a container leaves it unchanged.
    const BaksoIngredientContainer* container = gerobak->GetIngredient(ingredient);
    if (canvas && container) canvas->UpdateCounter(container->currentStock);
}

void IngredientObject::EnableInteraction(bool enable) {
    _interactionEnable = enable;
    if (outline) outline->FadeOutline(enable);
}

void IngredientObject::UseIngredient() {
    if (!gerobak || !IsAllowedYet()) return;
    // Sambal passes this test even when marked main, since HasIngredient answers false for it.
    if (isMainIngredient && gerobak->Bowl()->HasIngredient(ingredient)) return;
    if (!_isAnimating) OnAnimate();
}

void IngredientObject::OnAnimate() {
    _isAnimating = true;
    EnableInteraction(false);
    if (canvas) canvas->ShowCanvas(false);
}

void IngredientObject::OnAnimateDone() {
    _isAnimating = false;
    // Unlocked before the cart takes the stock, so that if TakeStock switches this ingredient's
    // interaction, its choice stands.
    EnableInteraction(true);
    gerobak->TakeStock(ingredient);
    if (!canvas) return;
    canvas->ShowCanvas(true);
    if (const BaksoIngredientContainer* container = gerobak->GetIngredient(ingredient))
        canvas->UpdateCounter(container->currentStock);
}

void IngredientObject::SetActiveParticle(bool active) {
    if (!particle) return;
    active ? particle->Play() : particle->Stop();
}

void MinigameBaksoInputManager::Describe(Fields& fields) { fields.Value("raycastMask", raycastMask); }

void MinigameBaksoInputManager::OnUpdate() {
    if (!EnableInput) return;
    if (InputManager::IsGamepad()) {
        const InputManager* input = InputManager::Instance();
        const GamepadVirtualMouse* cursor = GamepadVirtualMouse::Existing();
        if (input && cursor && input->virtualMouseClickAction->WasPressedThisFrame()) OnClick(cursor->CursorPosition());
        return;
    }
    // A finger counts as the mouse.
    for (const Pointer& pointer : Service<Input>().Pointers()) {
        // The virtual mouse belongs to the gamepad branch above. Returning after the first press
        // means two fingers landing in one frame use one ingredient.
        if (pointer.id == Pointer::kVirtualMouse || !pointer.pressed) continue;
        OnClick(pointer.position);
        return;
    }
}

void MinigameBaksoInputManager::OnClick(Vec2 screenPoint) {
    const Camera* view = Camera::Main();
    if (!view) return;
    const auto hit = Raycast(view->ScreenPointToRay(screenPoint), kUnlimited, raycastMask);
    if (!hit || !hit->collider) return;
    // Looks on the collider's own entity, so the interactable has to sit beside its collider.
    if (auto* target = hit->collider->GetEntity()->Get<IInteractable3DObject>()) target->OnInteract();
}

} // namespace quellora
