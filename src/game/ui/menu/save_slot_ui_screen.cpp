/*
 * Fills the slot cards each time the screen opens and passes a click on to the menu. OpenMenu
 * reads a summary for each slot and gives it to that slot's card; a clicked card calls back with
 * its index, and MainMenuManager does the actual change.
 */
#include "game/ui/menu/save_slot_ui_screen.h"

#include "game/progression/level/level_xp_data.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/save/offline_data_manager.h"
#include "game/ui/localization/language_text.h"
#include "game/ui/localization/text_format.h"
#include "game/ui/menu/main_menu_manager.h"

namespace quellora {

REGISTER_COMPONENT(SaveSlotUiGrid);
REGISTER_COMPONENT(SaveSlotUiScreen);

void SaveSlotUiGrid::Describe(Fields& fields) {
    fields.Required("statPanel", statPanel);
    fields.Required("emptyPanel", emptyPanel);
    fields.Required("selectedPanel", selectedPanel);
    fields.Required("slotText", slotText);
    fields.Required("dayText", dayText);
    fields.Required("levelText", levelText);
    fields.Required("rankText", rankText);
    fields.Required("moneyText", moneyText);
    fields.Required("timestampText", timestampText);
    fields.Operation("OnClick", [this] { uiScreen->SwitchSaveSlot(slotIndex); });
}

void SaveSlotUiGrid::Init(int slotIdx, SaveSlotUiScreen* screen, const SlotSummary& summary, int level) {
    slotIndex = slotIdx;
    uiScreen = screen;
    // A slot with no days counts as empty, so exactly one of the two panels shows. The texts below
    // are filled in either way.
    statPanel->SetActive(summary.days != 0);
    emptyPanel->SetActive(summary.days == 0);
    // Slots count from 0 in the code and from 1 on the card.
    slotText->SetText(std::to_string(slotIdx + 1));
    dayText->SetStringIDText("day-only-text", {}, "", fmt::format(" {}", summary.days));
    levelText->SetStringIDText("level", {}, "", fmt::format(" {}", level));
    // A rank beyond the last, of a later version or of damage, as the game plays it.
    const int rank = std::min(summary.rankIndex, LaundryTierSystem::LastPlayedRank());
    // Ranks count from 0, so index 4 reads as 5. The sum is made in long long, so it cannot
    // overflow even for the largest int.
    rankText->SetStringIDText("challenge-rank-header", {{"{value}", std::to_string(rank + 1LL)}});
    moneyText->SetText("$" + TextFormat::CurrencyDigit(summary.money));
    timestampText->SetText(summary.timeStamp);
    selectedPanel->SetActive(slotIdx == OfflineDataManager::Instance()->global.currUsedSlot);
}

void SaveSlotUiScreen::Describe(Fields& fields) {
    OpenClosePopUp::Describe(fields);
    fields.Required("saveSlotUiGrids", saveSlotUiGrids);
    fields.Required("levelData", levelData);
}

void SaveSlotUiScreen::OpenMenu() {
    OpenClosePopUp::OpenMenu();
    // The number of cards sets how many slots are offered. The summaries are read again at each
    // opening, so the cards do not keep old figures.
    for (int slot = 0; slot < std::ssize(saveSlotUiGrids); ++slot) {
        const SlotSummary summary = OfflineDataManager::GetPlayerData(slot);
        // The level is worked out from the total XP here, as the summary is only asked for XP.
        saveSlotUiGrids[slot]->Init(slot, this, summary, levelData->CalculateCurrLevel(summary.totalXP));
    }
}

void SaveSlotUiScreen::SwitchSaveSlot(int slot) {
    // For the current slot the manager returns at once, and the click just closes the screen.
    MainMenuManager::Instance()->SwitchSaveSlot(slot);
    CloseMenu();
}

} // namespace quellora
