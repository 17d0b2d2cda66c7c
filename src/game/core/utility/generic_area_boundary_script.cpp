/*
 * Treats two marker entities as opposite corners of an axis-aligned area, to pick random points in
 * it and to test positions against it. The markers are read on every call, so the area moves with
 * them.
 */
#include "game/core/utility/generic_area_boundary_script.h"

#include "engine/base/random.h"

namespace quellora {

REGISTER_COMPONENT(GenericAreaBoundaryScript);

void GenericAreaBoundaryScript::Describe(Fields& fields) {
    fields.Value("areaBoundaryTopLeft", areaBoundaryTopLeft);
    fields.Value("areaBoundaryBotRight", areaBoundaryBotRight);
    fields.Value("includeYAxis", includeYAxis);
}

Vec3 GenericAreaBoundaryScript::GetRandomPosWithinBoundary() const {
    const Vec3 top = areaBoundaryTopLeft->Position();
    const Vec3 bottom = areaBoundaryBotRight->Position();
    // The smaller bound goes first. With markers at (0, 2, 10) and (5, 0, 4), x lies in 0 to 5 and
    // z in 4 to 10; y is 2, or lies in 0 to 2 with includeYAxis.
    const float x = Random().Range(top.x, bottom.x);
    const float z = Random().Range(bottom.z, top.z);
    return {x, includeYAxis ? Random().Range(bottom.y, top.y) : top.y, z};
}

bool GenericAreaBoundaryScript::IsWithinBoundary(Vec3 pos) const {
    if (!areaBoundaryTopLeft || !areaBoundaryBotRight) return false;
    const Vec3 top = areaBoundaryTopLeft->Position();
    const Vec3 bottom = areaBoundaryBotRight->Position();
    // Without includeYAxis a position at any height can be inside.
    if (includeYAxis && (pos.y < bottom.y || pos.y > top.y)) return false;
    return top.x <= pos.x && pos.x <= bottom.x && bottom.z <= pos.z && pos.z <= top.z;
}

} // namespace quellora
