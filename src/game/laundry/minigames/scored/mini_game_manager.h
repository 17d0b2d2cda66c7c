#pragma once

#include "game/core/scene_instance.h"
#include "game/laundry/minigames/scored/base_mini_game.h"

namespace quellora {

class TargetInteractPickableMinigame;
struct GymStation;

/// Forwards a starter's set-up calls to the scored minigames of the active kind.
/// The table minigames have a registry of their own, MinigameManager.
class MiniGameManager final : public SceneInstance<MiniGameManager> {
public:
    void Describe(Fields& fields) override;

    const std::vector<Ref<BaseMiniGame>>& MiniGames() const { return miniGameList; }
    void SetType(MiniGameType type) { miniGameType = type; }

    void Call();
    void SetEvent(const MiniGameCallbacks& callbacks);
    void SetMaxScore(int score);
    void SetValueScore(float score);
    void SetSpeed(float speed);
    void SetTimer(float timer);
    void SetWrenchEnvironment(const TargetInteractPickableMinigame& target);
    void SetGymEnvironment(const GymStation& station);

    MiniGameType miniGameType{};

private:
    template <class T = BaseMiniGame>
    std::vector<T*> OfActiveKind() const {
        std::vector<T*> found;
        for (BaseMiniGame* game : miniGameList) {
            T* match = dynamic_cast<T*>(game);
            if (match && game->miniGameType == miniGameType) found.push_back(match);
        }
        return found;
    }

    std::vector<Ref<BaseMiniGame>> miniGameList;
};

} // namespace quellora
