/*
 * Lets the player sleep until the next phase of the day begins. A use is refused with a notice
 * during the tutorial or where no sleep area is found; otherwise the clock is set while the screen
 * is dark, and quests and sleep listeners hear of it a few frames later. The operation
 * SleepDaySkipToNight enters at Sleep directly, so it skips both checks and announces nothing.
 */
#include "engine/physics/queries.h"
#include "game/core/clock/day_night_manager.h"
#include "game/core/entity_enum_flag.h"
#include "game/core/game_manager.h"
#include "game/player/interaction/trigger_event_base_class.h"
#include "game/player/player_holds.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/notices/notices.h"
#include "game/ui/windows/ui_utility_manager.h"

namespace quellora {

/// A bed: skips the rest of the day, or of the night, behind a fade.
class OnTriggerInteractSleep final : public TriggerEventBaseClass {
public:
    void Describe(Fields& fields) override {
        TriggerEventBaseClass::Describe(fields);
        fields.Value("raycastLayerMask", raycastLayerMask);
        // The hour is read when the operation runs, not when it is registered.
        fields.Operation("SleepDaySkipToNight",
                         [this] { Sleep(DayNightManager::Instance()->nightStartsDayEnds, false); });
    }

private:
    /// Hours by which the clock is set past the start of the next phase, to be safely inside it.
    static constexpr float kPastTheHour = 0.01f;

    void OnExecute() override {
        if (QuestManager::InTutorial()) return ShowNotice("finish-tutorial-first");
        if (!CheckRaycastAreaTidur()) return;
        const DayNightManager* clock = DayNightManager::Instance();
        // With a day that starts at 6, sleeping at night sets the clock to 6.01.
        Sleep(clock->IsNight() ? clock->dayStartsNightEnds : clock->nightStartsDayEnds, true);
    }

    bool CheckRaycastAreaTidur() const {
        // The ray starts above the bed's position and follows the bed's own downward direction, so
        // it tilts with the bed. The hit it returns must itself carry the SleepArea flag.
        const auto hit = Raycast(Position() + kUp, -entity->Up(), 10, raycastLayerMask);
        if (hit && EntityEnumFlag::Has(hit->GetEntity(), EntityEnum::SleepArea)) return true;
        ShowNotice("cant-sleep-here");
        return false;
    }

    void Sleep(float wakingHour, bool countsForQuests) {
        // Released again in onFadeOutDone, so the player stays held for the whole transition.
        HoldPlayerStill(true);
        // Runs after Sleep has returned, hence the captures by value.
        const auto onDark = [bed = Ref<OnTriggerInteractSleep>(this), wakingHour, countsForQuests] {
            DayNightManager::Instance()->timeOfDay = wakingHour + kPastTheHour;
            if (countsForQuests) bed->StartRoutine(AnnounceSleep());
        };
        UIUtilityManager::Instance()->FadeTransition(
            {.onFadeInDone = onDark, .onFadeOutDone = [] { HoldPlayerStill(false); }, .fadeInDur = 1, .fadeOutDur = 1});
    }

    static Routine AnnounceSleep() {
        // The clock's own events come first.
        for (int frame = 0; frame < 3; ++frame) co_await EndOfFrame();
        if (auto* quests = QuestManager::Existing()) quests->CompleteCurrentSleepQuests();
        GameManager::Instance()->OnPlayerSleep.Invoke();
    }

    LayerMask raycastLayerMask;
};

REGISTER_COMPONENT(OnTriggerInteractSleep);

} // namespace quellora
