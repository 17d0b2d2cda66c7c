#include "game/retail/vending/vending_stock_box.h"

#include "engine/animation/animator.h"
#include "engine/base/fields.h"
#include "engine/scene/entity.h"
#include "engine/timing/clock.h"
#include "game/items/item_data.h"
#include "game/phone/deliveries/delivery_crate.h"
#include "game/retail/products/stock_box_properties.h"
#include "game/retail/vending/vending_machine.h"

namespace quellora {

REGISTER_COMPONENT(VendingMachineStockBox);

void VendingMachineStockBox::Describe(Fields& fields) {
    InteractablePickableWithAnimRaycastBaseClass::Describe(fields);
    fields.Value("content", content);
    fields.Value("type", type);
    fields.Value("itemContentRoot", itemContentRoot);
    fields.Value("itemContent", itemContent);
    fields.Value("iconManager", iconManager);
}

void VendingMachineStockBox::OnCreate() {
    InteractablePickableWithAnimRaycastBaseClass::OnCreate();
    if (iconManager && content) iconManager->SetSprite(content->ItemSprite());
}

void VendingMachineStockBox::OnEnable() {
    InteractablePickableWithAnimRaycastBaseClass::OnEnable();
    if (_isBoxOpen) OpenBox();
}

int VendingMachineStockBox::contentAmount() const { return itemContentRoot ? itemContentRoot->ChildCount() : 0; }

void VendingMachineStockBox::Interact() {
    if (aim.canOnlyStartInteractWhenLookingAtTarget && !CanInteract()) return;
    isInteracting = true;
    _hasPressedThisFrame = true;
    CheckRaycastAndInteract();
    pressInteracting = true;
    _timer = _updateInterval;
}

void VendingMachineStockBox::ReleaseInteract() {
    if (_hasPressedThisFrame) return;
    pressInteracting = false;
    isInteracting = false;
    _timer = 0;
}

void VendingMachineStockBox::OnUpdate() {
    InteractablePickableWithAnimRaycastBaseClass::OnUpdate();
    if (!pressInteracting || _timer <= 0) return;
    _timer -= Time().Delta();
    if (_timer > 0) return;
    _timer = _updateInterval;
    CheckRaycastAndInteract();
}

void VendingMachineStockBox::CheckRaycastAndInteract() {
    auto* target = dynamic_cast<VendingMachineRowInteract*>(aim.TargetOf(aim.Cast()));
    if (!target || _IsBoxEmpty()) return;
    if (!target->machineRow || target->machineRow->IsStocking()) return;
    target->Interacted(content, GetObjectToStore(), type);
}

Entity* VendingMachineStockBox::GetObjectToStore() {
    if (_IsBoxEmpty()) return nullptr;
    Entity* item = itemContentRoot->Children().front();
    std::erase_if(itemContent, [item](const Ref<Entity>& held) { return held.Get() == item; });
    return item;
}

void VendingMachineStockBox::OpenBox() {
    _isBoxOpen = true;
    if (anim) anim->SetBool("Open", true);
}

std::string VendingMachineStockBox::GetItemProperties() {
    return WriteStockBoxProperties(_IsBoxEmpty(), _isBoxOpen, contentAmount());
}

void VendingMachineStockBox::SetItemProperties(const std::string& text) {
    const std::optional<StockBoxProperties> properties = ReadStockBoxProperties(text);
    if (!properties) return;
    _isBoxOpen = properties->isOpen;
    if (itemContentRoot) KeepStockItems(*itemContentRoot, itemContent, *properties);
    if (GetEntity()->IsActive()) OpenBox();
}

} // namespace quellora
