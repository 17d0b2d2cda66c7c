#pragma once

#include "game/story/chapters/base_story_scene_instance.h"

namespace quellora {

class BuildItem;

/// Chapter 0, the shop's first day. Gameplay reports each step that it teaches:
///
///     if (auto* tutorial = QuestTutorialSceneInstance::IfStepOpen("Story0-6")) tutorial->DoneWasherProgressQ6();
class QuestTutorialSceneInstance final : public BaseStorySceneInstance {
public:
    static constexpr std::array<std::string_view, 16> kQuestIDs = {
        "Story0-1", "Story0-2", "Story0-3",  "Story0-4",  "Story0-4.5", "Story0-5",  "Story0-6",  "Story0-7",
        "Story0-8", "Story0-9", "Story0-10", "Story0-11", "Story0-12",  "Story0-13", "Story0-14", "Story0-15"};

    /// The chapter, if the tutorial is running and that quest is not claimed yet. A step that is reported without
    /// this test repeats its effects.
    static QuestTutorialSceneInstance* IfStepOpen(std::string_view questID);
    /// Nothing that is placed can be lifted in the tutorial, but for a machine that cannot work where it stands.
    static bool KeepsInPlace(const Entity& placedItem);

    void Describe(Fields& fields) override;
    void InitializeStory(std::string questID) override;
    void SetIsInTutorial(bool value);

    void Q1SpawnCrate();
    void OpenCrateProgressQ2();
    /// Counts a washer or a dryer that stands on its floor, in one of the two ways below.
    void ItemPlaced(const Entity& item);
    /// A machine was placed while a crate is still shut.
    void PlaceWasherDryerBeforeQ3() { ++washerDryerPlacedBeforeQ3; }
    void PlaceWasherDryerProgressQ3();
    /// While machines wait to be carried in, the step's marker stands over the nearest one whenever the hands are
    /// empty, and over the mint tiles while one is carried.
    void PointAtWhatIsLeftToCarry();
    void SetPosIndicatorWasherDryerQ6Q7();
    void OpenLaundryProgressQ4();
    void CustPlaceDirtyLaundryProgressQ4_5();
    void TakeDirtyLaundryProgressQ5();
    void DoneWasherProgressQ6();
    void DoneDryerProgressQ7();
    void DoneIroningProgressQ8();
    void DoneFoldingProgressQ9();
    void PlaceShelfProgressQ10();
    void CustArriveProgressQ11();
    void GiveCustLaundryProgressQ12();
    void ReadReportProgressQ13();
    void ClaimRewardProgressQ14();
    void DoneQ15();

private:
    void CompleteStep(const std::string& questID);
    /// The crates are bodies that the player shoves on the way past, so the marker keeps to a shut one.
    void OnUpdate() override;

    std::vector<Ref<BuildItem>> Q2CrateItems;
    Ref<Entity> indicatorWasherQ6;
    Ref<Entity> indicatorDryerQ7;
    Ref<Entity> indicatorCustQ12;
    int washerDryerPlacedBeforeQ3 = 0;
    /// Where the mint tiles' marker stands in the scene.
    std::optional<Vec3> machineFloor;
};

/// The three steps that follow the first day: the PC, an order, and its crates.
class QuestTutorialPcSceneInstance final : public BaseStorySceneInstance {
public:
    /// The chapter, if that quest is not claimed yet.
    static QuestTutorialPcSceneInstance* IfStepOpen(std::string_view questID);

    void Describe(Fields& fields) override;

    void OpenPcProgressQ1() { StartAndAutoCompleteQuest("tutorial-pc-1"); }
    /// Once for each unit ordered.
    void BuyItemsProgressQ2() { CountTowards("tutorial-pc-2"); }
    void EnterTriggerPickUpArea();
};

} // namespace quellora
