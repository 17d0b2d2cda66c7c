#pragma once

#include "engine/base/event.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"

#include <string>

namespace quellora {

/// The in-game advertising service: adverts shown on boards placed in the world. On the desktop they are the house's
/// own posters. It watches one camera, from which it tells which boards the player sees.
class InGameAdverts {
public:
    /// Boards further away than this are not counted as seen.
    static constexpr float kViewRange = 40;

    /// The camera that looks at the world; none until a scene with one is loaded.
    void SetCamera(Camera* camera);
    Camera* WatchedCamera() const { return camera.Get(); }

    /// Boards show their posters from the frame after this on.
    void Initialize();
    bool IsInitialized() const { return isInitialized; }

    /// Whether the watched camera has the point in its view, in front of it and within the range.
    bool Sees(Vec3 point) const;

    Event<> onInitialized;

private:
    Ref<Camera> camera;
    bool isInitialized = false;
};

/// A board of the in-game advertising service. Its poster is up once the service has started, and each time the
/// watched camera comes to see the board counts as one view.
class InGameAdvertSurface final : public Component {
public:
    void Describe(Fields& fields) override;

    int Views() const { return views; }

private:
    void OnUpdate() override;

    Ref<Entity> poster;
    /// The name that the service's log gives the advert.
    std::string advert;
    bool isSeen = false;
    int views = 0;
};

} // namespace quellora
