/*
 * Chooses which renderers of a group a view draws, by how tall the group looks in it.
 * RecalculateBounds gathers the renderers level by level, points each back at the group and
 * measures them all together. Shows then answers for one renderer at a time from those lists.
 */
#include "engine/render/lod_group.h"

#include "engine/render/frame/view.h"

namespace quellora {
namespace {

float Largest(Vec3 value) { return std::max({std::abs(value.x), std::abs(value.y), std::abs(value.z)}); }

} // namespace

REGISTER_COMPONENT(LodGroup);

void LodLevel::Describe(Fields& fields) {
    fields.Value("screenHeight", screenHeight);
    fields.Value("entities", entities);
}

void LodGroup::Describe(Fields& fields) { fields.Value("levels", levels); }

void LodGroup::RecalculateBounds() {
    std::optional<Bounds> whole;
    renderers.clear();
    for (const LodLevel& level : levels) {
        auto& members = renderers.emplace_back();
        for (const Entity* root : level.entities.empty() ? std::vector<Ref<Entity>>{entity} : level.entities) {
            if (!root) continue;
            for (Renderer* renderer : root->GetAllInChildren<Renderer>(true)) {
                renderer->lodGroup = this;
                members.emplace_back(renderer);
                // The first renderer starts the box, so the world's origin is not drawn into it.
                if (!whole) whole = renderer->WorldBounds();
                whole->Include(renderer->WorldBounds());
            }
        }
    }
    // The size is kept free of scale: 6 metres at scale 2 is stored as 3, and counts as 12 once
    // the scale is 4.
    const float scale = Largest(entity->WorldScale());
    const bool isMeasured = whole && scale > 0;
    localCenter = isMeasured ? entity->InverseTransformPoint(whole->Center()) : Vec3(0);
    localSize = isMeasured ? Largest(whole->Size()) / scale : 1;
}

bool LodGroup::Shows(const Renderer& renderer, const View& view) const {
    if (!IsEnabled()) return true;
    const float height =
        view.RelativeHeight(entity->TransformPoint(localCenter), localSize * Largest(entity->WorldScale()));
    // Levels may have been added or removed since the last gathering, so the shorter list sets the
    // end.
    for (size_t level = 0; level < std::min(levels.size(), renderers.size()); ++level) {
        if (height < levels[level].screenHeight) continue;
        // The first level that fits decides alone. With heights 0.5 and 0.2, a group at 0.3 shows
        // the second level's members, and at 0.1 none.
        return std::ranges::any_of(renderers[level],
                                   [&](const Ref<Renderer>& member) { return member.Get() == &renderer; });
    }
    return false;
}

} // namespace quellora
