#pragma once

#include "engine/scene/component.h"
#include "game/core/enum_flags.h"

namespace quellora {

enum class EntityEnum {
    PlayerSpawnPedRadius = 1,
    Trash = 2,
    Sell = 4,
    BasketBall = 8,
    CanOpenDoor = 16,
    SleepArea = 32,
    WashingMachineArea = 64,
    DryingMachineArea = 128,
    AutoWashingMachineArea = 256,
    WrinkledSpot = 512,
    CustomerBomby = 1024,
};
template <>
inline constexpr int kEnumLimit<EntityEnum> = 1025;
template <>
struct Codec<EntityEnum> : FlagsCodec<EntityEnum> {};

/// Marks its entity as any number of things that other code looks for.
class EntityEnumFlag final : public Component {
public:
    void Describe(Fields& fields) override;

    /// False for no entity, and for one without this component.
    static bool Has(const Entity* subject, EntityEnum flag);

private:
    EntityEnum _entityEnum{};
};

} // namespace quellora
