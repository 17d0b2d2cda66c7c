#include "engine/ui/sign_cover.h"

#include "engine/platform/screen.h"
#include "engine/ui/alpha_group.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/rectangle.h"

namespace quellora {
namespace {

std::vector<SignCover*>& Covers() {
    static std::vector<SignCover*> covers;
    return covers;
}

} // namespace

REGISTER_COMPONENT(SignCover);

const std::vector<SignCover*>& SignCover::Enabled() { return Covers(); }

std::optional<Rect> SignCover::OnScreen() {
    const Canvas* canvas = GetInParent<Canvas>();
    if (!canvas || canvas->IsInWorld() || !GroupState::Above(entity).With(Get<AlphaGroup>()).IsShown()) {
        return std::nullopt;
    }
    Rectangle& shape = Rectangle::Of(entity);
    const Rect local = shape.LocalRect();
    if (local.Width() <= 0 || local.Height() <= 0) return std::nullopt;
    const Vec2 pixels = Service<Screen>().Size();
    std::optional<Rect> covered;
    for (const Vec2& corner : {local.min, local.max, Vec2(local.min.x, local.max.y), Vec2(local.max.x, local.min.y)}) {
        const std::optional<Vec2> point = shape.LocalToScreen(corner);
        if (!point) return std::nullopt;
        const Vec2 share = 2.0f * *point / pixels - 1.0f;
        covered = covered ? Rect{glm::min(covered->min, share), glm::max(covered->max, share)} : Rect{share, share};
    }
    return covered;
}

void SignCover::OnEnable() { Covers().push_back(this); }

void SignCover::OnDisable() { std::erase(Covers(), this); }

} // namespace quellora
