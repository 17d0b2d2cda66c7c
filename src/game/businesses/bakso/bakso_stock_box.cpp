/*
 * Labels a stock box with its ingredient's picture and keeps its open flag, which is saved as item
 * properties, in step with the animator.
 */
#include "game/businesses/bakso/bakso_stock_box.h"

#include "engine/animation/animator.h"
#include "engine/base/strings.h"
#include "game/items/item_data.h"
#include "game/phone/deliveries/delivery_crate.h"

namespace quellora {

REGISTER_COMPONENT(BaksoStockBox);

void BaksoStockBox::Describe(Fields& fields) {
    fields.Value("contentSprite", contentSprite);
    fields.Required("ingredientType", ingredientType);
    fields.Required("stockCount", stockCount);
    fields.Value("anim", anim);
    fields.Value("iconManager", iconManager);
}

void BaksoStockBox::OnCreate() {
    if (contentSprite && iconManager) iconManager->SetSprite(contentSprite->ItemSprite());
}

// Catches up a box that was marked open while it was inactive.
void BaksoStockBox::OnEnable() {
    if (_isBoxOpen) OpenBox();
}

void BaksoStockBox::OpenBox() {
    _isBoxOpen = true;
    if (anim) anim->SetBool("Open", true);
}

void BaksoStockBox::SetItemProperties(const std::string& text) {
    if (text.empty()) return;
    // Only the part before the first "|" counts, in any case: "true" and "TRUE|5" both mean open.
    _isBoxOpen = EqualsIgnoreCase(Split(text, "|").front(), "true");
    if (entity->IsActive()) OpenBox();
}

} // namespace quellora
