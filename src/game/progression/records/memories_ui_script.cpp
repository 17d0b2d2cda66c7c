/*
 * Shows an album of milestone pages and decides for each whether its milestone has been reached.
 * Opening the screen and turning a page both go through Turn, which moves the page number within
 * the list, sets the two buttons and fills in the page. IsReached answers from the current state
 * of the staff, upgrade, skill and rank managers.
 */
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/progression/skills/skill_manager.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/staff/staff_manager.h"
#include "game/ui/localization/language_library_manager.h"
#include "game/ui/localization/language_text.h"
#include "game/ui/screens/ui_screen.h"

namespace quellora {

// Each page of the album names one of these, and IsReached needs a case for each; a value without
// one stays locked.
enum class GameMemories {
    FirstEmployee,
    MiniShopOpened,
    SecondLaundryRoomUnlocked,
    DeliverySystemUnlocked,
    AllLaundryFeatures,
    VendingMachineUnlocked,
    PrintingMachineUnlocked,
    BaksoRestaurantOpened,
    AllSkillUnlocked,
    AllRoomUnlocked,
    AchieveHighestRank,
};

namespace {

// Not derived from the list of tiers, so it has to be changed by hand if the highest rank changes.
constexpr int kRankOfTheLastMemory = 7;

bool IsReached(GameMemories memory) {
    using Feature = LaundryFeatureIDEnum;
    // Bound before the switch, so the upgrade manager has to exist for every memory, even those
    // that ask another manager.
    LaundryUpgradeManager& upgrades = *LaundryUpgradeManager::Instance();
    switch (memory) {
    // The staff manager may be absent, and the memory then counts as not reached.
    case GameMemories::FirstEmployee: return StaffManager::Existing() && StaffManager::Existing()->IsAnyStaffUnlocked();
    case GameMemories::MiniShopOpened: return upgrades.IsFeatureUnlocked(Feature::MiniShop);
    case GameMemories::SecondLaundryRoomUnlocked: return upgrades.IsRoomUnlocked(LaundryRoomIDEnum::BigRoom);
    case GameMemories::DeliverySystemUnlocked: return upgrades.IsFeatureUnlocked(Feature::Delivery);
    case GameMemories::AllLaundryFeatures: return upgrades.IsAllFeaturesUnlocked();
    case GameMemories::VendingMachineUnlocked: return upgrades.IsFeatureUnlocked(Feature::VendingMachineSoda);
    case GameMemories::PrintingMachineUnlocked: return upgrades.IsFeatureUnlocked(Feature::PrintingBaju);
    case GameMemories::BaksoRestaurantOpened: return upgrades.IsFeatureUnlocked(Feature::GerobakBakso);
    case GameMemories::AllSkillUnlocked: return SkillManager::Instance()->IsAllSkillUnlocked();
    case GameMemories::AllRoomUnlocked: return upgrades.IsAllRoomsUnlocked();
    case GameMemories::AchieveHighestRank:
        return LaundryTierSystem::Instance()->IsLaundryTierAchieved(kRankOfTheLastMemory);
    }
    return false;
}

} // namespace

/// The album of milestones. Nothing is stored: a page is judged whenever it is shown.
class MemoriesUIScript final : public UIScreen {
public:
    void Describe(Fields& fields) override {
        UIScreen::Describe(fields);
        fields.Required("memoriesList", memoriesList);
        fields.Required("nextButton", nextButton);
        fields.Required("prevButton", prevButton);
        fields.Required("memoryImage", memoryImage);
        fields.Required("memoryDescription", memoryDescription);
        fields.Required("lockedCanvas", lockedCanvas);
        fields.Operation("Turn", &MemoriesUIScript::Turn);
    }

    void CheckContent() override {
        for (const MemoriesList& page : memoriesList) LanguageLibraryManager::CheckId(page.memoryStringID, *this);
    }

    void OpenMenu() override {
        UIScreen::OpenMenu();
        // A step of 0 keeps the page from the last visit but judges it anew, since its milestone
        // may have been reached in between.
        Turn(0);
    }

    void Turn(int pages) {
        const int lastPage = static_cast<int>(memoriesList.size()) - 1;
        // The list needs at least one page: with none, lastPage is -1 and clamp would get a lower
        // bound above its upper one. With 5 pages, a step of 1 from page 4 stays on 4 and switches
        // off the next button.
        _memoryPage = std::clamp(_memoryPage + pages, 0, lastPage);
        prevButton->SetInteractable(_memoryPage > 0);
        nextButton->SetInteractable(_memoryPage < lastPage);

        const MemoriesList& page = memoriesList[_memoryPage];
        // The picture and the text are set for a locked page too; only this canvas tells the two
        // states apart.
        lockedCanvas->SetActive(!IsReached(page.Memories));
        memoryImage->SetSprite(page.spritePath);
        memoryDescription->SetStringID(page.memoryStringID);
    }

private:
    struct MemoriesList {
        void Describe(Fields& fields) {
            fields.Required("Memories", Memories);
            fields.Required("spritePath", spritePath);
            fields.Value("memoryStringID", memoryStringID);
        }

        GameMemories Memories{};
        Sprite spritePath;
        std::string memoryStringID;
    };

    std::vector<MemoriesList> memoriesList;
    Ref<Button> nextButton;
    Ref<Button> prevButton;
    Ref<Image> memoryImage;
    Ref<LanguageText> memoryDescription;
    Ref<Entity> lockedCanvas;
    int _memoryPage = 0;
};

REGISTER_COMPONENT(MemoriesUIScript);

} // namespace quellora
