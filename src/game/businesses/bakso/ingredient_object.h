#pragma once

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "game/businesses/bakso/bakso_ingredient.h"

namespace quellora {

class Animator;
class AnimationOpenClose;
class GerobakBakso;
class Label;
class Outline;
class ParticleSystem;

/// Something in the world that a click or a tap uses.
class IInteractable3DObject {
public:
    virtual void OnInteract() = 0;

protected:
    ~IInteractable3DObject() = default;
};

/// The stock number that floats over an ingredient of the cart.
class IngredientCounterCanvas final : public Component {
public:
    void Describe(Fields& fields) override;

    void ShowCanvas(bool enable);
    void UpdateCounter(int value);
    /// Above the top of the stock.
    void SetOverflow(bool overflow);

private:
    Ref<Label> counter;
    Ref<AnimationOpenClose> anim;
    Color normalColor = Color::White();
    Color overflowColor = Color::White();
};

/// An ingredient on the cart that the player clicks into the bowl.
class IngredientObject final : public Component, public IInteractable3DObject {
public:
    void Describe(Fields& fields) override;

    void OnInteract() override;
    void EnableInteraction(bool enable);

    /// For an ingredient that an animation puts in.
    void UseIngredient();
    void OnAnimate();
    void OnAnimateDone();
    void SetActiveParticle(bool active);

    BaksoIngredient ingredient = BaksoIngredient::Undefined;
    bool isMainIngredient = false;
    Ref<IngredientCounterCanvas> canvas;

private:
    /// The broth, or whatever the bowl wants first, comes before the rest.
    bool IsAllowedYet() const;

    Ref<Outline> outline;
    Ref<Animator> anim;
    Ref<ParticleSystem> particle;
    Ref<GerobakBakso> gerobak;
    bool _interactionEnable = false;
    bool _isAnimating = false;
};

/// Turns the click of the mouse, a finger or the gamepad's cursor into the use of what lies under it.
class MinigameBaksoInputManager final : public Component {
public:
    void Describe(Fields& fields) override;

    void OnClick(Vec2 screenPoint);

    bool EnableInput = false;

private:
    void OnUpdate() override;

    LayerMask raycastMask = LayerMask::All();
};

} // namespace quellora
