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
}

void DailyNewspaperUIScreen::OpenMenu() {
    UIScreen::OpenMenu();
    const int today = PageOfTheDay();
    for (int page = 0; page < std::ssize(pages); ++page) pages[page]->SetActive(page == today);
}

void DailyNewspaperUIScreen::CloseUI() {
    UIScreen::CloseUI();
    TovanelAdsManager::Instance()->ShowBanner();
}

int DailyNewspaperUIScreen::PageOfTheDay() const {
    std::vector<std::string>& flags = OfflineDataManager::Instance()->slot.dailyStringList;
    const auto flag =
        std::ranges::find_if(flags, [](const std::string& text) { return text.find(kPageFlag) != text.npos; });
    if (flag != flags.end()) {
        const std::vector<std::string> parts = Split(*flag, "-");
        const std::optional<int> page = parts.size() > 1 ? ParseInt(parts[1]) : std::nullopt;
        if (page && *page < std::ssize(pages)) return *page;
        flags.erase(flag);
    }
    const int page = Random().Index(pages);
    flags.push_back(fmt::format("{}-{}", kPageFlag, page));
    return page;
}

} // namespace quellora
