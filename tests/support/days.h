#pragma once

#include "support/shopkeeper.h"

#include <functional>

namespace quellora {

class PlaytestGame;

/// Plays one day after another, and checks after each that nothing was lost, made up or left behind: the wallet has
/// changed by what the books say, the day left no objects, and a save made after a restart is the one made before.
class Days {
public:
    explicit Days(PlaytestGame& playtest);

    void Play(int baskets, bool paysBills);
    /// Saves from the pause panel, starts again from the splash screen and saves once more: the two must agree.
    void Restart();
    /// Of play, over all the restarts.
    float Minutes() const;

    Shopkeeper keeper;
    /// Each morning after the crates, and each evening before the shopping. What they pay goes into `keeper.spent`.
    std::function<void()> morning = [] {};
    std::function<void()> evening = [] {};
    /// Of the wishes so far.
    int machinesBought = 0;

private:
    PlaytestGame& game;
    ShopWork work;
    float minutesOfEarlierRuns = 0;
};

} // namespace quellora
