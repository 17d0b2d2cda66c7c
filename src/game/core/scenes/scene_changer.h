#pragma once

#include "engine/scene/component.h"

namespace quellora {

/// Replaces the loaded scenes by another, one load at a time.
class SceneChanger final : public Component {
public:
    void Describe(Fields& fields) override;
    /// An empty name means the authored one.
    void ChangeScene(std::string sceneName);

    Event<> onStartChangingScene;
    /// From 0 to 1. The 1 comes once, when the new scene's objects have been created.
    Event<float> onAsyncProgress;

private:
    std::string _sceneName;
    bool _loadAsync = false;
    bool isLoading = false;
};

} // namespace quellora
