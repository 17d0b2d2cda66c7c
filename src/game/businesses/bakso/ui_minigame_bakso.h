#pragma once

#include "engine/scene/component.h"
#include "game/businesses/bakso/bakso_ingredient.h"

#include <functional>

namespace quellora {

class AnimationOpenClose;
class Label;

/// One line of the minigame's list: lit once its ingredient is in, with a count for the one that goes in more often.
class BaksoIngredientIndicator final : public Component {
public:
    void Describe(Fields& fields) override;

    void SetActive(bool active);
    void IngredientAdded();
    void ResetIndicator();
    int IngredientCounter() const { return _counter; }
    /// Shown only above nothing.
    void SetIngredientCounter(int value);

    BaksoIngredient ingredient = BaksoIngredient::Undefined;
    bool canAddMultiple = false;

private:
    Ref<Entity> activeIcon;
    Ref<Entity> inactiveIcon;
    Ref<Label> counter;
    int _counter = 0;
};

/// The overlay of the bakso minigame: the ingredients' list and the Exit, Reset and Assemble buttons.
class UIMinigameBakso final : public Component {
public:
    void Describe(Fields& fields) override;

    /// `onUIShow` runs once it is open.
    void ShowUI(std::function<void()> onUIShow = {});
    void CloseUI();
    /// Every line unlit and at nothing; Assemble and Reset hidden.
    void ResetUI();
    void AddIngredient(BaksoIngredient ingredient);
    void DisableExitButton(bool value);
    void ShowResetButton(bool shown);
    void ShowAssembleButton(bool shown);

    BaksoIngredientIndicator* Indicator(BaksoIngredient ingredient) const;
    bool IsResetShown() const;
    bool IsAssembleShown() const;
    bool IsExitShown() const;

private:
    void OnCreate() override { ResetUI(); }

    Ref<Entity> UIObject;
    Ref<Entity> exitButton;
    Ref<Entity> resetButton;
    Ref<Entity> assembleButton;
    std::vector<Ref<BaksoIngredientIndicator>> ingredientIndicator;
    Ref<AnimationOpenClose> uiCanvas;
};

} // namespace quellora
