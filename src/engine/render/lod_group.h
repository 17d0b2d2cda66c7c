#pragma once

#include "engine/render/renderer.h"

namespace quellora {

struct LodLevel {
    void Describe(Fields& fields);

    /// The level shows while the group covers at least this share of the screen's height.
    float screenHeight = 0;
    /// Each stands for the renderers at and below it; none stands for the group's own entity.
    std::vector<Ref<Entity>> entities;
};

/// Shows the first of its levels that is large enough on screen, and nothing when none is.
class LodGroup final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Gathers the levels' renderers and measures them. Call it after changing what a level holds.
    void RecalculateBounds();
    bool Shows(const Renderer& renderer, const View& view) const;

    /// The most detailed first.
    std::vector<LodLevel> levels;

private:
    void OnCreate() override { RecalculateBounds(); }

    std::vector<std::vector<Ref<Renderer>>> renderers;
    Vec3 localCenter;
    float localSize = 0;
};

} // namespace quellora
