#pragma once

#include "engine/ui/sprite.h"
#include "game/ui/localization/language_text.h"

// What the tracker, the cards and the journal show alike.
namespace quellora {

class Image;
struct QuestNPC;
struct StoryTextColors;

/// The quest's objective, with its words in those colours and its items' names filled in.
void ShowObjectiveText(LanguageText& text, const QuestNPC& quest, const StoryTextColors& colors);
/// Slots without an icon are hidden.
void ShowObjectiveIcons(const std::vector<Ref<Image>>& slots, const std::vector<Sprite>& icons);
/// "2/3", and the bar to match.
void ShowQuestCount(Label& count, Image& bar, int current, int maximum);
/// Covers what the player's level is too low for, and answers whether it is.
bool ShowLevelLock(Entity& cover, LanguageText& text, int minLevel);
bool IsPlayerLevelMet(int minLevel);

} // namespace quellora
