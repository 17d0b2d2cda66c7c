/*
 * Projects a position onto the ladder's straight line between its two anchor points, held within
 * its ends, and picks the end entity nearer to that projection.
 */
#include "game/player/controller/ladder.h"

#include "game/player/controller/game_utils.h"

namespace quellora {

REGISTER_COMPONENT(Ladder);

void Ladder::Describe(Fields& fields) {
    fields.Value("pathLength", pathLength);
    fields.Value("pathOffset", pathOffset);
    fields.Required("topPoint", topPoint);
    fields.Required("bottomPoint", bottomPoint);
    fields.Required("centerPoint", centerPoint);
    fields.Value("climbSound", climbSound);
    fields.Value("climbingSound", climbingSound);
}

Vec3 Ladder::ClosestPointOnPath(Vec3 position) const {
    return GameUtils::GetClosestPointOnLine(position, TopAnchorPoint(), BottomAnchorPoint());
}

Entity* Ladder::GetClosestPointByPosition(Vec3 position) const {
    const Vec3 onPath = ClosestPointOnPath(position);
    // Measured from the point on the path, so how far off to the side the player stands does not
    // sway the choice.
    const bool isLow = glm::distance(onPath, topPoint->Position()) > glm::distance(onPath, bottomPoint->Position());
    return isLow ? bottomPoint : topPoint;
}

} // namespace quellora
