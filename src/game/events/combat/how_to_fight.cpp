#include "game/events/combat/how_to_fight.h"

#include "engine/platform/device_info.h"
#include "game/items/tools/baseball_bat.h"
#include "game/items/tools/tools_manager.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/player/input/input_manager.h"
#include "game/player/player_script.h"
#include "game/save/offline_data_manager.h"
#include "game/ui/localization/input_token.h"
#include "game/ui/notices/popup_text_manager.h"
#include "game/ui/notices/top_popup_notifier.h"

namespace quellora {
namespace {

/// Long enough to read while he squares up.
constexpr float kLessonSeconds = 9;

/// The buttons of the device in use for one action, or nothing.
std::string Glyph(std::string_view actionName) {
    const InputManager* input = InputManager::Instance();
    const InputAction* action = input ? input->inputActions->FindAction(actionName) : nullptr;
    const InputBinding* binding = action ? BindingInUse(*action) : nullptr;
    return binding ? GlyphOf(*binding) : std::string();
}

/// One flag for each device, kept with the slot.
std::string LessonFlag() {
    const std::string device = Service<DeviceInfo>().IsMobile() ? "touch" : InputManager::IsGamepad() ? "pad" : "mouse";
    return "fight-lesson-" + device;
}

} // namespace

void TellHowToFightOnce() {
    const auto* notices = PopupTextManager::Existing();
    OfflineDataManager* store = OfflineDataManager::Instance();
    if (!notices || !notices->topPopup || !store) return;
    const bool isTouch = Service<DeviceInfo>().IsMobile();
    const std::string flag = LessonFlag();
    auto& flags = store->slot.genericSavedStringList;
    if (std::ranges::find(flags, flag) != flags.end()) return;
    flags.push_back(flag);
    // Hands that hold the bat need only its swing and block; hands that hold anything else neither swing nor punch,
    // so the lesson first sends them to the bat, or, to one who has none yet, to the one that lies on the way and to
    // the bare hands. Hands that are free already punch as they are.
    const PlayerScript* player = PlayerScript::Existing();
    const Entity* held = player && player->pickupScript ? player->pickupScript->GetCurrHeldItem() : nullptr;
    const bool holdsTheBat = held && held->Get<BaseballBat>();
    ToolsManager* toolsManager = ToolsManager::Instance();
    const ToolsContainerClass* bat = toolsManager ? toolsManager->GetToolContainer(ToolTypeEnum::BaseballBat) : nullptr;
    const bool hasNoBat = bat && !bat->IsOwned();
    const char* how = "fight-lesson-how-with-bat";
    if (!holdsTheBat && held) how = hasNoBat ? "fight-lesson-how-without-bat" : "fight-lesson-how";
    if (!held) how = hasNoBat ? "fight-lesson-how-without-bat-bare-hands" : "fight-lesson-how-bare-hands";
    // The touch controls show their own buttons, whose pictures the text names: with the bat in hand its swing and
    // block buttons (the pictures that the bat gives them), with an empty hand the punch button.
    const std::string swing = !isTouch      ? Glyph("Fire")
                              : holdsTheBat ? "<icon=sports_cricket>"
                                            : "<icon=sports_cricket> <icon=sports_mma>";
    const std::string block = isTouch ? "<icon=shield>" : Glyph("Fire Alternative");
    const std::string tools = isTouch ? "<icon=handyman>" : Glyph("Tool Wheel");
    notices->topPopup->AddNotify({.textID = "fight-lesson",
                                  .SubtextID = how,
                                  .duration = kLessonSeconds,
                                  .substituteText = {{"{tools}", tools}, {"{swing}", swing}, {"{block}", block}},
                                  .type = PopUpType::Warning,
                                  // Taking the bat from the wheel, as it says, must not send it away unread.
                                  .isReadInPlay = true},
                                 true);
}

bool IsTellingHowToFight() {
    const auto* notices = PopupTextManager::Existing();
    return notices && notices->topPopup && notices->topPopup->Holds("fight-lesson");
}

void EndHowToFight() {
    const auto* notices = PopupTextManager::Existing();
    if (!notices || !notices->topPopup || !IsTellingHowToFight()) return;
    if (notices->topPopup->Withdraw("fight-lesson")) return;
    // It waited behind other news all through a fight won at once, unread: the next fight on this device tells it.
    if (OfflineDataManager* store = OfflineDataManager::Instance())
        std::erase(store->slot.genericSavedStringList, LessonFlag());
}

} // namespace quellora
