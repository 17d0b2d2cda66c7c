/*
 * Puts a printed shirt's colour and picture on its mesh, and turns the shirt into property text
 * and back. At printing, SetShirtDrawableAtSpawn copies the print material's pixels, shows the
 * copy and registers it with ShirtPrintingSystem under a new id, which the text then carries in
 * place of the picture. SetItemProperties looks that id up again, so what a restored shirt shows
 * depends on the system still holding the picture.
 */
#include "game/businesses/shirts/shirt_printing_pickable_script.h"

#include "engine/base/strings.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/businesses/shirts/shirt_printing_system.h"

namespace quellora {
REGISTER_COMPONENT(ShirtPrinterCartridgePickableScript);
REGISTER_COMPONENT(ShirtPrintingPickableScript);

void ShirtPrinterCartridgePickableScript::Describe(Fields& fields) { fields.Value("inkRefill", inkRefill); }

void ShirtPrintingPickableScript::Describe(Fields& fields) {
    fields.Required("mesh", mesh);
    fields.Value("shirtColorMatIdx", shirtColorMatIdx);
    fields.Value("shirtDrawableMatIdx", shirtDrawableMatIdx);
}

void ShirtPrintingPickableScript::SetShirtColor(Material* material) {
    if (mesh) mesh->SetMaterial(material, shirtColorMatIdx);
}

void ShirtPrintingPickableScript::SetShirt(ShirtPrintingShirtSizeEnum size, ShirtPrintingShirtColorEnum color) {
    selectedShirtSize = size;
    selectedShirtColor = color;
}

void ShirtPrintingPickableScript::SetShirtDrawableAtSpawn(Material* printMaterial) {
    if (!printMaterial || !printMaterial->texture) return;
    TexturePtr copy = Texture::Create(printMaterial->texture->Pixels(), "printed shirt");
    copy->KeepStrokesFromAfar();
    SetShirtDrawable(std::move(copy));
    texId = ShirtPrintingSystem::Instance()->NextTextureId();
    // SetShirtDrawable has already moved the copy into `picture`, so the member is registered
    // here, not the emptied local.
    ShirtPrintingSystem::Instance()->CreateTempTexture(texId, picture);
}

void ShirtPrintingPickableScript::SetShirtDrawable(TexturePtr tex) {
    picture = std::move(tex);
    if (!mesh) return;
    if (auto* system = ShirtPrintingSystem::Existing())
        mesh->SetMaterial(system->shirtGambarMaterial.Get(), shirtDrawableMatIdx);
    mesh->SetTexture("_BaseMap", picture, shirtDrawableMatIdx);
}

Material* ShirtPrintingPickableScript::DrawableMat() const {
    return mesh ? mesh->GetMaterial(shirtDrawableMatIdx) : nullptr;
}

std::string ShirtPrintingPickableScript::GetItemProperties() {
    // A shirt whose picture was not found writes the stored remainder, not its own fields: read
    // from "41230|2|5", it holds "2|5" here and gives "41230|2|5" again.
    if (!unshownFields.empty()) return fmt::format("{}|{}", texId, unshownFields);
    return fmt::format("{}|{}|{}", texId, static_cast<int>(selectedShirtSize), static_cast<int>(selectedShirtColor));
}

void ShirtPrintingPickableScript::SetItemProperties(const std::string& itemProperties) {
    if (itemProperties.empty()) return;
    const std::vector<std::string> fields = Split(itemProperties, "|");
    if (fields.empty()) return;
    // A remainder from an earlier text would otherwise replace the size and colour read below when
    // the shirt is next written.
    unshownFields.clear();
    if (const std::optional<int> id = ParseInt(fields[0])) {
        texId = *id;
        auto* system = ShirtPrintingSystem::Existing();
        TexturePtr registered = system ? system->GetTempTexture(texId) : nullptr;
        // Without its picture the shirt shows no size or colour either, but keeps them for its next save.
        if (!registered) {
            if (const size_t bar = itemProperties.find('|'); bar != std::string::npos)
                unshownFields = itemProperties.substr(bar + 1);
            return;
        }
        SetShirtDrawable(std::move(registered));
    }
    // A text of fewer than three parts can still restore the picture, but leaves size and colour
    // as they were.
    if (fields.size() < 3) return;
    if (const std::optional<int> size = ParseInt(fields[1]))
        selectedShirtSize = static_cast<ShirtPrintingShirtSizeEnum>(*size);
    if (const std::optional<int> color = ParseInt(fields[2])) {
        selectedShirtColor = static_cast<ShirtPrintingShirtColorEnum>(*color);
        if (auto* system = ShirtPrintingSystem::Existing())
            SetShirtColor(system->GetShirtColorMaterial(selectedShirtColor));
    }
}

} // namespace quellora
