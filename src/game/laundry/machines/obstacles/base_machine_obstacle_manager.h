#pragma once

#include "engine/scene/component.h"

namespace quellora {

/// "Baju ketinggalan" are clothes left behind, and Bomby is the customer with the bomb.
enum class MachineObstacleType { BajuKetinggalan, Malfunction, CustomerStuck, CustomerBomby };
enum class FollowingObstacleType { ObstacleFlooding };

struct ObstacleChances {
    void Describe(Fields& fields);

    int tier = 0;
    /// Percent.
    float chances = 0;
};

/// An obstacle that is rolled for after every so many uses.
struct MachineObstacle {
    void Describe(Fields& fields);
    void AddUseCounter(int tier);

    MachineObstacleType Type{};
    /// The first entry of a tier counts, and a tier without one never rolls.
    std::vector<ObstacleChances> Chances;
    int useToTrigger = 1;
    Event<MachineObstacleType> onObstacleTrigger;
    int _useCounter = 0;
};

/// An obstacle that follows another after a delay.
struct FollowingObstacle {
    void Describe(Fields& fields);

    FollowingObstacleType type{};
    float durationToTrigger = 0;
    Event<> onTrigger;
    /// Seconds left while it stands by, else 0.
    float _timer = 0;
};

/// Counts a machine's uses towards its obstacles, and runs the delays of those that follow.
class BaseMachineObstacleManager : public Component {
public:
    void Describe(Fields& fields) override;

    void MachineUsed(int tier);
    virtual void OnTrigger(MachineObstacleType type) = 0;

    void AddFollowingObstacle(FollowingObstacleType type);
    void RemoveFollowingObstacle(FollowingObstacleType type);

    /// While one is in force, no other starts.
    bool HasActiveObstacle = false;

private:
    void OnUpdate() override;
    FollowingObstacle* GetFollowingObstacle(FollowingObstacleType type);

    std::vector<MachineObstacle> obstacleList;
    std::vector<FollowingObstacle> followingObstacles;
};

} // namespace quellora
