/*
 * Shows one newspaper page and keeps the choice for the rest of the game day. Opening the screen
 * looks for an entry such as "dailyNewspaper-3" in the save slot's daily strings and shows that
 * page, or draws one and stores it. DayNightManager clears that list when a new day starts, so the
 * next opening draws again.
 */
#include "game/core/clock/daily_newspaper_ui_screen.h"

#include "engine/base/random.h"
#include "engine/base/strings.h"
#include "game/player/interaction/trigger_event_base_class.h"
#include "game/progression/adverts/tovanel_ads_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/ui/screens/game_ui_screens_manager.h"

namespace quellora {

namespace {
constexpr std::string_view kPageFlag = "dailyNewspaper";
} // namespace

class TriggerInteractionNewspaper final : public TriggerEventBaseClass {
    void OnExecute() override { GameUIScreensManager::Instance()->OpenNewspaperScreen(); }
};

REGISTER_COMPONENT(DailyNewspaperUIScreen);
REGISTER_COMPONENT(TriggerInteractionNewspaper);

void DailyNewspaperUIScreen::Describe(Fields& fields) {
    UIScreen::Describe(fields);
    fields.Required("pages", pages);
    fields.Operation("SelectRandomNewspaper", &DailyNewspaperUIScreen::SelectRandomNewspaper);
    fields.Operation("SetPage", &DailyNewspaperUIScreen::SetPage);
}

void DailyNewspaperUIScreen::OpenMenu() {
    UIScreen::OpenMenu();
    Init();
}

void DailyNewspaperUIScreen::CloseUI() {
    UIScreen::CloseUI();
    TovanelAdsManager::Instance()->ShowBanner();
}

void DailyNewspaperUIScreen::Init() {
    std::vector<std::string>& flags = OfflineDataManager::Instance()->slot.dailyStringList;
    const auto flag =
        std::ranges::find_if(flags, [](const std::string& text) { return text.find(kPageFlag) != text.npos; });
    if (flag != flags.end()) {
        const std::vector<std::string> parts = Split(*flag, "-");
        const std::optional<int> page = parts.size() > 1 ? ParseInt(parts[1]) : std::nullopt;
        // The stored index may no longer fit, for instance 5 when there are only 4 pages. Such an
        // entry, or one without a number, is erased before a new draw, since the search above
        // takes the first match and would keep finding it.
        if (page && *page < std::ssize(pages)) return SetPage(*page);
        flags.erase(flag);
    }
    SelectRandomNewspaper();
}

void DailyNewspaperUIScreen::SelectRandomNewspaper() {
    const int page = Random().Index(pages);
    SetPage(page);
    OfflineDataManager::Instance()->slot.dailyStringList.push_back(fmt::format("{}-{}", kPageFlag, page));
}

void DailyNewspaperUIScreen::SetPage(int idx) {
    // Only the matching page is left active; an index outside the list hides them all.
    for (int page = 0; page < std::ssize(pages); ++page) pages[page]->SetActive(page == idx);
}

} // namespace quellora
