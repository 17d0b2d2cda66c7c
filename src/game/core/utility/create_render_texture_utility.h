#pragma once

#include "engine/scene/component.h"

namespace quellora {

class Camera;
class Image;
class Texture;

/// Shows a model in an image of the interface, through a camera of its own.
class CreateRenderTextureUtility final : public Component {
public:
    void Describe(Fields& fields) override;

    void CreateRenderTexture(Image* rawImage);
    void DisposeRenderTexture();
    /// The model arrives on a later frame, and not at all if this is gone by then.
    void CreateModel(Ref<Entity> asset, std::function<void(Entity*)> OnFinish = {});
    /// Puts it before the camera, where it keeps still and silent.
    void SetModelObject(Entity* model);
    void SetPosition(Vec3 position) { entity->SetPosition(position); }

    Ref<Camera> camera;
    Ref<Entity> modelTransform;
};

} // namespace quellora
