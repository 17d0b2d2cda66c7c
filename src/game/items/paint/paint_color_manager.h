#pragma once

#include "game/core/scene_instance.h"

namespace quellora {

class Material;
class MeshRenderer;

struct PaintTextureColor {
    void Describe(Fields& fields);

    std::string paintID;
    Ref<Material> mat;
};

/// The scene's table of paint colours.
class PaintColorManager final : public SceneInstance<PaintColorManager> {
public:
    void Describe(Fields& fields) override;
    /// Null when no colour has that id.
    const PaintTextureColor* GetPaint(std::string_view id) const;
    /// Puts the colour into the renderer's slot. False when the renderer, the colour or the slot is missing.
    static bool Paint(MeshRenderer* mesh, int matIdx, std::string_view paintID);

private:
    std::vector<PaintTextureColor> paintColors;
};

/// Shows a paint colour on a model that is only for display.
class PaintApplyMaterialModel final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override;

    std::string paintID;
    Ref<MeshRenderer> mesh;
    int matIdx = 0;
};

} // namespace quellora
