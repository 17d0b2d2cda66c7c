/*
 * Fills grids of slot buttons from the hand, the quest bag, the bag and the open chest. A grid
 * creates its buttons once and afterwards only points them at slots, counted from FirstSlot, which
 * lets the bag page through a long list with the same few buttons. An inventory event names one
 * slot and redraws just its button, while tab changes and sorting redraw the whole grid. The chest
 * list subscribes to the chest itself, and only when SubChestEvent is called.
 */
#include "game/items/screen/slot_lists.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/game_manager.h"
#include "game/items/inventory/inventory_manager.h"
#include "game/items/screen/slot_buttons.h"
#include "game/items/screen/ui_swap_item_slot.h"
#include "game/items/storage/chest.h"

namespace quellora {

REGISTER_COMPONENT(UIHandItemSlots);
REGISTER_COMPONENT(UIQuestBagItemSlots);
REGISTER_COMPONENT(UIChestItemSlots);
REGISTER_COMPONENT(InventoryTab);
REGISTER_COMPONENT(UIBagItemSlots);

void UIBaseListItemSlots::Describe(Fields& fields) {
    fields.Required("buttonTemplate", buttonTemplate);
    fields.Required("slotAmount", slotAmount);
    fields.Required("_itemsParent", _itemsParent);
}

void UIBaseListItemSlots::CreateButtons() {
    // Tops the grid up to slotAmount, so the first refresh creates the buttons and later ones
    // reuse them.
    while (std::ssize(listItemSlotButtons) < slotAmount) {
        BaseItemSlotButtonScript* button = Instantiate(buttonTemplate, _itemsParent.Get());
        listItemSlotButtons.emplace_back(button);
        button->GetEntity()->SetName(fmt::format("{} {}", buttonTemplate->Name(), listItemSlotButtons.size()));
    }
}

void UIBaseListItemSlots::RefreshItemSlotButtons(int specificSlot) {
    CreateButtons();
    const std::span<ItemDataRuntime> slots = listItemRuntime();
    for (int index = 0; index < slotAmount; ++index) {
        // With 20 buttons on the third page, for example, FirstSlot is 40 and the button at index
        // 5 shows slot 45. An event for slot 12 then matches no button and changes nothing.
        const int slot = FirstSlot() + index;
        if (specificSlot != kAllSlots && specificSlot != slot) continue;
        BaseItemSlotButtonScript& button = *listItemSlotButtons[index];
        const bool exists = slot < std::ssize(slots);
        button.SetActive(exists);
        button.SetItemSlotIndex(slot);
        // A button past the end of the list gets null data as well as being hidden, so it keeps no
        // picture from an earlier page.
        button.SetData(exists ? &slots[slot] : nullptr);
    }
}

void UIBaseListItemSlots::FollowInventory(InventoryTypeEnum type) {
    InventoryManager::ListEvents& events = InventoryManager::Instance()->EventsOf(type);
    for (auto* event : {&events.onItemAdded, &events.onItemDestroyed, &events.onItemMoved})
        event->Add(this, &UIBaseListItemSlots::OnListItemRuntimeUpdated);
    // The first fill goes through the virtual Initialize: the bag builds its tabs there, while the
    // hand and the quest bag just redraw.
    GameManager::WaitUntilInitialize(this, [this] { Initialize(); });
}

std::span<ItemDataRuntime> UIHandItemSlots::listItemRuntime() {
    return InventoryManager::Instance()->GetListInventory(InventoryTypeEnum::Hand);
}

std::span<ItemDataRuntime> UIQuestBagItemSlots::listItemRuntime() {
    return InventoryManager::Instance()->GetListInventory(InventoryTypeEnum::QuestBag);
}

void UIQuestBagItemSlots::SortItem(ItemSortTypeEnum type) {
    InventoryManager::Instance()->SortItem(InventoryTypeEnum::QuestBag, type, true, 0, SlotAmount());
    RefreshItemSlotButtons();
}

std::span<ItemDataRuntime> UIChestItemSlots::listItemRuntime() {
    Chest* chest = ChestSceneInstance::OpenedChest();
    if (!chest) return {};
    return chest->ListChestItem();
}

void UIChestItemSlots::SubChestEvent() {
    // Dropping the old subscription first keeps repeated openings from stacking handlers, and lets
    // the list move on to a different chest.
    UnsubChestEvent();
    followed = ChestSceneInstance::OpenedChest();
    if (!followed) return;
    for (Chest::SlotEvent* event : followed->SlotEvents())
        event->Add(this, [this](Chest&, int slot, ItemSourceChangeEnum) { RefreshItemSlotButtons(slot); });
}

void UIChestItemSlots::UnsubChestEvent() {
    // Uses the remembered chest, not the one open now, because the handlers sit on the former. A
    // second call finds null and does nothing.
    Chest* chest = std::exchange(followed, nullptr);
    if (!chest) return;
    for (Chest::SlotEvent* event : chest->SlotEvents()) event->Remove(this);
}

void InventoryTab::Describe(Fields& fields) {
    fields.Required("_button", _button);
    fields.Required("_textTMP", _textTMP);
    fields.Value("_selectedColor", _selectedColor);
    fields.Required("_btnImage", _btnImage);
}

void InventoryTab::SetInteract(bool state) {
    const Color white{1, 1, 1, 1};
    // Text and background trade colours: the current tab has coloured text on white, the others
    // white text on the colour.
    _textTMP->SetColor(state ? white : _selectedColor);
    _btnImage->SetColor(state ? _selectedColor : white);
}

void UIBagItemSlots::Describe(Fields& fields) {
    UIBaseListItemSlots::Describe(fields);
    fields.Required("_uiQuestBagItem", _uiQuestBagItem);
    fields.Required("questTab", questTab);
    fields.Required("_topTabTemplate", _topTabTemplate);
    fields.Required("_topTabParent", _topTabParent);
    fields.Operation("ChangeToQuestTab", &UIBagItemSlots::ChangeToQuestTab);
    fields.Operation("SortItem", &UIBagItemSlots::SortItem);
}

void UIBagItemSlots::OnStart() {
    FollowInventory(InventoryTypeEnum::GlobalBag);
    // A new slot count can change the number of pages, so the tabs are set up again, which also
    // returns the bag to its first page.
    InventoryManager::Instance()->EventsOf(InventoryTypeEnum::GlobalBag).onSlotAmountChanged.Add(this, [this] {
        Initialize();
    });
}

std::span<ItemDataRuntime> UIBagItemSlots::listItemRuntime() {
    return InventoryManager::Instance()->GetListInventory(InventoryTypeEnum::GlobalBag);
}

void UIBagItemSlots::Initialize() {
    // Rounds up so that a part-filled last page gets a tab: 45 slots at 20 a page give (45 + 19) /
    // 20 = 3. An empty list gives none. SlotAmount must be above zero.
    const int pages = (static_cast<int>(listItemRuntime().size()) + SlotAmount() - 1) / SlotAmount();
    _pooledTopTab.InitializePooledMono(pages, _topTabTemplate, _topTabParent, [this](int index, InventoryTab& tab) {
        tab._textTMP->SetText(fmt::format("{0}", index + 1));
        // A pooled tab may still carry the handler from an earlier run, and without the removal
        // one click would change the page several times.
        tab._button->onClick.Remove(this);
        tab._button->onClick.Add(this, [this, index] { ChangeTab(index); });
        tab.SetActive(true);
    });
    ChangeTab(0);
}

void UIBagItemSlots::ChangeTab(int index) {
    // A pending move remembers a button, not a slot, and the refresh below gives the same buttons
    // new indexes. Without the cancel, the move would go on with an item from the new page.
    if (index != _currTab) UISwapItemSlot::Instance()->CancelMove();
    _currTab = index;
    ShowGrid(false);
    RefreshItemSlotButtons();
}

void UIBagItemSlots::ChangeToQuestTab() { ShowGrid(true); }

void UIBagItemSlots::ShowGrid(bool isQuestBag) {
    // While the quest bag shows, no page tab is marked as current, but _currTab keeps the page to
    // come back to.
    for (int index = 0; index < _pooledTopTab.Count(); ++index)
        _pooledTopTab[index]->SetInteract(isQuestBag || index != _currTab);
    questTab->SetInteract(!isQuestBag);
    ItemsParent()->SetActive(!isQuestBag);
    _uiQuestBagItem->ItemsParent()->SetActive(isQuestBag);
}

void UIBagItemSlots::SortItem(ItemSortTypeEnum type) {
    UISwapItemSlot::Instance()->CancelMove();
    if (_uiQuestBagItem->ItemsParent()->IsActiveSelf()) {
        // The whole quest bag, where the list's own sorting takes only the slots that it shows.
        InventoryManager::Instance()->SortItem(InventoryTypeEnum::QuestBag, type);
        return _uiQuestBagItem->RefreshItemSlotButtons();
    }
    // Limits the sort to the page on show: with 20 buttons, the second page passes 20 and 40.
    InventoryManager::Instance()->SortItem(InventoryTypeEnum::GlobalBag, type, true, FirstSlot(),
                                           FirstSlot() + SlotAmount());
    RefreshItemSlotButtons();
}

} // namespace quellora
