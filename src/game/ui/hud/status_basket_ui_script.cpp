/*
 * Turns a laundry basket's state and weight into what its status display shows. SetStatus spreads
 * one state over four step widgets and two outlines, and SetWeight picks one of three colours for
 * a set of graphics. The two share no fields, so they can be called in either order.
 */
#include "game/ui/hud/status_basket_ui_script.h"

#include "engine/ui/graphic.h"
#include "game/laundry/baskets/basket_properties.h"

namespace quellora {
namespace {

constexpr float kLightUpTo = 10;
constexpr float kMediumUpTo = 25;

} // namespace

REGISTER_COMPONENT(UIStatusParent);
REGISTER_COMPONENT(StatusBasketUIScript);

void UIStatusParent::Describe(Fields& fields) {
    fields.Required("unfinished", unfinished);
    fields.Required("finished", finished);
    fields.Value("disabled", disabled);
}

void UIStatusParent::SetFinish(bool isFinish) {
    unfinished->SetActive(!isFinish);
    finished->SetActive(isFinish);
}

void UIStatusParent::SetDisable(bool isDisable) {
    // Optional, unlike the other two entities, so a step without one ignores the call.
    if (disabled) disabled->SetActive(isDisable);
}

void StatusBasketUIScript::Describe(Fields& fields) {
    fields.Required("outlineBasketProgress", outlineBasketProgress);
    fields.Required("outlineBasketFinish", outlineBasketFinish);
    fields.Required("statusWashed", statusWashed);
    fields.Required("statusDried", statusDried);
    fields.Required("statusIroned", statusIroned);
    fields.Required("statusFolded", statusFolded);
    fields.Required("weightPanel", weightPanel);
    fields.Value("weightSprites", weightSprites);
    fields.Value("heavy", heavy);
    fields.Value("medium", medium);
    fields.Value("light", light);
    fields.Operation("SetStatus", &StatusBasketUIScript::SetStatus);
    fields.Operation("SetWeight", &StatusBasketUIScript::SetWeight);
}

void StatusBasketUIScript::SetStatus(LaundryBasketStateEnum state) {
    using enum LaundryBasketStateEnum;
    const bool isFolded = state == Folded || state == FoldedIroned;
    // These comparisons rely on the numeric order of the states: a step is done once the state
    // lies beyond the one named, so reordering the enum changes what is lit.
    statusWashed->SetFinish(state > Dirty);
    statusDried->SetFinish(state > Washed);
    statusIroned->SetFinish(state > Folded);
    // Folded itself disables the ironing step, while a state above it finishes that step.
    statusIroned->SetDisable(state == Folded);
    statusFolded->SetFinish(isFolded);
    outlineBasketFinish->SetActive(isFolded);
    outlineBasketProgress->SetActive(!isFolded);
}

void StatusBasketUIScript::SetWeight(float weight) {
    weightPanel->SetActive(weight != 0);
    const float size = std::abs(weight);
    // The sign is ignored and both bounds are inclusive: 10 gives light, 25 medium and -30 heavy.
    const Color color = size <= kLightUpTo ? light : size <= kMediumUpTo ? medium : heavy;
    for (Graphic* sprite : weightSprites) sprite->SetColor(color);
}

} // namespace quellora
