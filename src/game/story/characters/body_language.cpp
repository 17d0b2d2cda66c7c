#include "game/story/characters/body_language.h"

#include "engine/animation/animator.h"

namespace quellora {

REGISTER_COMPONENT(BodyLanguage);

namespace {
// In metres a second. Someone who is held up keeps treading, and a teleport is not a sprint.
constexpr float kSlowestGait = 0.6f;
constexpr float kFastestGait = 6;
} // namespace

void BodyLanguage::Describe(Fields& fields) {
    fields.Required("body", body);
    fields.Required("face", face);
    fields.Required("figure", figure);
}

void BodyLanguage::OnLateUpdate() {
    const float distance = glm::length(Flat(Position() - lastPosition));
    lastPosition = Position();
    if (Time().Delta() > 0) {
        const float speed = Clamp(distance / Time().Delta(), kSlowestGait, kFastestGait);
        body->SetFloat("GroundSpeed", speed / figure->LocalScale().y);
    }
    face->SetBool("isSmiling", body->GetBool("IsHappy"));
    face->SetBool("isFrowning", body->GetBool("IsAngry") || body->GetBool("isFalling"));
    face->SetBool("isChatting", body->GetBool("IsTalking") || body->GetBool("talking"));
}

} // namespace quellora
