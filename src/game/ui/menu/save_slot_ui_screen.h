/*
 * Declares the slot screen and its cards, which refer to each other: the screen holds the cards in
 * slot order, and each card keeps the screen that filled it, to report clicks to.
 */
#pragma once

#include "engine/scene/component.h"
#include "game/ui/screens/open_close_pop_up.h"

namespace quellora {

class Label;
class LanguageText;
class LevelXpData;
class SaveSlotUiScreen;
struct SlotSummary;

/// One slot's card.
class SaveSlotUiGrid final : public Component {
public:
    void Describe(Fields& fields) override;

    // Must run before the card can be clicked, because it sets the screen and the index that the
    // click uses.
    void Init(int slotIdx, SaveSlotUiScreen* screen, const SlotSummary& summary, int level);

private:
    Ref<Entity> statPanel;
    Ref<Entity> emptyPanel;
    Ref<Entity> selectedPanel;
    Ref<Label> slotText;
    Ref<LanguageText> dayText;
    Ref<LanguageText> levelText;
    Ref<LanguageText> rankText;
    Ref<Label> moneyText;
    Ref<Label> timestampText;

    int slotIndex = 0;
    Ref<SaveSlotUiScreen> uiScreen;
};

/// Shows what each slot holds, and switches to the one that is clicked.
class SaveSlotUiScreen final : public OpenClosePopUp {
public:
    void Describe(Fields& fields) override;

    void OpenMenu() override;
    void BackBtnPressed() override { CloseMenu(); }
    void SwitchSaveSlot(int slot);

private:
    // A card's position here is its slot index, so reordering the list changes which slot each
    // card stands for.
    std::vector<Ref<SaveSlotUiGrid>> saveSlotUiGrids;
    Ref<LevelXpData> levelData;
};

} // namespace quellora
