#pragma once

#include "support/game_test.h"
#include "support/shop_work.h"

namespace quellora {

/// A new game, played with nothing but input from `player.device`.
/// The environment's QUELLORA_PICTURES names a folder for a screenshot of every moment.
class Journey : public GameTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static const std::string& Tracked();
    static float Money();
    /// The tracker shows that quest in words that contain `objective`, and a marker leads there if it has a place.
    void ExpectStep(std::string_view quest, std::string_view objective);
    /// Onto the town's spot for its kind.
    void PlaceMachine(const Entity& machine);

    /// From the splash screen to free play: the morning of day 2, with a second washer on order.
    void PlayTheTutorial();
    /// The same up to the banker's word that sends the player to the PC.
    void PlayTheTutorialUpToThePc();

    // Its stages, in order.
    void StartFromTheSplash();
    void MeetTheBanker();
    void SetUpTheMachines();
    void TakeTheFirstBasket();
    void WashTheFirstBasket();
    void ReturnTheFirstBasket();
    void EndTheFirstDay();
    void ClaimTheReward();
    void ReportToTheBanker();
    void LearnThePc();
    /// The end of that lesson.
    void VisitThePickUpArea();

    /// The shop open on day 2: every customer served until closing time, then the report into the third morning.
    void PlayTheSecondDay();

    ShopWork work{player};
};

} // namespace quellora
