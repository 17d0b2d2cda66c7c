#pragma once

#include "engine/scene/component.h"

namespace quellora {

/// A trigger zone that keeps an additional scene loaded while the player is inside.
class ScenePartLoader final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void CheckShouldLoadUnload();
    void LoadScene();
    void UnloadScene();

    Event<> OnLoad;
    Event<> OnUnload;

private:
    void OnStart() override;

    /// May be empty, for a zone that only raises its events.
    std::string _sceneToLoadName;
    /// How many of the player's colliders are inside.
    int _enteredColl = 0;
    bool _isLoaded = false;
    bool isLoading = false;
};

} // namespace quellora
