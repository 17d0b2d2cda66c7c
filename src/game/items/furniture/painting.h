#pragma once

#include "engine/ui/sprite.h"
#include "game/core/singleton_scene_specific.h"
#include "game/items/item_properties.h"

namespace quellora {

class MeshRenderer;

enum class PaintingTypeEnum { Basic, Legendary };

/// The catalogues of pictures. Saves hold indexes into them, so new pictures go at the end.
class PaintingPictureManager final : public SingletonSceneSpecific<PaintingPictureManager> {
public:
    void Describe(Fields& fields) override;
    /// Empty for an index outside the catalogue. The picture itself is read when it is first shown.
    Sprite GetAssetReference(PaintingTypeEnum type, int idx) const;

private:
    std::vector<Sprite> basicPaintings;
    std::vector<Sprite> legendaryPaintings;
};

/// A painting to hang. Its property text is its picture's index in the catalogue.
class PaintingScript final : public Component, public IItemProperties {
public:
    void Describe(Fields& fields) override;
    std::string GetItemProperties() override { return std::to_string(paintingIdx); }
    void SetItemProperties(const std::string& itemProperties) override;

private:
    void OnStart() override { SetPaintingSprite(); }
    void SetPaintingSprite();

    PaintingTypeEnum paintingType = PaintingTypeEnum::Basic;
    int paintingIdx = 0;
    /// The canvas, whose first slot takes the picture.
    Ref<MeshRenderer> imageSprite;
};

/// A picture that shows one scene by day and another by night.
class PaintingDayNightScript final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void Init();
    void SetTexture();

    Sprite dayTexture;
    Sprite nightTexture;
    Ref<MeshRenderer> mesh;
    int matIdx = 0;
};

} // namespace quellora
