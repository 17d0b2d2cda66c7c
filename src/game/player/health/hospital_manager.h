#pragma once

#include "game/core/scene_instance.h"

namespace quellora {

/// Where a player who has died wakes up. A scene without one sends them to a scene that has one.
class HospitalManager final : public SceneInstance<HospitalManager> {
public:
    void Describe(Fields& fields) override { fields.Value("spawnPosition", spawnPosition); }
    void SpawnPlayer() const;

private:
    Ref<Entity> spawnPosition;
};

} // namespace quellora
