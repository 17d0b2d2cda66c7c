/*
 * Turns the materials that a model describes into shared ones and lists the fields of those loaded
 * as assets. OfModel prefers an asset that the model names, and otherwise makes a material from
 * the description and keeps it in a service, so that later calls get the same object.
 */
#include "engine/render/material.h"

#include "engine/base/services.h"
#include "engine/geometry/model_data.h"

namespace quellora {
namespace {

struct ModelMaterials {
    // Keyed by the description's address, so a model's data must stay where it is for its
    // materials to be found again.
    std::map<const ModelMaterial*, std::unique_ptr<Material>> made;
};

std::unique_ptr<Material> MakeMaterial(const ModelMaterial& source) {
    auto material = std::make_unique<Material>();
    material->color = source.color;
    material->emission = source.emission;
    material->glowsAtNight = source.glowsAtNight;
    // The first flag that is set wins: a source marked both additive and cutout becomes additive.
    material->blend = source.additive      ? BlendMode::Additive
                      : source.transparent ? BlendMode::Transparent
                      : source.cutout      ? BlendMode::Cutout
                                           : BlendMode::Opaque;
    material->unlit = source.unlit;
    material->doubleSided = source.doubleSided;
    material->backdrop = source.backdrop;
    // A picture inside the model goes before one that it names by path.
    if (!source.embeddedTexture.empty()) {
        material->texture = Texture::FromEncoded(source.embeddedTexture, source.name);
    } else if (!source.texture.empty()) {
        material->texture = Texture::Load(source.texture);
        if (!material->texture) LogError("a model uses the missing picture \"{}\"", source.texture);
    }
    return material;
}

} // namespace

REGISTER_ASSET(Material);

Material* Material::OfModel(const ModelData& model, int index) {
    const ModelMaterial& source = model.materials.at(index);
    if (!source.asset.empty()) {
        // An asset that does not load falls through to the model's own description.
        if (Material* asset = LoadAsset<Material>(source.asset)) return asset;
    }
    std::unique_ptr<Material>& material = Service<ModelMaterials>().made[&source];
    // The map owns the material, and callers get a plain pointer to it.
    if (!material) material = MakeMaterial(source);
    return material.get();
}

void Material::Describe(Fields& fields) {
    fields.Value("color", color);
    fields.Value("texture", texture);
    fields.Value("tiling", tiling);
    fields.Value("scroll", scroll);
    fields.Value("emission", emission);
    fields.Value("glowsAtNight", glowsAtNight);
    fields.Value("dirtMask", dirtMask);
    fields.Value("dirtColor", dirtColor);
    fields.Value("blend", blend);
    fields.Value("unlit", unlit);
    fields.Value("doubleSided", doubleSided);
    fields.Value("depthTest", depthTest);
    fields.Value("backdrop", backdrop);
}

} // namespace quellora
