#pragma once

#include "engine/ui/sprite.h"
#include "game/core/money_type.h"
#include "game/ui/localization/language_text.h"
#include "game/ui/notices/pop_up_type.h"

// The usual ways of telling the player something. In a scene without notices they show nothing.
namespace quellora {

/// A banner at the top for three seconds: `ShowNotice("popup-sold", {{"{value}", price}})`.
/// It is dropped while the HUD is hidden.
void ShowNotice(std::string textID, LanguageText::Substitutes substitutes = {}, PopUpType type = PopUpType::Default);
/// Shows over an open screen too.
void ShowForcedNotice(std::string textID, LanguageText::Substitutes substitutes = {},
                      PopUpType type = PopUpType::Default);
/// The same, for news of one of several things at once, such as bought boxes: told after one of the same text that
/// tells of another, rather than dropped beside it.
void ShowForcedNoticeInTurn(std::string textID, LanguageText::Substitutes substitutes = {});
// The same two with the failure sound.
void ShowRefusal(std::string textID, LanguageText::Substitutes substitutes = {});
void ShowForcedRefusal(std::string textID, LanguageText::Substitutes substitutes = {});

// A standing notice at the left edge, which stays until it has been lowered as often as raised, or cleared.
void RaiseCondition(PermanentNotifyID id);
void LowerCondition(PermanentNotifyID id);
void ClearCondition(PermanentNotifyID id);

/// A line that slides in at the left for a moment, with the notification sound.
void ShowLeftPopupText(std::string textID, LanguageText::Substitutes substitutes = {});

// A rising icon for something gained.
void ShowObtained(const Sprite& itemIcon, float amount = -1);
void ShowObtained(MoneyType currency, float amount);

} // namespace quellora
