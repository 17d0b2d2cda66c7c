#include "game/retail/minishop/shop_restock_box.h"

#include "engine/animation/animator.h"
#include "engine/base/fields.h"
#include "engine/base/strings.h"
#include "engine/scene/entity.h"
#include "engine/timing/clock.h"
#include "game/items/item_data.h"
#include "game/phone/deliveries/delivery_crate.h"
#include "game/retail/minishop/shelf_row.h"

namespace quellora {

REGISTER_COMPONENT(ShopRestockBox);

void ShopRestockBox::Describe(Fields& fields) {
    InteractablePickableWithAnimRaycastBaseClass::Describe(fields);
    fields.Value("content", content);
    fields.Value("itemContentRoot", itemContentRoot);
    fields.Value("itemContent", itemContent);
    fields.Value("iconManager", iconManager);
}

void ShopRestockBox::OnStart() {
    if (iconManager && content) iconManager->SetSprite(content->ItemSprite());
}

void ShopRestockBox::OnEnable() {
    InteractablePickableWithAnimRaycastBaseClass::OnEnable();
    if (_isBoxOpen) OpenBox();
}

int ShopRestockBox::contentAmount() const { return itemContentRoot ? itemContentRoot->ChildCount() : 0; }

void ShopRestockBox::Interact() {
    if (aim.canOnlyStartInteractWhenLookingAtTarget && !CanInteract()) return;
    isInteracting = true;
    _hasPressedThisFrame = true;
    CheckRaycastAndInteract();
    pressInteracting = true;
    _timer = _updateInterval;
}

void ShopRestockBox::ReleaseInteract() {
    if (_hasPressedThisFrame) return;
    pressInteracting = false;
    isInteracting = false;
    _timer = 0;
}

void ShopRestockBox::OnUpdate() {
    InteractablePickableWithAnimRaycastBaseClass::OnUpdate();
    if (!pressInteracting || _timer <= 0) return;
    _timer -= Time().Delta();
    if (_timer > 0) return;
    _timer = _updateInterval;
    CheckRaycastAndInteract();
}

void ShopRestockBox::CheckRaycastAndInteract() {
    auto* row = dynamic_cast<ShelfRowInteract*>(aim.TargetOf(aim.Cast()));
    if (!row || _IsBoxEmpty() || !row->shelfRow || row->shelfRow->IsStocking()) return;
    row->Interacted(content, GetObjectToStore());
}

Entity* ShopRestockBox::GetObjectToStore() {
    if (_IsBoxEmpty()) return nullptr;
    Entity* unit = itemContentRoot->Children().front();
    std::erase_if(itemContent, [unit](const Ref<Entity>& held) { return held.Get() == unit; });
    return unit;
}

void ShopRestockBox::OpenBox() {
    _isBoxOpen = true;
    if (anim) anim->SetBool("Open", true);
}

std::string ShopRestockBox::GetItemProperties() {
    return fmt::format("{}|{}|{}", _IsBoxEmpty() ? "TRUE" : "FALSE", _isBoxOpen ? "TRUE" : "FALSE", contentAmount());
}

void ShopRestockBox::SetItemProperties(const std::string& text) {
    const std::vector<std::string> fields = Split(text, "|");
    if (text.empty() || fields.size() < 3) return;
    const auto flag = [](std::string field) -> std::optional<bool> {
        field = ToLower(field);
        if (field == "true") return true;
        if (field == "false") return false;
        return std::nullopt;
    };
    const std::optional<bool> empty = flag(fields[0]);
    const std::optional<bool> open = flag(fields[1]);
    const std::optional<int> parsed = ParseInt(fields[2]);
    if (!empty || !open || !parsed) return;
    // A count below none is none.
    const int count = std::max(*parsed, 0);
    _isBoxOpen = *open;
    if (itemContentRoot) {
        std::vector<Entity*> units = itemContentRoot->Children();
        const int remove = *empty ? static_cast<int>(units.size()) : static_cast<int>(units.size()) - count;
        for (int i = 0; i < remove && i < static_cast<int>(units.size()); ++i) {
            std::erase_if(itemContent, [unit = units[i]](const Ref<Entity>& held) { return held.Get() == unit; });
            units[i]->SetParent(nullptr, true);
            units[i]->Destroy();
        }
    }
    if (GetEntity()->IsActive()) OpenBox();
}

} // namespace quellora
