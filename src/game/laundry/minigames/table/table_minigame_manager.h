#pragma once

#include "game/core/scene_instance.h"
#include "game/laundry/minigames/table/minigame.h"

namespace quellora {

/// Where a table finds its minigame. The scored minigames have a manager of their own, MiniGameManager.
class MinigameManager final : public SceneInstance<MinigameManager> {
public:
    /// The scene's minigame of that class, unless there is none or its camera is still in use.
    template <class T>
    static T* FindFree() {
        T* minigame = Existing() ? Existing()->GetMinigame<T>() : nullptr;
        return minigame && !minigame->IsMinigameCameraActive() ? minigame : nullptr;
    }

    void Describe(Fields& fields) override;

    template <class T>
    T* GetMinigame() const {
        for (Minigame* minigame : minigameList) {
            if (T* match = dynamic_cast<T*>(minigame)) return match;
        }
        return nullptr;
    }
    void OnStartMinigame();

private:
    std::vector<Ref<Minigame>> minigameList;
};

} // namespace quellora
