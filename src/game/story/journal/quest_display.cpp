/*
 * Turns quest data into what is seen on labels, icons and bars, so that different displays agree.
 * The functions keep no state of their own; the level test goes through LevelXPManager on each
 * call.
 */
#include "game/story/journal/quest_display.h"

#include "engine/ui/image.h"
#include "game/progression/level/level_xp_manager.h"
#include "game/story/quests/quest_manager.h"

namespace quellora {

void ShowObjectiveText(LanguageText& text, const QuestNPC& quest, const StoryTextColors& colors) {
    LanguageText::Substitutes substitutes = colors.Substitutes();
    // The names are in the tracker's item colour on every display, so that a card names them as the HUD does.
    const Color nameColor = QuestManager::Instance()->questHUDColors.item;
    // The names are built per language when asked for, from a quest held by reference, so the
    // quest must outlive the substitute. The tag is copied in because nameColor is a local.
    substitutes.emplace_back("{NAMA_ITEM}", [tag = StoryTextColors::Tag(nameColor), &quest](Language language) {
        return tag + quest.GetItemNamesString(language);
    });
    text.SetStringIDText(quest.questDescStringID, std::move(substitutes));
}

void ShowObjectiveIcons(const std::vector<Ref<Image>>& slots, const std::vector<Sprite>& icons) {
    for (size_t i = 0; i < slots.size(); ++i) {
        // The size test comes first and guards the index: with three slots and two icons, the
        // third slot is hidden.
        const bool hasIcon = i < icons.size() && icons[i];
        if (hasIcon) slots[i]->SetSprite(icons[i]);
        slots[i]->SetActive(hasIcon);
    }
}

void ShowQuestCount(Label& count, Image& bar, int current, int maximum) {
    count.SetText(fmt::format("{}/{}", current, maximum));
    // Without the cast, 2 of 3 would divide as integers and give 0. A maximum of 0 shows a full
    // bar instead of dividing by zero.
    bar.SetFillAmount(maximum > 0 ? static_cast<float>(current) / maximum : 1);
}

bool ShowLevelLock(Entity& cover, LanguageText& text, int minLevel) {
    const bool isLocked = !IsPlayerLevelMet(minLevel);
    cover.SetActive(isLocked);
    if (isLocked) text.SetStringIDText("questlog-level-locked", {{"{lvl}", std::to_string(minLevel)}});
    return isLocked;
}

bool IsPlayerLevelMet(int minLevel) { return LevelXPManager::Instance()->IsRequiredLevelMet(minLevel); }

} // namespace quellora
