#pragma once

#include "game/story/chapters/base_story_scene_instance.h"

#include <algorithm>
#include <array>

namespace quellora {

class BuildItem;

namespace detail {

/// A string literal passed as a template argument.
template <std::size_t N>
struct NameLiteral {
    constexpr NameLiteral(const char (&literal)[N]) { std::copy_n(literal, N, text); }
    char text[N]{};
};

/// `Before` + the step's number + `After`, made when the program is built: the names of fields and operations are
/// kept, not copied.
template <NameLiteral Before, int Step, NameLiteral After>
struct StepName {
    static_assert(Step >= 0 && Step < 100, "a chapter's steps are numbered below 100");
    static constexpr std::array<char, sizeof(Before.text) + sizeof(After.text) + 1> text = [] {
        std::array<char, sizeof(Before.text) + sizeof(After.text) + 1> joined{};
        auto at = std::ranges::copy(std::string_view(Before.text), joined.begin()).out;
        if (Step >= 10) *at++ = static_cast<char>('0' + Step / 10);
        *at++ = static_cast<char>('0' + Step % 10);
        std::ranges::copy(std::string_view(After.text), at);
        return joined;
    }();
    static constexpr std::string_view name{text.data()};
};

} // namespace detail

/// What the side stories share: timeline steps named by their number, and putting back a reward item that the player
/// has lost.
class SideStorySceneInstance : public BaseStorySceneInstance {
protected:
    /// Timeline step `Step` as the scene sees it: the template "timelineQ<Step>", the event
    /// "OnQ<Step>CutsceneFinished", and the operations "StartTimelineQ<Step>" and "TimelineQ<Step>" + `Finished`, which
    /// end at its signal.
    template <int Step, detail::NameLiteral Finished = "Finished">
    void DescribeTimelineStep(Fields& fields, Ref<Entity>& timeline, Event<>& onFinished) {
        fields.Value(detail::StepName<"timelineQ", Step, "">::name, timeline);
        fields.Value(detail::StepName<"OnQ", Step, "CutsceneFinished">::name, onFinished);
        fields.Operation(detail::StepName<"StartTimelineQ", Step, "">::name,
                         [this, &timeline, &onFinished] { StartTimeline(timeline, onFinished); });
        fields.Operation(detail::StepName<"TimelineQ", Step, Finished>::name,
                         [this, &onFinished] { FinishTimeline(onFinished); });
    }

    /// Once in a game, and only once the placed items are known: gives the reward item back unless it is kept
    /// somewhere. A full bag puts this off to the next time.
    void CheckRewardOnce(const Ref<BuildItem>& questRewardToCheck, std::string flag);
};

/// Which basket a story's character leaves, and the quests that give it out and take it back.
struct StoryBasket {
    int number;
    std::string_view givingQuestID;
    std::string_view handBackQuestID;
};

/// A story whose character leaves a laundry basket of its own number to be washed and brought back folded.
class BasketStorySceneInstance : public SideStorySceneInstance {
public:
    void Describe(Fields& fields) override;

    /// A dirty basket of the story's number, at the spot.
    void OnSpawnLaundryBasket();
    /// Once a day: spawns it again while the giving quest is done and the hand-back one is not.
    void RespawnLaundryBasketNextDay();
    /// What the character's hand-over passes. A folded basket of the number finishes the hand-back quest and leaves the
    /// hand; other baskets are turned down with a notice.
    virtual void OnCheckingLaundryState(Entity* given);

protected:
    explicit BasketStorySceneInstance(StoryBasket basket) : basket(basket) {}

private:
    const StoryBasket basket;
    Ref<Entity> basketSpawnPos;
    Ref<BuildItem> basketToSpawn;
};

} // namespace quellora
