/*
 * Turns a held press into repeated stocking, hands out units and restores the box from saved text.
 * Interact acts once and starts the timer, OnUpdate repeats the action, and ReleaseInteract stops
 * it. The amount is the number of children under itemContentRoot, not the size of itemContent.
 */
#include "game/retail/products/stock_box.h"

#include "engine/animation/animator.h"
#include "engine/base/fields.h"
#include "engine/scene/entity.h"
#include "engine/timing/clock.h"
#include "game/items/item_data.h"
#include "game/phone/deliveries/delivery_crate.h"
#include "game/retail/products/stock_box_properties.h"

namespace quellora {

void StockBox::Describe(Fields& fields) {
    InteractablePickableWithAnimRaycastBaseClass::Describe(fields);
    fields.Value("content", content);
    fields.Value("itemContentRoot", itemContentRoot);
    fields.Value("itemContent", itemContent);
    fields.Value("iconManager", iconManager);
}

void StockBox::ShowContentIcon() {
    if (iconManager && content) iconManager->SetSprite(content->ItemSprite());
}

void StockBox::OnEnable() {
    InteractablePickableWithAnimRaycastBaseClass::OnEnable();
    // Gives the animator its open flag again, also for a box whose state was restored while
    // inactive.
    if (_isBoxOpen) OpenBox();
}

int StockBox::contentAmount() const { return itemContentRoot ? itemContentRoot->ChildCount() : 0; }

void StockBox::Interact() {
    if (aim.canOnlyStartInteractWhenLookingAtTarget && !CanInteract()) return;
    isInteracting = true;
    _hasPressedThisFrame = true;
    CheckRaycastAndInteract();
    pressInteracting = true;
    _timer = _updateInterval;
}

void StockBox::ReleaseInteract() {
    // A release in the same frame as the press is ignored; OnLateUpdate clears the flag.
    if (_hasPressedThisFrame) return;
    pressInteracting = false;
    isInteracting = false;
    _timer = 0;
}

void StockBox::OnUpdate() {
    InteractablePickableWithAnimRaycastBaseClass::OnUpdate();
    if (!pressInteracting || _timer <= 0) return;
    _timer -= Time().Delta();
    if (_timer > 0) return;
    // Restarts at the full interval, so one long frame of 1.2 seconds stocks once, not twice.
    _timer = _updateInterval;
    CheckRaycastAndInteract();
}

Entity* StockBox::GetObjectToStore() {
    if (_IsBoxEmpty()) return nullptr;
    Entity* unit = itemContentRoot->Children().front();
    // Leaves the list now but still counts as a child, so a second call before it is moved returns
    // the same unit.
    std::erase_if(itemContent, [unit](const Ref<Entity>& held) { return held.Get() == unit; });
    return unit;
}

void StockBox::OpenBox() {
    _isBoxOpen = true;
    if (anim) anim->SetBool("Open", true);
}

std::string StockBox::GetItemProperties() {
    return WriteStockBoxProperties(_IsBoxEmpty(), _isBoxOpen, contentAmount());
}

void StockBox::SetItemProperties(const std::string& text) {
    const std::optional<StockBoxProperties> properties = ReadStockBoxProperties(text);
    // Text that cannot be read leaves the box as it is.
    if (!properties) return;
    _isBoxOpen = properties->isOpen;
    if (itemContentRoot) KeepStockItems(*itemContentRoot, itemContent, *properties);
    if (GetEntity()->IsActive()) OpenBox();
}

} // namespace quellora
