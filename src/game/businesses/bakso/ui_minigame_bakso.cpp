/*
 * Shows the state of the bakso minigame: which ingredients are in, how many of the repeatable
 * ones, and which buttons are on offer. UIMinigameBakso finds the line for an ingredient and
 * passes the addition on to it, while the line keeps its own lit state and count. The overlay
 * decides nothing about the game; its buttons are shown and hidden by calls from outside, apart
 * from the resets and the opening done here.
 */
#include "game/businesses/bakso/ui_minigame_bakso.h"

#include "engine/ui/label.h"
#include "game/ui/animation/animation_open_close.h"

namespace quellora {

REGISTER_COMPONENT(BaksoIngredientIndicator);
REGISTER_COMPONENT(UIMinigameBakso);

void BaksoIngredientIndicator::Describe(Fields& fields) {
    fields.Required("ingredient", ingredient);
    fields.Value("canAddMultiple", canAddMultiple);
    fields.Required("activeIcon", activeIcon);
    fields.Required("inactiveIcon", inactiveIcon);
    fields.Value("counter", counter);
}

void BaksoIngredientIndicator::SetActive(bool active) {
    activeIcon->SetActive(active);
    inactiveIcon->SetActive(!active);
}

// An ingredient that goes in once just lights up and its count stays 0. With canAddMultiple, two
// additions leave the line lit with a count of 2.
void BaksoIngredientIndicator::IngredientAdded() {
    SetActive(true);
    if (canAddMultiple) SetIngredientCounter(_counter + 1);
}

void BaksoIngredientIndicator::ResetIndicator() {
    SetActive(false);
    SetIngredientCounter(0);
}

void BaksoIngredientIndicator::SetIngredientCounter(int value) {
    // Stored before the label is checked, so a line without a label still counts and
    // IngredientCounter stays right.
    _counter = value;
    if (!counter) return;
    counter->SetActive(value > 0);
    counter->SetText(std::to_string(value));
}

void UIMinigameBakso::Describe(Fields& fields) {
    fields.Required("UIObject", UIObject);
    fields.Required("exitButton", exitButton);
    fields.Required("resetButton", resetButton);
    fields.Required("assembleButton", assembleButton);
    fields.Required("ingredientIndicator", ingredientIndicator);
    fields.Required("uiCanvas", uiCanvas);
    fields.Operation("DisableExitButton", &UIMinigameBakso::DisableExitButton);
}

// The object is activated first so that there is something to animate. Exit is shown when the
// opening ends, before onUIShow runs, so a callback that hides Exit again has the last word.
void UIMinigameBakso::ShowUI(std::function<void()> onUIShow) {
    UIObject->SetActive(true);
    uiCanvas->AnimationOpen({}, {}, [this, onUIShow = std::move(onUIShow)] {
        DisableExitButton(false);
        if (onUIShow) onUIShow();
    });
}

void UIMinigameBakso::CloseUI() {
    // The object is switched off in the closing animation's callback; doing it at once would cut
    // the animation short.
    uiCanvas->AnimationClose({}, {}, [this] { UIObject->SetActive(false); });
}

// Also runs on creation, so the overlay starts out blank. Exit is left as it is.
void UIMinigameBakso::ResetUI() {
    for (const Ref<BaksoIngredientIndicator>& line : ingredientIndicator) {
        if (line) line->ResetIndicator();
    }
    ShowAssembleButton(false);
    ShowResetButton(false);
}

// The first line with this ingredient wins, and empty slots are skipped. Null means that the list
// has no line for it, which AddIngredient ignores.
BaksoIngredientIndicator* UIMinigameBakso::Indicator(BaksoIngredient ingredient) const {
    for (const Ref<BaksoIngredientIndicator>& line : ingredientIndicator) {
        if (line && line->ingredient == ingredient) return line;
    }
    return nullptr;
}

void UIMinigameBakso::AddIngredient(BaksoIngredient ingredient) {
    if (BaksoIngredientIndicator* line = Indicator(ingredient)) line->IngredientAdded();
}

// The flag is inverted: true hides the button and false shows it.
void UIMinigameBakso::DisableExitButton(bool value) { exitButton->SetActive(!value); }
void UIMinigameBakso::ShowResetButton(bool shown) { resetButton->SetActive(shown); }
void UIMinigameBakso::ShowAssembleButton(bool shown) { assembleButton->SetActive(shown); }
bool UIMinigameBakso::IsResetShown() const { return resetButton->IsActiveSelf(); }
bool UIMinigameBakso::IsAssembleShown() const { return assembleButton->IsActiveSelf(); }
bool UIMinigameBakso::IsExitShown() const { return exitButton->IsActiveSelf(); }

} // namespace quellora
