/*
 * Varies the look of meshes by picking a material, colour or texture and writing it to chosen
 * material slots. The components share MeshRandomizer, which holds the slots and works out which
 * renderers to write to, so a second level of detail gets the same look as the first.
 * MeshColorFollower picks nothing itself: it copies the colour of a MeshColorRandomizer, which
 * must have chosen before. RandomColorManager only hands out skin and hair colours to its callers.
 */
#include "game/story/characters/appearance/mesh_randomizers.h"

#include "engine/base/random.h"
#include "engine/render/mesh_renderer.h"

namespace quellora {

REGISTER_COMPONENT(MaterialRandomizer);
REGISTER_COMPONENT(MeshColorRandomizer);
REGISTER_COMPONENT(MeshColorFollower);
REGISTER_COMPONENT(MeshColorRandomizerPaketan);
REGISTER_COMPONENT(MeshTextureRandomizer);
REGISTER_COMPONENT(RandomColorManager);

namespace {

// Seconds a follower waits before it reads a leader's colour, which gives the leader time to
// choose one first.
constexpr float kFollowDelay = 0.05f;

Color PickOr(const std::vector<Color>& colors, Color fallback) {
    return colors.empty() ? fallback : Random().Pick(colors);
}

} // namespace

void MeshRandomizer::Describe(Fields& fields) {
    DescribeOneLevel(fields);
    fields.Value("skinnedMeshLODLevel1", skinnedMeshLODLevel1);
}

// Leaves out the second level of detail, for components that offer a single skinned mesh.
void MeshRandomizer::DescribeOneLevel(Fields& fields) {
    fields.Value("mesh", mesh);
    fields.Value("skinnedMesh", skinnedMesh);
    fields.Value("materialIndex", materialIndex);
}

// A plain mesh takes precedence over the skinned ones. The second level counts only together with
// the first, and with nothing set the list is empty, so callers' loops do nothing.
std::vector<MeshRenderer*> MeshRandomizer::Renderers() const {
    if (mesh) return {mesh.Get()};
    if (!skinnedMesh) return {};
    if (!skinnedMeshLODLevel1) return {skinnedMesh.Get()};
    return {skinnedMesh.Get(), skinnedMeshLODLevel1.Get()};
}

void MeshRandomizer::SetColor(Color color) const {
    for (MeshRenderer* renderer : Renderers()) {
        for (const int slot : materialIndex) renderer->SetColor("_BaseColor", color, slot);
    }
}

void MaterialRandomizer::Describe(Fields& fields) {
    fields.Value("meshes", meshes);
    fields.Required("randomMaterials", randomMaterials);
    fields.Operation("RandomizeMaterial", &MaterialRandomizer::RandomizeMaterial);
    fields.Operation("ApplyMaterialIdx", &MaterialRandomizer::ApplyMaterialIdx);
}

void MaterialRandomizer::RandomizeMaterial() { ApplyMaterialIdx(Random().Index(randomMaterials)); }

void MaterialRandomizer::ApplyMaterialIdx(int idx) {
    if (randomMaterials.empty()) return;
    // An index outside the list is replaced by a random one: with four materials, both -1 and 4
    // are redrawn. The index kept is the one really used.
    randomMatIdx = idx >= 0 && idx < std::ssize(randomMaterials) ? idx : Random().Index(randomMaterials);
    matToApply = randomMaterials[randomMatIdx];
    ApplyMaterial();
}

void MaterialRandomizer::ApplyMaterial() {
    for (const MeshRandomizer& target : meshes) {
        for (MeshRenderer* renderer : target.Renderers()) {
            for (const int slot : target.materialIndex) renderer->SetMaterial(matToApply, slot);
        }
    }
}

void MeshColorRandomizer::Describe(Fields& fields) {
    fields.Value("type", type);
    fields.Value("customColors", customColors);
    fields.Value("colorToApply", colorToApply);
    target.Describe(fields);
    fields.Operation("SetColor", &MeshColorRandomizer::SetColor);
}

void MeshColorRandomizer::SetColor() {
    // For any other type the colour already in colorToApply is used as it stands. An empty custom
    // list keeps it too.
    if (type == ColorType::Custom) colorToApply = PickOr(customColors, colorToApply);
    target.SetColor(colorToApply);
}

void MeshColorFollower::Describe(Fields& fields) {
    fields.Value("colorRandomizers", colorRandomizers);
    target.DescribeOneLevel(fields);
    fields.Operation("SetFollowColor", &MeshColorFollower::SetFollowColor);
}

void MeshColorFollower::SetFollowColor() {
    After(kFollowDelay, [this] { SetColor(); });
}

void MeshColorFollower::SetColor() {
    for (const Ref<MeshColorRandomizer>& leader : colorRandomizers) {
        // The first active leader in list order decides. If none is active, the target keeps the
        // colour it has.
        if (leader && leader->GetEntity()->IsActiveSelf()) return target.SetColor(leader->ColorToApply());
    }
}

void MeshColorRandomizerPaketan::Describe(Fields& fields) {
    target.DescribeOneLevel(fields);
    fields.Required("paketColors", paketColors);
    fields.Operation("SetColors", &MeshColorRandomizerPaketan::SetColors);
}

void MeshColorRandomizerPaketan::SetColors() {
    if (paketColors.empty()) return;
    // One whole set is picked, not a colour for each slot, so colours that belong together stay
    // together.
    colorsToApply = Random().Pick(paketColors).colors;
    for (MeshRenderer* renderer : target.Renderers()) {
        // Colours and slots are paired by position up to the shorter list: with three slots and
        // two colours, the third slot is left unchanged.
        for (std::size_t index = 0; index < std::min(target.materialIndex.size(), colorsToApply.size()); ++index) {
            renderer->SetColor("_BaseColor", colorsToApply[index], target.materialIndex[index]);
        }
    }
}

void MeshTextureRandomizer::Describe(Fields& fields) {
    fields.Required("textures", textures);
    target.DescribeOneLevel(fields);
    fields.Operation("SetTexture", &MeshTextureRandomizer::SetTexture);
}

void MeshTextureRandomizer::SetTexture() {
    if (textures.empty()) return;
    // Picked once, before the loops, so that all slots and renderers get the same texture.
    const TexturePtr texture = Random().Pick(textures);
    for (MeshRenderer* renderer : target.Renderers()) {
        for (const int slot : target.materialIndex) renderer->SetTexture("_BaseMap", texture, slot);
    }
}

void RandomColorManager::Describe(Fields& fields) {
    fields.Value("skinColors", skinColors);
    fields.Value("hairColors", hairColors);
}

// White stands in when the list is empty, so a caller gets a usable colour even with nothing
// configured.
Color RandomColorManager::GetRandomSkinColor() const { return PickOr(skinColors, Color::White()); }

Color RandomColorManager::GetRandomHairColor() const { return PickOr(hairColors, Color::White()); }

} // namespace quellora
