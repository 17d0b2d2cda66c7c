#pragma once

#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"

#include <vector>

namespace quellora {

class BossBaseClass;
class BuildItem;

/// One fight of a chain: a boss, hidden until his first fight, and the mark on the floor that starts it.
struct ChainFight {
    void Describe(Fields& fields);

    /// Enabled, he initialises and attacks; after a reset he waits at his start until the mark is stepped on again.
    Ref<BossBaseClass> boss;
    Ref<Entity> startMark;
};

/// Fights that are fought one after the other: a fight opens when the one before it is won, and a fight is started
/// from its mark. The player's death resets the boss, who waits at his start for the next try. What is won is saved.
class BossFightChain final : public Component {
public:
    /// The fights won, kept in the slot by this id.
    static constexpr const char* WON_FIGHTS_ID = "boss-fight-chain-won";

    void Describe(Fields& fields) override;

    /// The open fight starts, unless one is under way or all are won.
    void StartFight();
    /// Wired to each boss's death: the fight under way is won and the next one opens.
    void FightWon();
    /// `foodPerFight` of `food` beside what is in hand, once for each try at the open fight.
    void TakeFood();

    int FightsWon() const { return won; }
    /// The fight under way, or -1.
    int FightUnderWay() const { return underWay ? won : -1; }

    std::vector<ChainFight> fights;
    /// Shown for `endScreenDuration` when the last fight is won.
    Ref<Entity> endScreen;
    float endScreenDuration = 4;
    /// Raised once the end screen is gone.
    Event<> onChainComplete;
    Ref<BuildItem> food;
    int foodPerFight = 2;
    /// Shown while there is food to take.
    Ref<Entity> foodPile;

private:
    void OnStart() override;
    void OnDestroy() override;
    void PlayerDied();
    /// Each mark is shown while its fight is open and not under way, and the player is up; the food while it is
    /// there to take.
    void ShowMarks();
    static bool PlayerIsDown();
    void ListenToPlayerDeath(bool listening);
    void ShowEndScreen();

    int won = 0;
    bool underWay = false;
    /// The fight whose food is taken, or -1.
    int foodTakenFor = -1;
    struct Start {
        Vec3 position{};
        Quat rotation{};
    };
    /// Where each boss stands before his first fight, and after each reset.
    std::vector<Start> starts;
};

} // namespace quellora
