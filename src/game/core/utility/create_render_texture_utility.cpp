/*
 * Renders a model through a separate camera into a texture that an interface image displays.
 * CreateRenderTexture joins camera and image, and DisposeRenderTexture parts them from the
 * camera's side. CreateModel makes a copy of an asset and passes it to SetModelObject, which also
 * takes a model that already exists. The picture and the model are set up independently of each
 * other.
 */
#include "game/core/utility/create_render_texture_utility.h"

#include "engine/audio/audio_source.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/scene/templates.h"
#include "engine/ui/image.h"

namespace quellora {

namespace {

constexpr int kTextureSize = 512;

// Puts the whole tree on the given layer, except objects with these two names. Their children are
// still visited and do change layer.
void ShowToPreviewCamera(Entity* object, int layer) {
    if (object->Name() != "Canvas Customer" && object->Name() != "Parent") object->SetLayer(layer);
    for (Entity* child : object->Children()) ShowToPreviewCamera(child, layer);
}

} // namespace

REGISTER_COMPONENT(CreateRenderTextureUtility);

void CreateRenderTextureUtility::Describe(Fields& fields) {
    fields.Required("camera", camera);
    fields.Required("modelTransform", modelTransform);
    fields.Operation("CreateRenderTexture", &CreateRenderTextureUtility::CreateRenderTexture);
    fields.Operation("DisposeRenderTexture", &CreateRenderTextureUtility::DisposeRenderTexture);
}

void CreateRenderTextureUtility::CreateRenderTexture(Image* rawImage) {
    // Each call makes a new target, so an image filled by an earlier call no longer gets the
    // camera's picture.
    camera->targetTexture = Texture::CreateRenderTarget(kTextureSize, kTextureSize, "Render Texture");
    camera->SetEnabled(true);
    rawImage->SetSprite(Sprite(camera->targetTexture));
}

void CreateRenderTextureUtility::DisposeRenderTexture() {
    camera->targetTexture = nullptr;
    // Without a target it would draw over the screen.
    camera->SetEnabled(false);
}

void CreateRenderTextureUtility::CreateModel(Ref<Entity> asset, std::function<void(Entity*)> OnFinish) {
    InstantiateAsync(this, asset, Vec3(0), Quat(), [this, OnFinish = std::move(OnFinish)](Entity* model) {
        // Comes before OnFinish, so the callback receives a model that is already in place and can
        // adjust it.
        SetModelObject(model);
        if (OnFinish) OnFinish(model);
    });
}

void CreateRenderTextureUtility::SetModelObject(Entity* model) {
    model->SetParent(modelTransform);
    // Measured from the new parent, so it has to follow SetParent.
    model->SetLocalPosition(Vec3(0));
    ShowToPreviewCamera(model, LayerNamed("UICamera"));
    // An active agent or gravity would carry the model away from its place before the camera.
    if (auto* agent = model->Get<NavAgent>()) agent->SetEnabled(false);
    if (auto* body = model->Get<Rigidbody>()) body->SetUseGravity(false);
    if (auto* sound = model->Get<AudioSource>()) sound->SetEnabled(false);
}

} // namespace quellora
