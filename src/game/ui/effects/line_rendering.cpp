#include "engine/render/effects/line_renderer.h"

namespace quellora {

/// Draws a closed chain of textured lines through some corners, one renderer a side.
class LineRendering final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Value("transforms", transforms);
        fields.Value("lineRenderer", lineRenderer);
        fields.Value("valueOfTiling", valueOfTiling);
    }

private:
    void OnStart() override {
        for (size_t side = 0; side < lineRenderer.size(); ++side) {
            const Vec3 from = transforms.at(side)->Position();
            const Vec3 to = transforms.at((side + 1) % lineRenderer.size())->Position();
            lineRenderer[side]->points = {from, to};
            lineRenderer[side]->SetFloat("_Tiling", glm::distance(from, to) / valueOfTiling);
        }
    }

    std::vector<Ref<Entity>> transforms;
    std::vector<Ref<LineRenderer>> lineRenderer;
    /// Metres after which the texture repeats.
    float valueOfTiling = 5;
};

REGISTER_COMPONENT(LineRendering);

} // namespace quellora
