#pragma once

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace quellora {

/// A ribbon through points that always turns its face to the camera.
class LineRenderer final : public QuadRenderer {
public:
    void Describe(Fields& fields) override;
    Bounds WorldBounds() const override;
    /// "_Tiling" is `tiling`; other names change nothing.
    void SetFloat(std::string_view property, float value);

    std::vector<Vec3> points;
    bool worldSpace = true;
    /// Metres.
    float width = 0.05f;
    Color color;
    TexturePtr texture;
    /// How often the texture repeats from the first point to the last.
    float tiling = 1;
    bool lit = true;

private:
    void BuildQuads(DrawList& list, const View& view) override;
    Vec3 WorldPoint(size_t index) const { return worldSpace ? points[index] : entity->TransformPoint(points[index]); }
};

} // namespace quellora
