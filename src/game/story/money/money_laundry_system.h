#pragma once

#include "game/core/money_type.h"
#include "game/core/scene_instance.h"
#include "game/story/money/money_bag.h"

namespace quellora {

class BuildItem;
class GenericAreaBoundaryScript;
class MoneyStack;
class ParticleSystem;

/// Drops the day's money bags in its area, and the stack of clean money once they are all delivered.
class MoneyBagSawpner final : public Component {
public:
    void Describe(Fields& fields) override;

    /// The old bags and any stack go, and a new set of bags is dropped.
    void OnDayChange();
    void CleanAllSpawnedMoney();
    void SpawnMoneyStack();
    /// One bag fewer to deliver.
    void RemoveMoneyBag() { --_spawnedMoneyCount; }
    /// Forgets the stack, which removes itself.
    void RemoveMoneyStack() { _spawnedMoneyStack = nullptr; }

    /// Bags still to deliver today.
    int SpawnedMoneyBag() const { return _spawnedMoneyCount; }
    const std::vector<Ref<MoneyBag>>& SpawnedBags() const { return _spawnedMoneyBag; }
    MoneyStack* SpawnedStack() const { return _spawnedMoneyStack.Get(); }

private:
    Ref<BuildItem> moneyBag;
    Ref<Entity> moneyStackPrefab;
    int minMoneySpawn = 2;
    int maxMoneySpawn = 4;
    Ref<GenericAreaBoundaryScript> spawnArea;
    Ref<Entity> moneyStackSpawnPos;

    Ref<MoneyStack> _spawnedMoneyStack;
    std::vector<Ref<MoneyBag>> _spawnedMoneyBag;
    int _spawnedMoneyCount = 0;
};

/// How many machines break down: from x to below y.
struct MachinePenalty {
    int x = 1;
    int y = 3;

    void Describe(Fields& fields);
};

/// The daily duty of the laundering story: a fresh set of bags every day, and machines broken for a day skipped or a
/// bag left in a mailbox of another colour.
class MoneyLaundrySystem final : public SceneInstance<MoneyLaundrySystem> {
public:
    static constexpr std::string_view HAS_DONE_MONEY_LAUNDERING_TODAY = "has-done-money-laundering-today";
    static constexpr std::string_view HAS_TAKE_MONEY_STACK_TODAY = "has-take-money-stack-today";
    static constexpr std::string_view kFinishCounterKey = "money-laundering-quest-done";
    static constexpr int kDaysToFinishDuty = 6;

    void Describe(Fields& fields) override;

    /// Before the day's save.
    void OnDayChange();
    /// A mailbox took a bag; the bag itself is not looked at.
    void MoneyDelivered(MoneyBag* bag, bool isCorrect);
    bool CanSpawnMoneyStack() const;
    void MoneyStackTaken();

    MoneyBagSawpner* Spawner() const { return moneyBagSpawner.Get(); }
    bool IsFinsihLaundering = false;
    bool HasWrongDelivery = false;
    int FinishCounter() const { return _moneyLaunderingFinishCounter; }

private:
    void OnStart() override;
    void Initialize();
    static void BreakMachines(const MachinePenalty& penalty);

    Ref<MoneyBagSawpner> moneyBagSpawner;
    /// While the duty is still a quest.
    MachinePenalty randomQuestPenalty{1, 3};
    /// Once the duty is the player's own.
    MachinePenalty randomDefaultPenalty{1, 2};
    int _moneyLaunderingFinishCounter = -1;
};

/// Where bags of one colour are delivered.
class MoneyBagMailbox final : public Component {
public:
    void Describe(Fields& fields) override;
    /// What the mailbox's hand-over passes.
    void OnMoneyGiven(Entity* given);

private:
    MailboxColorCode colorCode = MailboxColorCode::Green;
};

/// The day's pay, taken once.
class MoneyStack final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnInteract();
    void DespawnMoneyStack();

private:
    MoneyType moneyType = MoneyType::Lp;
    bool useFixedValue = false;
    float moneyValue = 0;
    float minMoneyValue = 0;
    float maxMoneyValue = 0;
    Ref<ParticleSystem> interactFX;
    Ref<Entity> visual;
    float _despawnDelay = 1;
};

} // namespace quellora
