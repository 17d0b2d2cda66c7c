#pragma once

#include "engine/render/texture.h"
#include "engine/scene/component.h"

namespace quellora {

class Material;
class MeshRenderer;

/// Some material slots of one renderer: `mesh` when set, else `skinnedMesh` and its next level of detail.
struct MeshRandomizer {
    Ref<MeshRenderer> mesh;
    Ref<MeshRenderer> skinnedMesh;
    Ref<MeshRenderer> skinnedMeshLODLevel1;
    std::vector<int> materialIndex;

    void Describe(Fields& fields);
    /// For the components that colour or texture a single level of detail.
    void DescribeOneLevel(Fields& fields);
    std::vector<MeshRenderer*> Renderers() const;
    void SetColor(Color color) const;
};

/// Puts one of several materials on its targets when it is created.
class MaterialRandomizer final : public Component {
public:
    void Describe(Fields& fields) override;

    void RandomizeMaterial();
    /// An index that names no material chooses a random one.
    void ApplyMaterialIdx(int idx);
    void ApplyMaterial();

    Ref<Material> matToApply;
    int randomMatIdx = 0;

private:
    void OnCreate() override { RandomizeMaterial(); }

    std::vector<MeshRandomizer> meshes;
    std::vector<Ref<Material>> randomMaterials;
};

enum class ColorType { Skin, Hair, Custom };

/// Colours its slots at the start: `Custom` with one of its colours, the other types with the colour that it holds.
class MeshColorRandomizer final : public Component {
public:
    void Describe(Fields& fields) override;

    void SetColor();
    Color ColorToApply() const { return colorToApply; }
    void SetColorToApply(Color value) { colorToApply = value; }

private:
    void OnStart() override { SetColor(); }

    ColorType type = ColorType::Skin;
    std::vector<Color> customColors;
    MeshRandomizer target;
    Color colorToApply;
};

/// Takes the colour of the first of its randomizers that is switched on, once they have chosen.
class MeshColorFollower final : public Component {
public:
    void Describe(Fields& fields) override;

    void SetFollowColor();
    void SetColor();

private:
    void OnStart() override { SetFollowColor(); }

    std::vector<Ref<MeshColorRandomizer>> colorRandomizers;
    MeshRandomizer target;
};

/// One colour for each listed slot, in the same order.
struct ColorPaket {
    std::vector<Color> colors;

    void Describe(Fields& fields) { fields.Value("colors", colors); }
};

/// Colours its slots at the start with one of several matching sets.
class MeshColorRandomizerPaketan final : public Component {
public:
    void Describe(Fields& fields) override;
    void SetColors();

    std::vector<Color> colorsToApply;

private:
    void OnStart() override { SetColors(); }

    MeshRandomizer target;
    std::vector<ColorPaket> paketColors;
};

/// Puts one of several textures on its slots at the start.
class MeshTextureRandomizer final : public Component {
public:
    void Describe(Fields& fields) override;
    void SetTexture();

private:
    void OnStart() override { SetTexture(); }

    std::vector<TexturePtr> textures;
    MeshRandomizer target;
};

/// Palettes of skin and hair colours. An empty one gives white.
class RandomColorManager final : public Component {
public:
    void Describe(Fields& fields) override;

    Color GetRandomSkinColor() const;
    Color GetRandomHairColor() const;

private:
    std::vector<Color> skinColors;
    std::vector<Color> hairColors;
};

} // namespace quellora
