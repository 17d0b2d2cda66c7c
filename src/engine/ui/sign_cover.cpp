#include "engine/ui/sign_cover.h"

#include "engine/platform/screen.h"
#include "engine/ui/alpha_group.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/rectangle.h"

namespace quellora {
namespace {

/// In seconds of real time: how long it stays faded after a sign was last under it, and how long it takes to fade
/// out or back.
constexpr double kUncoveredHold = 0.25;
constexpr float kFadeSeconds = 0.2f;

std::vector<SignCover*>& Covers() {
    static std::vector<SignCover*> covers;
    return covers;
}

} // namespace

REGISTER_COMPONENT(SignCover);

void SignCover::Describe(Fields& fields) { fields.Value("fadedAlpha", fadedAlpha); }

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

void SignCover::OnEnable() {
    Covers().push_back(this);
    // It comes back whole, whatever lay under it when it went.
    uncoveredAt = -INFINITY;
    if (auto* group = Get<AlphaGroup>(); group && fadedAlpha < 1) group->SetAlpha(1);
}

void SignCover::OnDisable() { std::erase(Covers(), this); }

void SignCover::Uncover() { uncoveredAt = Time().RealNow(); }

void SignCover::OnUpdate() {
    if (fadedAlpha >= 1) return;
    AlphaGroup& group = *entity->GetOrAdd<AlphaGroup>();
    const float wanted = Time().RealNow() - uncoveredAt < kUncoveredHold ? fadedAlpha : 1.0f;
    const float step = (1 - fadedAlpha) * Time().RealDelta() / kFadeSeconds;
    group.SetAlpha(group.alpha + std::clamp(wanted - group.alpha, -step, step));
}

} // namespace quellora
