/*
 * Tests boxes against the six planes that SetMatrix takes from a world-to-clip matrix, and
 * measures how tall things look. Until SetMatrix is called the planes are zero and shut nothing
 * out.
 */
#include "engine/render/frame/view.h"

namespace quellora {

void View::SetMatrix(const Mat4& worldToClip) {
    viewProjection = worldToClip;
    const Mat4 rows = glm::transpose(worldToClip);
    for (int axis = 0; axis < 3; ++axis) {
        // Inside, each clip coordinate lies between -w and w, so w + x and w - x are both at least
        // 0.
        planes[axis * 2] = rows[3] + rows[axis];
        planes[axis * 2 + 1] = rows[3] - rows[axis];
    }
}

bool View::Sees(const Bounds& bounds) const { return InsidePlanes(bounds, planes.size()); }

bool View::Faces(const Bounds& bounds) const { return InsidePlanes(bounds, planes.size() - 1); }

float View::RelativeHeight(const Vec3& point, float size) const {
    const float distance = orthographic ? 1.0f : std::max(glm::distance(point, eye), 1e-3f);
    return size / (2.0f * halfSize.y * distance);
}

bool View::InsidePlanes(const Bounds& bounds, size_t count) const {
    const Vec3 center = bounds.Center(), extents = bounds.Extents();
    for (size_t i = 0; i < count; ++i) {
        const Vec3 normal(planes[i]);
        const float reach = glm::dot(glm::abs(normal), extents);
        // Only a box wholly outside one plane fails, so one near a corner of the view may pass
        // unseen.
        if (glm::dot(normal, center) + planes[i].w + reach < 0.0f) return false;
    }
    return true;
}

} // namespace quellora
